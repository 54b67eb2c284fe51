/*
 * Wraps a connection's input or output stream so that the wrapper also holds the connection. Reads
 * and writes pass straight through, and close drops both references and closes the connection.
 * After close, the input side behaves like an empty stream, while the output side throws
 * IOException.
 */
#include "javax/microedition/io/ConnectionStreams.h"

#include "java/io/IOException.h"

namespace javax::microedition::io {

ConnectionInputStream::~ConnectionInputStream() = default;

ConnectionInputStream* ConnectionInputStream::TOLVinvokeconstructor(
    JavaPtr<Connection, true> connection, JavaPtr<::java::io::InputStream, true> in)
{
    InputStream::TOLVinvokeconstructor();
    m_connection = connection;
    m_in = in;
    return this;
}

// With m_in null after close, available returns 0 and each read returns -1, so callers see end of
// stream rather than an error.
int ConnectionInputStream::available() { return m_in ? m_in->available() : 0; }
void ConnectionInputStream::mark(int readLimit)
{
    if (m_in)
        m_in->mark(readLimit);
}
bool ConnectionInputStream::markSupported() { return m_in && m_in->markSupported(); }
int ConnectionInputStream::read() { return m_in ? m_in->read() : -1; }
int ConnectionInputStream::read(JavaPtr<JArray<signed char>> b) { return m_in ? m_in->read(b) : -1; }
int ConnectionInputStream::read(JavaPtr<JArray<signed char>> b, int off, int len)
{
    return m_in ? m_in->read(b, off, len) : -1;
}
void ConnectionInputStream::reset()
{
    // Among the input calls, only reset throws once m_in is gone.
    if (!m_in)
        throw ::java::io::IOException();
    m_in->reset();
}
long long ConnectionInputStream::skip(long long n) { return m_in ? m_in->skip(n) : 0; }

void ConnectionInputStream::close()
{
    // Both fields are cleared before the connection is closed, so a second close finds nothing to
    // do; m_in itself is not closed here, only the connection.
    JavaPtr<Connection, true> connection = m_connection;
    m_in = nullptr;
    m_connection = nullptr;
    if (connection)
        connection->close();
}

ConnectionOutputStream::~ConnectionOutputStream() = default;

ConnectionOutputStream* ConnectionOutputStream::TOLVinvokeconstructor(
    JavaPtr<Connection, true> connection, JavaPtr<::java::io::OutputStream, true> out)
{
    OutputStream::TOLVinvokeconstructor();
    m_connection = connection;
    m_out = out;
    return this;
}

namespace {
    ::java::io::OutputStream& open(const JavaPtr<::java::io::OutputStream, true>& out)
    {
        // Every output call made after close reaches this check and throws IOException.
        if (!out)
            throw ::java::io::IOException();
        return *out;
    }
}

void ConnectionOutputStream::flush() { open(m_out).flush(); }
void ConnectionOutputStream::write(JavaPtr<JArray<signed char>> b) { open(m_out).write(b); }
void ConnectionOutputStream::write(JavaPtr<JArray<signed char>> b, int off, int len) { open(m_out).write(b, off, len); }
void ConnectionOutputStream::write(int b) { open(m_out).write(b); }

void ConnectionOutputStream::close()
{
    JavaPtr<Connection, true> connection = m_connection;
    JavaPtr<::java::io::OutputStream, true> out = m_out;
    m_out = nullptr;
    m_connection = nullptr;
    // The stream is closed while its connection is still open, and the connection only after it.
    if (out)
        out->close();
    if (connection)
        connection->close();
}

} // namespace javax::microedition::io
