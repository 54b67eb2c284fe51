#pragma once
// A test certificate made with openssl at run time, and a python3 HTTPS server that presents it.
#include <string>
#include <sys/types.h>

namespace connectionstest {

// Writes a self-signed certificate for 127.0.0.1 and its key into dir; false when openssl failed.
bool makeTestCertificate(const std::string& dir, std::string& certFile, std::string& keyFile);

class TlsTestServer {
public:
    TlsTestServer(const std::string& certFile, const std::string& keyFile);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // 0 when the server did not start.
    int port() const { return m_port; }
    std::string url(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

} // namespace connectionstest
