#pragma once
// A scripted HTTP/1.1 server on 127.0.0.1 with an ephemeral port, one thread per connection. Each request is
// read whole (head and Content-Length body) and recorded; the handler's reply is sent in timed pieces, or the
// connection is held silent until the client goes away or the server stops.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace connectionstest {

struct ReceivedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name ignoring case, or nullptr.
    const std::string* header(const std::string& name) const;
};

struct Reply {
    struct Piece {
        std::string bytes;
        std::chrono::milliseconds pauseBefore { 0 };
    };
    std::vector<Piece> pieces;
    // Send nothing more and keep the connection open until the client closes it.
    bool holdSilent = false;
    // Close the connection once the pieces are sent.
    bool closeAfter = false;

    // A complete response with Content-Length.
    static Reply full(const std::string& statusLine, const std::string& headers, const std::string& body);
    static Reply silent();
};

class LoopbackHttpServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    int connectionsAccepted() const { return m_accepted.load(); }
    std::vector<ReceivedRequest> requests() const;

private:
    void acceptLoop();
    void serve(int fd);
    // Waits up to the slice for bytes; false when the server stops or the peer has gone.
    bool waitReadable(int fd);

    Handler m_handler;
    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_accepted { 0 };
    mutable std::mutex m_mutex;
    std::vector<ReceivedRequest> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

} // namespace connectionstest
