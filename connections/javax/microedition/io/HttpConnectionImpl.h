#pragma once
// One HTTP or HTTPS request and its response. States: new (0) until the first response-side call, which runs
// the exchange on the caller's thread and leaves the connection connected (1) or, on failure, closed (2).
//
// Threads: callers use a connection from one thread at a time, except that close() may come from another
// thread while an exchange runs. close() then sets m_closing, which makes the transfer give up, and waits for
// it to end before releasing anything the transfer uses.
#include "JArray.h"
#include "java/util/Hashtable.h"
#include "javax/microedition/io/HttpExchange.h"
#include "javax/microedition/io/HttpsConnection.h"
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace javax::microedition::io {

class HttpInputStream;
class HttpOutputStream;

class HttpConnectionImpl : public ::java::lang::Object, public virtual HttpsConnection {
public:
    using String = ::java::lang::String;
    using StringArray = JArray<JavaPtr<String, true>>;

    static constexpr int STATE_NEW = 0;
    static constexpr int STATE_CONNECTED = 1;
    static constexpr int STATE_CLOSED = 2;

    std::atomic<int> m_state { STATE_NEW };
    JavaPtr<String, true> m_requestMethod;
    JavaPtr<String, true> m_url;
    JavaPtr<String, true> m_protocol;
    JavaPtr<String, true> m_host;
    JavaPtr<String, true> m_file;
    JavaPtr<String, true> m_query;
    JavaPtr<String, true> m_ref;
    int32_t m_port = 0;
    JavaPtr<::java::util::Hashtable, true> m_requestProperties;
    JavaPtr<HttpOutputStream, true> m_outputStream;
    JavaPtr<HttpInputStream, true> m_inputStream;
    JavaPtr<String, true> m_statusLine;
    JavaPtr<StringArray, true> m_headerKeys;
    JavaPtr<StringArray, true> m_headerValues;
    std::atomic<bool> m_closing { false };

    HttpConnectionImpl();
    ~HttpConnectionImpl() override;
    TOLV_CLASS(HttpConnectionImpl, "javax.microedition.io.HttpConnectionImpl", ::java::lang::Object, HttpsConnection)

    HttpConnectionImpl* TOLVinvokeconstructor(JavaPtr<String, true> url);

    // The first connection factory: "http://" and "https://" addresses, else null. Nothing is sent.
    static JavaPtr<Connection, true> openConnection(JavaPtr<String, true> url, int mode, bool timeouts);

    void close() override;
    JavaPtr<::java::io::DataOutputStream, true> openDataOutputStream() override;
    JavaPtr<::java::io::OutputStream, true> openOutputStream() override;
    JavaPtr<::java::io::DataInputStream, true> openDataInputStream() override;
    JavaPtr<::java::io::InputStream, true> openInputStream() override;
    JavaPtr<String, true> getEncoding() override;
    long long getLength() override;
    JavaPtr<String, true> getType() override;
    long long getDate() override;
    long long getExpiration() override;
    JavaPtr<String, true> getFile() override;
    JavaPtr<String, true> getHeaderField(int n) override;
    JavaPtr<String, true> getHeaderField(JavaPtr<String, true> name) override;
    long long getHeaderFieldDate(JavaPtr<String, true> name, long long def) override;
    int getHeaderFieldInt(JavaPtr<String, true> name, int def) override;
    JavaPtr<String, true> getHeaderFieldKey(int n) override;
    JavaPtr<String, true> getHost() override;
    long long getLastModified() override;
    int getPort() override;
    JavaPtr<String, true> getProtocol() override;
    JavaPtr<String, true> getQuery() override;
    JavaPtr<String, true> getRef() override;
    JavaPtr<String, true> getRequestMethod() override;
    JavaPtr<String, true> getRequestProperty(JavaPtr<String, true> key) override;
    int getResponseCode() override;
    JavaPtr<String, true> getResponseMessage() override;
    JavaPtr<String, true> getURL() override;
    void setRequestMethod(JavaPtr<String, true> method) override;
    void setRequestProperty(JavaPtr<String, true> key, JavaPtr<String, true> value) override;
    JavaPtr<::java::lang::Object, true> getSecurityInfo() override;

    // The exchange: started by the first response-side call while the state is new.
    void initiateConnectionStart();
    // Builds and sends the request and receives the response; 1 on success, 0 on failure (then closed).
    int initiateConnection();
    // Takes the body buffer's bytes while the request is being built; false at any other time.
    bool sendData(JavaPtr<JArray<signed char>, true> bytes);
    // Waits for a running transfer to end and releases it.
    void closeConnection();
    // Why the exchange failed, in words for a person (empty while it has not failed); kept after the close.
    std::string failureReason();

private:
    // The two steps every response-side call begins with: run the exchange when new, then insist on connected.
    void requireResponse();
    // The first stored field whose name equals name ignoring case, or -1.
    int fieldIndex(const JavaPtr<String, true>& name);
    // closeConnection with m_exchangeMutex held: marks the connection closing, waits out a running transfer and
    // releases it.
    void endExchange(std::unique_lock<std::mutex>& lock);
    // Request texts from the connection's fields; false when one of them cannot be sent.
    bool buildRequest(HttpExchange::Request& request);

    std::mutex m_exchangeMutex;
    std::condition_variable m_exchangeEnded;
    bool m_performing = false;
    std::unique_ptr<HttpExchange> m_exchange;
    // Set while initiateConnection gathers the body; the bytes the body buffer hands over.
    bool m_buildingRequest = false;
    std::vector<char> m_requestBody;
    bool m_hasRequestBody = false;
    std::string m_failureReason;
};

} // namespace javax::microedition::io
