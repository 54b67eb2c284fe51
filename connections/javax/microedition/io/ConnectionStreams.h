#pragma once
// The streams Connector::openInputStream and openOutputStream hand out. A connection's own streams die with
// it (closing an HTTP connection drops its body), so these hold the connection for as long as the stream is
// in use and close it when the stream closes.
#include "java/io/InputStream.h"
#include "java/io/OutputStream.h"
#include "javax/microedition/io/Connection.h"

namespace javax::microedition::io {

class ConnectionInputStream : public ::java::io::InputStream {
public:
    JavaPtr<Connection, true> m_connection;
    JavaPtr<::java::io::InputStream, true> m_in;

    ~ConnectionInputStream() override;
    TOLV_CLASS(ConnectionInputStream, "javax.microedition.io.ConnectionInputStream", ::java::io::InputStream)

    ConnectionInputStream* TOLVinvokeconstructor(
        JavaPtr<Connection, true> connection, JavaPtr<::java::io::InputStream, true> in);

    int available() override;
    void close() override;
    void mark(int readLimit) override;
    bool markSupported() override;
    int read() override;
    int read(JavaPtr<JArray<signed char>> b) override;
    int read(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void reset() override;
    long long skip(long long n) override;
};

class ConnectionOutputStream : public ::java::io::OutputStream {
public:
    JavaPtr<Connection, true> m_connection;
    JavaPtr<::java::io::OutputStream, true> m_out;

    ~ConnectionOutputStream() override;
    TOLV_CLASS(ConnectionOutputStream, "javax.microedition.io.ConnectionOutputStream", ::java::io::OutputStream)

    ConnectionOutputStream* TOLVinvokeconstructor(
        JavaPtr<Connection, true> connection, JavaPtr<::java::io::OutputStream, true> out);

    void close() override;
    void flush() override;
    void write(JavaPtr<JArray<signed char>> b) override;
    void write(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void write(int b) override;
};

} // namespace javax::microedition::io
