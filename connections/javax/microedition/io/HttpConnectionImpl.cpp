/*
 * Sets up an HTTP connection object and its request side. The constructor parses the address once
 * into the fields the getters return, and the setters and openOutputStream accept changes only
 * while the state is new. openConnection is the factory and takes only http and https addresses.
 * close ends any running exchange, detaches and closes the output stream, closes the input stream
 * and marks the connection closed; the destructor calls it too.
 */
#include "javax/microedition/io/HttpConnectionImpl.h"

#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "java/io/IOException.h"
#include "javax/microedition/io/HttpAddress.h"
#include "javax/microedition/io/HttpExchange.h"
#include "javax/microedition/io/HttpInputStream.h"
#include "javax/microedition/io/HttpOutputStream.h"

namespace javax::microedition::io {

using ::java::io::IOException;
using ::java::lang::String;

HttpConnectionImpl::HttpConnectionImpl() = default;

HttpConnectionImpl::~HttpConnectionImpl() { close(); }

HttpConnectionImpl* HttpConnectionImpl::TOLVinvokeconstructor(JavaPtr<String, true> url)
{
    Object::TOLVinvokeconstructor();
    m_state = STATE_NEW;
    // The shared static when start-up made it; a connection made without the statics still says GET.
    m_requestMethod = HttpConnection::GET ? HttpConnection::GET : jstr("GET");
    m_url = url;
    m_requestProperties = jnew<::java::util::Hashtable>();
    m_headerKeys = new StringArray(0);
    m_headerValues = new StringArray(0);
    // A port that is not a number makes this throw, so openConnection throws instead of returning
    // a connection.
    HttpAddress address = parseHttpAddress(url);
    m_protocol = address.protocol;
    m_host = address.host;
    m_file = address.file;
    m_query = address.query;
    m_ref = address.ref;
    m_port = address.port;
    return this;
}

JavaPtr<Connection, true> HttpConnectionImpl::openConnection(JavaPtr<String, true> url, int, bool)
{
    if (!url || !(url->startsWith(jstr("http://")) || url->startsWith(jstr("https://"))))
        return nullptr;
    return jnew<HttpConnectionImpl>(url);
}

JavaPtr<String, true> HttpConnectionImpl::getURL() { return m_url; }
JavaPtr<String, true> HttpConnectionImpl::getProtocol() { return m_protocol; }
JavaPtr<String, true> HttpConnectionImpl::getHost() { return m_host; }
JavaPtr<String, true> HttpConnectionImpl::getFile() { return m_file; }
JavaPtr<String, true> HttpConnectionImpl::getQuery() { return m_query; }
JavaPtr<String, true> HttpConnectionImpl::getRef() { return m_ref; }
int HttpConnectionImpl::getPort() { return m_port; }
JavaPtr<String, true> HttpConnectionImpl::getRequestMethod() { return m_requestMethod; }
// No TLS details are exposed, for https too.
JavaPtr<::java::lang::Object, true> HttpConnectionImpl::getSecurityInfo() { return nullptr; }

void HttpConnectionImpl::setRequestMethod(JavaPtr<String, true> method)
{
    // A null method, or a change after the exchange started, throws rather than being ignored.
    if (m_state != STATE_NEW || !method)
        throw IOException();
    // Names match exactly, case included, so "get" throws. The caller's string is kept, not the
    // shared static.
    for (const char* known : { "GET", "POST", "HEAD" }) {
        if (method->equals(jstr(known))) {
            m_requestMethod = method;
            return;
        }
    }
    throw IOException();
}

void HttpConnectionImpl::setRequestProperty(JavaPtr<String, true> key, JavaPtr<String, true> value)
{
    if (m_state != STATE_NEW || !key || !value)
        throw IOException();
    // A repeated key replaces the earlier value, so each key is sent once.
    m_requestProperties->put(key, value);
}

JavaPtr<String, true> HttpConnectionImpl::getRequestProperty(JavaPtr<String, true> key)
{
    // A null key gives null without reaching the table.
    if (!key)
        return nullptr;
    return ::java_cast<String>(m_requestProperties->get(key));
}

// A body buffer opened after the request went out could never be sent, so it is refused.
JavaPtr<::java::io::OutputStream, true> HttpConnectionImpl::openOutputStream()
{
    if (m_state != STATE_NEW)
        throw IOException();
    JavaPtr<HttpOutputStream, true> out = jnew<HttpOutputStream>(this);
    // A second buffer detaches the first; buildRequest flushes only m_outputStream, so only the
    // newest buffer's bytes are sent.
    if (m_outputStream)
        m_outputStream->m_connection = nullptr;
    m_outputStream = out;
    return out;
}

JavaPtr<::java::io::DataOutputStream, true> HttpConnectionImpl::openDataOutputStream()
{
    JavaPtr<::java::io::OutputStream, true> out = openOutputStream();
    return jnew<::java::io::DataOutputStream>(out);
}

void HttpConnectionImpl::close()
{
    // endExchange comes first, so a transfer on another thread stops before the streams it writes
    // into are closed.
    std::unique_lock<std::mutex> lock(m_exchangeMutex);
    endExchange(lock);
    if (m_outputStream) {
        // Detached before closing, so the stream no longer reaches back to this connection.
        m_outputStream->m_connection = nullptr;
        m_outputStream->close();
        m_outputStream = nullptr;
    }
    if (m_inputStream) {
        m_inputStream->close();
        m_inputStream = nullptr;
    }
    // Closed also after a failed exchange, so every later response-side call throws.
    m_state = STATE_CLOSED;
}

} // namespace javax::microedition::io
