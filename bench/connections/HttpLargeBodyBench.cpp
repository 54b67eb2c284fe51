// A response body past 1 GiB: received over loopback through the HTTP connection, with and without a stated
// length, and appended to the body stream alone in libcurl's 16 KiB pieces. Each row's peak_per_body counter
// is the process's peak resident memory during the run, above what it held before, over the body's size. A
// stated length is taken at once, so that body is received in place; a body of unknown length grows by
// remapping its pages, never by copying them, so it too stays near 1 (at most 1.1) and linear in time.
#include "java/io/InputStream.h"
#include "javax/microedition/io/Connector.h"
#include "javax/microedition/io/HttpConnection.h"
#include "javax/microedition/io/HttpConnectionImpl.h"
#include "javax/microedition/io/HttpInputStream.h"
#include <algorithm>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace javax::microedition::io;

namespace {

constexpr long long kBody = (1LL << 30) + (8LL << 20);

// A field of /proc/self/status in bytes (given there in kB); 0 when it cannot be read.
long long statusBytes(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

// Peak resident memory from here on, above what is resident now: the kernel's high-water mark is reset
// (Linux's clear_refs "5") and read at the end.
class PeakMemory {
public:
    PeakMemory()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_before = statusBytes("VmRSS");
    }
    long long grown() const { return statusBytes("VmHWM") - m_before; }

private:
    long long m_before = 0;
};

// Serves one GET with a body of kBody bytes, then closes; with a stated length or ended by the close.
class OneReplyServer {
public:
    explicit OneReplyServer(bool stateLength)
        : m_stateLength(stateLength)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_listen, 1);
        m_thread = std::thread([this] { serve(); });
    }
    ~OneReplyServer()
    {
        m_thread.join();
        ::close(m_listen);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/big"; }

private:
    void serve()
    {
        int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            return;
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            request.append(buf, size_t(n));
        }
        std::string head = m_stateLength ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n"
                                         : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        bool ok = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) == ssize_t(head.size());
        std::vector<char> chunk(1 << 20, 'x');
        for (long long sent = 0; ok && sent < kBody;) {
            ssize_t n = ::send(fd, chunk.data(), size_t(std::min<long long>(kBody - sent, chunk.size())), MSG_NOSIGNAL);
            ok = n > 0;
            sent += n;
        }
        ::close(fd);
    }

    bool m_stateLength = true;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

void httpBodyOverLoopback(benchmark::State& state, bool stateLength)
{
    HttpConnection::HttpConnection_staticInit();
    long long peak = 0;
    for (auto _ : state) {
        OneReplyServer server(stateLength);
        PeakMemory memory;
        JavaPtr<HttpConnectionImpl, true> c
            = java_cast<HttpConnectionImpl>(Connector::open(jstr(server.url().c_str()), Connector::READ));
        int code = c->getResponseCode();
        long long got = c->openInputStream()->available();
        peak = std::max(peak, memory.grown());
        if (code != 200 || got != kBody)
            state.SkipWithError("the body did not arrive whole");
        c->close();
    }
    state.SetBytesProcessed(state.iterations() * kBody);
    state.counters["peak_per_body"] = double(peak) / double(kBody);
    HttpConnection::HttpConnection_staticDestroy();
}

void BM_HttpBodyPast1GiBOverLoopback(benchmark::State& state) { httpBodyOverLoopback(state, true); }
BENCHMARK(BM_HttpBodyPast1GiBOverLoopback)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_HttpBodyPast1GiBUnstatedOverLoopback(benchmark::State& state) { httpBodyOverLoopback(state, false); }
BENCHMARK(BM_HttpBodyPast1GiBUnstatedOverLoopback)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// At a quarter of the size too: a linear append takes about a quarter of the time.
void BM_HttpBodyStreamAppend(benchmark::State& state)
{
    const long long size = state.range(0);
    std::vector<signed char> piece(16384, 'x');
    long long peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        JavaPtr<HttpInputStream, true> body = jnew<HttpInputStream>();
        for (long long n = 0; n < size; n += static_cast<long long>(piece.size()))
            body->write(piece.data(), int(piece.size()));
        body->trim();
        benchmark::DoNotOptimize(body->available());
        peak = std::max(peak, memory.grown());
        body->close();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["peak_per_body"] = double(peak) / double(size);
}
BENCHMARK(BM_HttpBodyStreamAppend)->Arg(kBody / 4)->Arg(kBody)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
