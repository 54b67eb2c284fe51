/*
 * Answers the response-side calls from the status line and header field arrays the exchange
 * stored. Each call first goes through requireResponse, which runs the exchange if the connection
 * is still new and throws IOException unless it ended connected. Named lookups scan the keys
 * ignoring case and take the first match. The content and date getters are fixed-name lookups with
 * their own defaults.
 */
#include "java/io/DataInputStream.h"
#include "java/io/IOException.h"
#include "javax/microedition/io/HttpConnectionImpl.h"
#include "javax/microedition/io/HttpInputStream.h"
#include "javax/microedition/io/HttpResponseText.h"

namespace javax::microedition::io {

using ::java::lang::String;

void HttpConnectionImpl::requireResponse()
{
    // The exchange runs at most once: afterwards the state is connected or closed, and closed
    // throws on every later call.
    if (m_state == STATE_NEW)
        initiateConnectionStart();
    if (m_state != STATE_CONNECTED)
        throw ::java::io::IOException();
}

int HttpConnectionImpl::fieldIndex(const JavaPtr<String, true>& name)
{
    for (int i = 0; i < m_headerKeys->length; ++i) {
        // The scan is linear and takes the first match, so a repeated field yields only its first
        // value by name; later ones can be reached by index.
        if ((*m_headerKeys)[i]->equalsIgnoreCase(name))
            return i;
    }
    return -1;
}

int HttpConnectionImpl::getResponseCode()
{
    requireResponse();
    // 0 when the response stored no status line.
    return m_statusLine ? statusCodeOf(m_statusLine) : 0;
}

JavaPtr<String, true> HttpConnectionImpl::getResponseMessage()
{
    requireResponse();
    return m_statusLine ? reasonPhraseOf(m_statusLine) : nullptr;
}

JavaPtr<String, true> HttpConnectionImpl::getHeaderField(JavaPtr<String, true> name)
{
    requireResponse();
    int i = fieldIndex(name);
    return i < 0 ? nullptr : (*m_headerValues)[i];
}

JavaPtr<String, true> HttpConnectionImpl::getHeaderField(int n)
{
    requireResponse();
    // An index outside the stored fields gives null rather than throwing.
    return n >= 0 && n < m_headerValues->length ? (*m_headerValues)[n] : nullptr;
}

JavaPtr<String, true> HttpConnectionImpl::getHeaderFieldKey(int n)
{
    requireResponse();
    return n >= 0 && n < m_headerKeys->length ? (*m_headerKeys)[n] : nullptr;
}

int HttpConnectionImpl::getHeaderFieldInt(JavaPtr<String, true> name, int def)
{
    requireResponse();
    int i = fieldIndex(name);
    return i < 0 ? def : headerValueInt((*m_headerValues)[i], def);
}

long long HttpConnectionImpl::getHeaderFieldDate(JavaPtr<String, true> name, long long def)
{
    requireResponse();
    int i = fieldIndex(name);
    return i < 0 ? def : headerValueDate((*m_headerValues)[i], def);
}

// A missing content-length gives -1, widened from the int lookup to long long.
long long HttpConnectionImpl::getLength() { return getHeaderFieldInt(jstr("content-length"), -1); }
JavaPtr<String, true> HttpConnectionImpl::getType() { return getHeaderField(jstr("content-type")); }
JavaPtr<String, true> HttpConnectionImpl::getEncoding() { return getHeaderField(jstr("content-encoding")); }
// An absent date field gives 0.
long long HttpConnectionImpl::getDate() { return getHeaderFieldDate(jstr("date"), 0); }
long long HttpConnectionImpl::getExpiration() { return getHeaderFieldDate(jstr("expires"), 0); }
long long HttpConnectionImpl::getLastModified() { return getHeaderFieldDate(jstr("last-modified"), 0); }

JavaPtr<::java::io::InputStream, true> HttpConnectionImpl::openInputStream()
{
    requireResponse();
    // Every call returns the same stream, which holds the whole body: it was received before the
    // connection became connected.
    return m_inputStream;
}

JavaPtr<::java::io::DataInputStream, true> HttpConnectionImpl::openDataInputStream()
{
    JavaPtr<::java::io::InputStream, true> in = openInputStream();
    return jnew<::java::io::DataInputStream>(in);
}

} // namespace javax::microedition::io
