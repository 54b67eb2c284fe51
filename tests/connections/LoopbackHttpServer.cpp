#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace connectionstest {

// Compares names without regard to case and returns the first match; the pointer stays valid only
// while this request and its headers vector stay unchanged.
const std::string* ReceivedRequest::header(const std::string& name) const
{
    for (const auto& h : headers) {
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0)
            return &h.second;
    }
    return nullptr;
}

// Each header given must end in \r\n, since it is placed straight before the Content-Length line;
// for example full("HTTP/1.1 200 OK", "", "ok") gives the status line, "Content-Length: 2", a
// blank line and then "ok".
Reply Reply::full(const std::string& statusLine, const std::string& headers, const std::string& body)
{
    Reply r;
    r.pieces.push_back(
        { statusLine + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body });
    return r;
}

// Has no pieces, so serve sends nothing and only waits for the client to close or send more.
Reply Reply::silent()
{
    Reply r;
    r.holdSilent = true;
    return r;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    // Port 0 lets the kernel choose a free port; getsockname reads back the chosen one so url()
    // can name it.
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || listen(m_listenFd, 16) != 0 || getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    m_port = ntohs(addr.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The acceptor is joined first, so no thread can be added to m_connections while they are
    // swapped out and joined; each serve loop notices m_stopping within one 20 ms poll.
    m_stopping = true;
    m_acceptor.join();
    close(m_listenFd);
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections.swap(m_connections);
    }
    for (std::thread& t : connections)
        t.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::acceptLoop()
{
    while (!m_stopping) {
        pollfd p { m_listenFd, POLLIN, 0 };
        // The 20 ms timeout makes the loop recheck m_stopping; a timeout or poll error just goes
        // round again.
        if (poll(&p, 1, 20) <= 0)
            continue;
        int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_accepted;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The connection thread closes its socket on every way out of serve.
        m_connections.emplace_back([this, fd] {
            serve(fd);
            close(fd);
        });
    }
}

bool LoopbackHttpServer::waitReadable(int fd)
{
    while (!m_stopping) {
        pollfd p { fd, POLLIN, 0 };
        // A positive count also covers hangup, after which the recv that follows returns 0 and
        // ends the connection.
        int n = poll(&p, 1, 20);
        if (n > 0)
            return true;
        if (n < 0)
            return false;
    }
    return false;
}

namespace {
    bool sendAll(int fd, const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            // MSG_NOSIGNAL keeps a client that has gone from raising SIGPIPE; short sends are
            // resumed from the offset already sent.
            ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

    // Splits the head into request line and header fields; false when it is not a request.
    bool parseHead(const std::string& head, ReceivedRequest& r)
    {
        size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        size_t sp1 = requestLine.find(' ');
        size_t sp2 = requestLine.find(' ', sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos)
            return false;
        r.method = requestLine.substr(0, sp1);
        // For example, "GET /dir/start HTTP/1.1" gives method GET and target /dir/start; a line
        // with fewer than two spaces is rejected.
        r.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t pos = lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos)
                end = head.size();
            std::string line = head.substr(pos, end - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                // Spaces after the colon are dropped, a line with no colon is skipped, and a name
                // with nothing after its colon gets an empty value.
                size_t v = line.find_first_not_of(' ', colon + 1);
                r.headers.emplace_back(line.substr(0, colon), v == std::string::npos ? "" : line.substr(v));
            }
            pos = end + 2;
        }
        return true;
    }
}

void LoopbackHttpServer::serve(int fd)
{
    std::string pending;
    char chunk[4096];
    auto readMore = [&]() {
        if (!waitReadable(fd))
            return false;
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        pending.append(chunk, size_t(n));
        return true;
    };
    for (;;) {
        size_t headEnd;
        // Bytes past the blank line stay in pending, so a body or a next request that arrived in
        // the same recv is not lost.
        while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
            if (!readMore())
                return;
        }
        ReceivedRequest request;
        if (!parseHead(pending.substr(0, headEnd), request))
            return;
        pending.erase(0, headEnd + 4);
        const std::string* length = request.header("Content-Length");
        // Without Content-Length the body is taken as empty.
        size_t bodyLength = length ? std::stoul(*length) : 0;
        while (pending.size() < bodyLength) {
            if (!readMore())
                return;
        }
        request.body = pending.substr(0, bodyLength);
        pending.erase(0, bodyLength);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the handler runs, so requests() lists it even when the reply holds
            // silent or the send fails.
            m_requests.push_back(request);
        }
        Reply reply = m_handler(request);
        for (const Reply::Piece& piece : reply.pieces) {
            // pauseBefore lets a test spread one response over time.
            if (piece.pauseBefore.count() > 0)
                std::this_thread::sleep_for(piece.pauseBefore);
            // Stopping the server ends a reply between pieces.
            if (m_stopping || !sendAll(fd, piece.bytes))
                return;
        }
        if (reply.closeAfter)
            return;
        if (reply.holdSilent) {
            // Hold until the client gives up: any readable state now means it closed or sent more.
            while (waitReadable(fd)) {
                if (recv(fd, chunk, sizeof chunk, 0) <= 0)
                    return;
            }
            return;
        }
    }
}

} // namespace connectionstest
