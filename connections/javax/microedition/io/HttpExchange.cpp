#include "javax/microedition/io/HttpExchange.h"
#include "javax/microedition/io/CurlLibrary.h"
#include "javax/microedition/io/TlsTrust.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <strings.h>
#include <type_traits>

namespace javax::microedition::io {

static_assert(std::is_same_v<curl_off_t, int64_t>, "the progress callback is declared with int64_t");

namespace {
    std::atomic<long long> silenceLimit { HttpExchange::DEFAULT_SILENCE_LIMIT_MS };

    bool callerSet(const HttpExchange::Request& r, const char* name)
    {
        for (const auto& h : r.headers) {
            if (strcasecmp(h.first.c_str(), name) == 0)
                return true;
        }
        return false;
    }
}

void HttpExchange::globalInit()
{
    // A TLS write to a peer that has gone away must give an error, not end the process.
    // libcurl itself is loaded and initialised by the first exchange.
    std::signal(SIGPIPE, SIG_IGN);
}

void HttpExchange::globalCleanup() { curlGlobalCleanup(); }

void HttpExchange::setSilenceLimitMs(long long ms) { silenceLimit.store(ms > 0 ? ms : DEFAULT_SILENCE_LIMIT_MS); }

long long HttpExchange::silenceLimitMs() { return silenceLimit.load(); }

void HttpExchange::setExtraCaFile(const std::string& path) { setTestCaFile(path); }

HttpExchange::~HttpExchange()
{
    // Either exists only once an exchange has loaded the library.
    std::string error;
    if (m_curl)
        curlLibrary(error)->easy_cleanup(static_cast<CURL*>(m_curl));
    if (m_headerList)
        curlLibrary(error)->slist_free_all(m_headerList);
}

bool HttpExchange::perform(const Request& request, const BodySink& sink, const std::atomic<bool>& cancel)
{
    if (m_curl)
        return false; // one exchange per object
    std::string error;
    const CurlLibrary* lib = curlLibrary(error);
    if (!lib) {
        m_failure = error;
        return false;
    }
    CURL* curl = lib->easy_init();
    if (!curl) {
        m_failure = "no transfer handle";
        return false;
    }
    m_curl = curl;
    m_sink = &sink;
    m_cancel = &cancel;
    m_silenceLimit = std::chrono::milliseconds(silenceLimitMs());
    m_bodyLimit = request.bodyLimit;

    // CA files concern only TLS: they are read as each TLS connection is set up, so plain http never touches
    // them, and an http address redirected to https fails there with the reason of a file that cannot be had.
    m_caTrust.files = namedCaFiles();
    std::string caRefused;
    if (!m_caTrust.files.empty() && !trustOnTls(*lib, curl, m_caTrust))
        caRefused = "this libcurl's TLS library cannot take further CA certificates";
    bool secure = request.url.size() >= 6 && strncasecmp(request.url.c_str(), "https:", 6) == 0;
    if (!caRefused.empty() && secure) {
        m_failure = caRefused;
        return false;
    }

    for (const auto& h : request.headers) {
        // libcurl computes the length of the body it sends; a caller's figure could only disagree with it.
        if (strcasecmp(h.first.c_str(), "Content-Length") == 0)
            continue;
        m_headerList = lib->slist_append(m_headerList, h.second.c_str());
    }
    // libcurl would add a form Content-Type to every body and "Expect: 100-continue" to large ones.
    if (!callerSet(request, "Content-Type"))
        m_headerList = lib->slist_append(m_headerList, "Content-Type:");
    if (!callerSet(request, "Expect"))
        m_headerList = lib->slist_append(m_headerList, "Expect:");

    char detail[CURL_ERROR_SIZE] = {};
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    lib->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    lib->easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, caRefused.empty() ? "http,https" : "http");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A stated length over the limit fails as soon as the header says so, before any body moves. A HEAD
    // receives no body, so the length it states is only an answer.
    bool head = request.method == "HEAD";
    if (head)
        m_bodyLimit = 0;
    if (m_bodyLimit > 0)
        lib->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_bodyLimit));
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_silenceLimit.count()));
    lib->easy_setopt(curl, CURLOPT_HTTPHEADER, m_headerList);
    lib->easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpExchange::onHeader);
    lib->easy_setopt(curl, CURLOPT_HEADERDATA, this);
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpExchange::onBody);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, this);
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpExchange::onProgress);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    bool withBody = request.body.has_value();
    if (head) {
        // A plain HEAD: libcurl then expects no body. Named as a custom method it would wait for one.
        lib->easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST" || withBody) {
        if (request.method == "POST")
            lib->easy_setopt(curl, CURLOPT_POST, 1L);
        else
            lib->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        const std::vector<char>* body = withBody ? &*request.body : nullptr;
        // The size first, so the copy takes exactly these bytes, zeros included.
        lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body ? body->size() : 0));
        lib->easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body && !body->empty() ? body->data() : "");
    } else {
        lib->easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    stamp();
    CURLcode rc = lib->easy_perform(curl);
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    m_sink = nullptr;
    if (cancel.load()) {
        m_failure = "closed";
        return false;
    }
    if (rc != CURLE_OK && !m_caTrust.failure.empty()) {
        m_failure = m_caTrust.failure;
        return false;
    }
    if (m_silent) {
        m_failure = "no byte moved for " + std::to_string(m_silenceLimit.count()) + " ms";
        return false;
    }
    if (rc == CURLE_FILESIZE_EXCEEDED || m_overLimit) {
        std::string limit = std::to_string(m_bodyLimit) + " bytes a body can hold";
        std::optional<long long> stated = statedBodyLength();
        if (m_overLimit)
            m_failure = "the reply's body grew past the " + limit;
        else if (stated)
            m_failure = "the reply states a body of " + std::to_string(*stated) + " bytes, over the " + limit;
        else
            m_failure = "the reply states a body over the " + limit;
        return false;
    }
    if (m_sinkFailed) {
        m_failure = "the body could not be stored (out of memory)";
        return false;
    }
    if (rc == CURLE_OUT_OF_MEMORY && !m_response.complete()) {
        // libcurl refuses a header line it will not buffer with this code and no detail.
        m_failure = "the reply's header is too large (libcurl takes lines up to 100 KiB)";
        return false;
    }
    if (rc == CURLE_UNSUPPORTED_PROTOCOL && !caRefused.empty()) {
        // A redirect to https, refused above: it could not trust the CA files.
        m_failure = caRefused;
        return false;
    }
    if (rc != CURLE_OK) {
        // libcurl's detail names the certificate, host name, redirect count or header size at fault.
        m_failure = lib->easy_strerror(rc);
        if (detail[0] && m_failure != detail)
            m_failure += std::string(": ") + detail;
        return false;
    }
    // libcurl reports a reply cut inside its header as complete; without the header's end it is not.
    if (!m_response.complete()) {
        m_failure = "the reply ended inside its header";
        return false;
    }
    return true;
}

size_t HttpExchange::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* x = static_cast<HttpExchange*>(self);
    size_t n = size * count;
    if (x->m_cancel->load())
        return 0;
    x->stamp();
    x->m_response.line(std::string_view(data, n));
    return n;
}

size_t HttpExchange::onBody(char* data, size_t size, size_t count, void* self)
{
    auto* x = static_cast<HttpExchange*>(self);
    size_t n = size * count;
    if (x->m_cancel->load() || !x->m_sink)
        return 0;
    x->stamp();
    if (x->m_bodyLimit > 0 && x->m_received + static_cast<long long>(n) > x->m_bodyLimit) {
        x->m_overLimit = true;
        return 0;
    }
    try {
        (*x->m_sink)(data, n);
    } catch (...) {
        // Nothing may unwind through libcurl; a body that cannot be stored ends the transfer.
        x->m_sinkFailed = true;
        return 0;
    }
    x->m_received += static_cast<long long>(n);
    return n;
}

std::optional<long long> HttpExchange::statedBodyLength() const
{
    for (const HttpHeaderReader::Field& field : m_response.fields()) {
        if (strcasecmp(field.first.c_str(), "Content-Length") != 0)
            continue;
        long long n = -1;
        const char* end = field.second.data() + field.second.size();
        auto [at, ec] = std::from_chars(field.second.data(), end, n);
        if (ec != std::errc() || at != end || n < 0)
            return std::nullopt;
        return n;
    }
    return std::nullopt;
}

int HttpExchange::onProgress(void* self, int64_t, int64_t, int64_t, int64_t ulNow)
{
    auto* x = static_cast<HttpExchange*>(self);
    if (x->m_cancel->load())
        return 1;
    if (ulNow != x->m_lastUploaded) {
        x->m_lastUploaded = ulNow;
        x->stamp();
    }
    if (std::chrono::steady_clock::now() - x->m_lastActivity < x->m_silenceLimit)
        return 0;
    x->m_silent = true;
    return 1;
}

} // namespace javax::microedition::io
