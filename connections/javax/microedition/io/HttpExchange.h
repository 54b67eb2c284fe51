#pragma once
// One HTTP or HTTPS request and its response over a libcurl easy handle, performed blocking on the calling
// thread. The response is judged by silence, not by total time: the transfer is given up once no byte has
// moved for the silence limit, so a slow drip is waited for without bound.
#include "javax/microedition/io/HttpHeaderReader.h"
#include "javax/microedition/io/TlsTrust.h"
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct curl_slist;

namespace javax::microedition::io {

class HttpExchange {
public:
    struct Request {
        std::string url;
        std::string method; // "GET", "HEAD" or "POST"
        // Header names (to test which ones the caller set) and the lines to send.
        std::vector<std::pair<std::string, std::string>> headers;
        // Bytes written before the exchange; none means no body. A HEAD request sends none.
        std::optional<std::vector<char>> body;
        // The most body bytes the caller can hold; 0 for no limit. A reply that states a longer body is
        // refused as soon as its header says so, and one that grows past it ends there, each with a reason.
        // A HEAD has no body to hold: the length its reply states is not refused.
        long long bodyLimit = 0;
    };
    using BodySink = std::function<void(const char* bytes, size_t n)>;

    HttpExchange() = default;
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // Sends the request and receives the whole response, following redirects; the body goes to sink. False
    // for any failure: no connection, TLS, too many redirects, silence, or cancel set by another thread.
    bool perform(const Request& request, const BodySink& sink, const std::atomic<bool>& cancel);

    // The final response's status line and fields.
    const HttpHeaderReader& response() const { return m_response; }
    // The body length the final response states in its Content-Length field, if it states one that reads
    // as a number; the sink may ask while the body arrives.
    std::optional<long long> statedBodyLength() const;
    // Why the last perform failed, in words for a person: libcurl's reason and detail (certificate, host name,
    // redirect loop, header too large, refused), silence, a close, or a reply cut inside its header.
    const std::string& failure() const { return m_failure; }

    // Process-wide library set-up, before other threads start, and its release.
    static void globalInit();
    static void globalCleanup();

    static constexpr long long DEFAULT_SILENCE_LIMIT_MS = 10000;
    // Tests shorten the silence limit so that no test waits ten seconds.
    static void setSilenceLimitMs(long long ms);
    static long long silenceLimitMs();
    // A further CA certificate file for tests; empty (the default) adds none. Files named by the
    // environment's CURL_CA_BUNDLE and SSL_CERT_FILE are trusted as well, all beside the system's. They are
    // read only for a TLS connection (TlsTrust.h): one that cannot be had, whatever the name leads to, fails
    // an https exchange, or an http one's redirect to https, with its reason, and plain http never reads it.
    static void setExtraCaFile(const std::string& path);

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow);
    void stamp() { m_lastActivity = std::chrono::steady_clock::now(); }

    void* m_curl = nullptr;
    ::curl_slist* m_headerList = nullptr;
    HttpHeaderReader m_response;
    CaTrust m_caTrust;
    std::string m_failure;
    const BodySink* m_sink = nullptr;
    const std::atomic<bool>* m_cancel = nullptr;
    std::chrono::steady_clock::time_point m_lastActivity;
    std::chrono::milliseconds m_silenceLimit { DEFAULT_SILENCE_LIMIT_MS };
    int64_t m_lastUploaded = 0;
    long long m_bodyLimit = 0;
    long long m_received = 0;
    bool m_silent = false;
    bool m_overLimit = false;
    bool m_sinkFailed = false;
};

} // namespace javax::microedition::io
