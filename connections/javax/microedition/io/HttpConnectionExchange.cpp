/*
 * Runs a connection's single HTTP exchange. initiateConnection turns the connection's fields into
 * an HttpExchange::Request under m_exchangeMutex, performs the transfer with the mutex released,
 * then locks again to store the status line and fields, or the failure reason. The request body
 * comes from the output stream: buildRequest flushes it while m_buildingRequest is set, and
 * sendData copies the flushed bytes. close and closeConnection go through endExchange, which sets
 * m_closing and waits on m_exchangeEnded until m_performing clears.
 */
#include "java/io/IOException.h"
#include "java/util/Enumeration.h"
#include "javax/microedition/io/HttpConnectionImpl.h"
#include "javax/microedition/io/HttpInputStream.h"
#include "javax/microedition/io/HttpOutputStream.h"
#include "javax/microedition/io/HttpRequestText.h"
#include "javax/microedition/io/HttpResponseText.h"

namespace javax::microedition::io {

using ::java::lang::String;

void HttpConnectionImpl::initiateConnectionStart()
{
    // A failed exchange leaves the connection closed, so later response-side calls throw instead
    // of retrying.
    int ok = initiateConnection();
    if (!ok)
        close();
}

bool HttpConnectionImpl::buildRequest(HttpExchange::Request& request)
{
    std::optional<std::string> url = m_url ? requestUrlText(m_url) : std::nullopt;
    if (!url)
        return false;
    request.url = *url;
    // With no method set, GET is sent.
    request.method = m_requestMethod ? m_requestMethod->val() : "GET";

    // Keys and values are walked in step. Each header keeps its key as the name, which the
    // exchange uses to spot Content-Type, Expect and Content-Length.
    JavaPtr<::java::util::Enumeration> keys = m_requestProperties->keys();
    JavaPtr<::java::util::Enumeration> values = m_requestProperties->elements();
    while (keys->hasMoreElements()) {
        JavaPtr<String, true> key = ::java_cast<String>(keys->nextElement());
        JavaPtr<String, true> value = ::java_cast<String>(values->nextElement());
        std::optional<std::string> line = requestHeaderText(key, value);
        // One key or value that requestHeaderText rejects fails the whole request.
        if (!line)
            return false;
        request.headers.emplace_back(key->val(), *line);
    }

    // The body buffer hands its bytes over through sendData, which takes them only now.
    m_buildingRequest = true;
    // This is reset first so a flush that hands nothing over means no body. A body handed over
    // with zero bytes still sets the flag and goes out empty.
    m_hasRequestBody = false;
    if (m_outputStream)
        m_outputStream->flush();
    m_buildingRequest = false;
    if (m_hasRequestBody)
        request.body = std::move(m_requestBody);
    m_requestBody.clear();
    return true;
}

int HttpConnectionImpl::initiateConnection()
{
    HttpExchange::Request request;
    HttpInputStream* body = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_exchangeMutex);
        // Only the first call on a new connection that is not closing proceeds; any other returns
        // 0 and leaves the failure reason as it is.
        if (m_closing || m_state != STATE_NEW)
            return 0;
        // The body stream must exist before the transfer can write into it through the sink.
        m_inputStream = jnew<HttpInputStream>();
        m_headerKeys = new StringArray(0);
        m_headerValues = new StringArray(0);
        bool built = false;
        // Exceptions from the Java-side calls (casts, the flush) become a plain build failure, so
        // the lock guard unwinds normally.
        try {
            built = buildRequest(request);
        } catch (...) {
            built = false;
        }
        if (!built) {
            m_failureReason = "the address or a request field cannot be sent";
            return 0;
        }
        // The sink gets a raw pointer. m_inputStream keeps the stream alive, and close() cannot
        // drop it before m_performing clears.
        body = m_inputStream.get();
        m_exchange = std::make_unique<HttpExchange>();
        m_performing = true;
    }

    // Only this thread touches the body stream while the transfer runs: close() waits for it to end. A stated
    // length is taken as a whole at the first piece, so the body is received in place without growing.
    request.bodyLimit = HttpInputStream::MAX_BODY;
    HttpExchange* exchange = m_exchange.get();
    bool reserved = false;
    // reserved lives in this frame, which outlives perform, so capturing it by reference is sound.
    HttpExchange::BodySink sink = [body, exchange, &reserved](const char* bytes, size_t n) {
        if (!reserved) {
            reserved = true;
            if (std::optional<long long> stated = exchange->statedBodyLength())
                body->reserve(*stated);
        }
        while (n > 0) {
            // Pieces of at most 2^30 bytes keep each count within int, so a 3 GiB chunk goes in as
            // three writes.
            int piece = n > 0x40000000 ? 0x40000000 : static_cast<int>(n);
            body->write(reinterpret_cast<const signed char*>(bytes), piece);
            bytes += piece;
            n -= size_t(piece);
        }
    };
    // Passing m_closing lets a close() on another thread make the transfer give up.
    bool ok = m_exchange->perform(request, sink, m_closing);

    body->trim();

    std::lock_guard<std::mutex> lock(m_exchangeMutex);
    m_performing = false;
    // A close during the transfer counts as failure even when perform succeeded.
    if (ok && !m_closing) {
        const HttpHeaderReader& response = m_exchange->response();
        if (response.hasStatusLine())
            m_statusLine = latin1String(response.statusLine());
        for (const HttpHeaderReader::Field& field : response.fields()) {
            m_headerKeys->append(latin1String(field.first));
            m_headerValues->append(latin1String(field.second));
        }
        m_state = STATE_CONNECTED;
    } else {
        ok = false;
        // "closed" is used only when the exchange gave no reason of its own.
        m_failureReason = m_closing && m_exchange->failure().empty() ? "closed" : m_exchange->failure();
    }
    // This wakes a close() waiting in endExchange.
    m_exchangeEnded.notify_all();
    return ok ? 1 : 0;
}

bool HttpConnectionImpl::sendData(JavaPtr<JArray<signed char>, true> bytes)
{
    // Bytes offered outside buildRequest's flush are refused, so a stream written after the
    // request went out adds nothing.
    if (!m_buildingRequest || !bytes)
        return false;
    m_requestBody.assign(bytes->data, bytes->data + bytes->length);
    m_hasRequestBody = true;
    return true;
}

void HttpConnectionImpl::endExchange(std::unique_lock<std::mutex>& lock)
{
    m_closing = true;
    // The predicate returns at once when no transfer runs and guards against spurious wake-ups.
    // After it, nothing uses the HttpExchange, so resetting it is safe.
    m_exchangeEnded.wait(lock, [this] { return !m_performing; });
    m_exchange.reset();
}

std::string HttpConnectionImpl::failureReason()
{
    // The lock is taken because the transfer thread writes the reason under it.
    std::lock_guard<std::mutex> lock(m_exchangeMutex);
    return m_failureReason;
}

void HttpConnectionImpl::closeConnection()
{
    std::unique_lock<std::mutex> lock(m_exchangeMutex);
    endExchange(lock);
}

} // namespace javax::microedition::io
