// HTTPS with a certificate made for the test: trusted through the test CA setting, refused without it.
#include "ConnectionsTestSupport.h"
#include "LoopbackHttpServer.h"
#include "TempDir.h"
#include "TlsTestServer.h"
#include "java/io/IOException.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace javax::microedition::io;

namespace {

class Https : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new testsupport::TempDir("plimsett-https-");
        std::string key;
        if (connectionstest::makeTestCertificate(dir->path(), cert, key))
            server = new connectionstest::TlsTestServer(cert, key);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(server, nullptr) << "openssl could not make the test certificate";
        ASSERT_NE(server->port(), 0) << "the python3 HTTPS server did not start";
    }
    void TearDown() override { HttpExchange::setExtraCaFile(""); }

    static inline testsupport::TempDir* dir = nullptr;
    static inline connectionstest::TlsTestServer* server = nullptr;
    static inline std::string cert;
};

} // namespace

TEST_F(Https, TrustedTestCertificateGivesTheResponse)
{
    HttpExchange::setExtraCaFile(cert);
    auto c = connectionstest::openHttp(server->url("/secure"));
    EXPECT_EQ(c->getPort(), server->port());
    EXPECT_EQ(c->getResponseCode(), 200);
    EXPECT_EQ(connectionstest::text(c->getResponseMessage()), "OK");
    EXPECT_EQ(connectionstest::readAll(c->openInputStream()), "hello over tls");
    EXPECT_EQ(c->getSecurityInfo(), nullptr);
}

TEST_F(Https, UntrustedCertificateFails)
{
    auto c = connectionstest::openHttp(server->url("/secure"));
    EXPECT_THROW(c->getResponseCode(), java::io::IOException);
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CLOSED);
}

namespace {

// Sets or clears the CA variables for one case and clears both again after it.
class ScopedCaVariables {
public:
    ScopedCaVariables(const std::string& bundle, const std::string& certFile)
    {
        set("CURL_CA_BUNDLE", bundle);
        set("SSL_CERT_FILE", certFile);
    }
    ~ScopedCaVariables()
    {
        unsetenv("CURL_CA_BUNDLE");
        unsetenv("SSL_CERT_FILE");
    }

private:
    static void set(const char* name, const std::string& value)
    {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
};

} // namespace

// Each variable adds its file to the system's authorities, and both count when both are set: an unrelated CA in
// one does not hide the server's in the other.
TEST_F(Https, EitherCaVariableIsTrustedBesideTheOther)
{
    std::string otherDir = dir->path() + "/other", otherCert, otherKey;
    ASSERT_EQ(mkdir(otherDir.c_str(), 0700), 0);
    ASSERT_TRUE(connectionstest::makeTestCertificate(otherDir, otherCert, otherKey));
    struct Case {
        std::string bundle, certFile;
        bool trusted;
    };
    for (const Case& c : {
             Case { cert, "", true },
             Case { "", cert, true },
             Case { otherCert, cert, true },
             Case { cert, otherCert, true },
             Case { otherCert, otherCert, false },
             Case { "", "", false },
         }) {
        SCOPED_TRACE("CURL_CA_BUNDLE=" + c.bundle + " SSL_CERT_FILE=" + c.certFile);
        ScopedCaVariables variables(c.bundle, c.certFile);
        auto conn = connectionstest::openHttp(server->url("/secure"));
        if (c.trusted) {
            EXPECT_EQ(conn->getResponseCode(), 200) << conn->failureReason();
            EXPECT_EQ(connectionstest::readAll(conn->openInputStream()), "hello over tls");
        } else {
            EXPECT_THROW(conn->getResponseCode(), java::io::IOException);
            EXPECT_NE(conn->failureReason().find("certificate"), std::string::npos) << conn->failureReason();
        }
    }
}

TEST_F(Https, ACaVariableNamingNoFileFailsNamingIt)
{
    ScopedCaVariables variables("", dir->path() + "/no-such.pem");
    auto conn = connectionstest::openHttp(server->url("/secure"));
    EXPECT_THROW(conn->getResponseCode(), java::io::IOException);
    EXPECT_NE(conn->failureReason().find("no-such.pem named by SSL_CERT_FILE"), std::string::npos)
        << conn->failureReason();
}

// A CA file that cannot be read concerns TLS only: plain http goes on without it, while https, and http
// redirected to https, fail with that file's reason.
TEST_F(Https, AnUnreadableCaFileFailsOnlyWhatTlsWouldTrustItFor)
{
    connectionstest::LoopbackHttpServer plain([&](const connectionstest::ReceivedRequest& r) {
        if (r.target == "/to-tls")
            return connectionstest::Reply::full(
                "HTTP/1.1 302 Found", "Location: " + server->url("/secure") + "\r\n", "");
        return connectionstest::Reply::full("HTTP/1.1 200 OK", "", "plain");
    });
    std::string regular = dir->path() + "/regular";
    std::ofstream(regular) << "not a directory";
    struct Case {
        std::string bundle, certFile, named;
    };
    for (const Case& c : {
             Case { "", dir->path() + "/gone.pem", "gone.pem named by SSL_CERT_FILE" },
             Case { regular + "/under-a-file.pem", "", "under-a-file.pem named by CURL_CA_BUNDLE" },
             Case { regular + "/under-a-file.pem", cert, "under-a-file.pem named by CURL_CA_BUNDLE" },
         }) {
        SCOPED_TRACE("CURL_CA_BUNDLE=" + c.bundle + " SSL_CERT_FILE=" + c.certFile);
        ScopedCaVariables variables(c.bundle, c.certFile);
        auto http = connectionstest::openHttp(plain.url("/"));
        EXPECT_EQ(http->getResponseCode(), 200) << http->failureReason();
        EXPECT_EQ(connectionstest::readAll(http->openInputStream()), "plain");
        for (const std::string& url : { server->url("/secure"), plain.url("/to-tls") }) {
            SCOPED_TRACE(url);
            auto conn = connectionstest::openHttp(url);
            EXPECT_THROW(conn->getResponseCode(), java::io::IOException);
            EXPECT_NE(conn->failureReason().find(c.named), std::string::npos) << conn->failureReason();
            EXPECT_NE(conn->failureReason().find("cannot be opened"), std::string::npos) << conn->failureReason();
        }
    }
}

namespace {

struct FetchRun {
    int status = -1;
    std::string out, err;
};

// The fetch tool on url, with the CA variables cleared and then the one given set.
FetchRun runFetch(const std::string& dir, const std::string& url, const std::string& setting)
{
    std::string out = dir + "/fetch.out", err = dir + "/fetch.err";
    std::string command = "env -u CURL_CA_BUNDLE -u SSL_CERT_FILE " + setting
        + " ASAN_OPTIONS=detect_leaks=0 '" PLIMSETT_HTTP_FETCH "' '" + url + "' >'" + out + "' 2>'" + err + "'";
    int raw = std::system(command.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err) };
}

} // namespace

TEST_F(Https, FetchToolSaysWhyAnUntrustedCaFailsAndTrustsOneNamedByEitherVariable)
{
    FetchRun untrusted = runFetch(dir->path(), server->url("/secure"), "");
    EXPECT_EQ(untrusted.status, 1);
    EXPECT_NE(untrusted.err.find("certificate"), std::string::npos) << untrusted.err;

    for (const char* variable : { "CURL_CA_BUNDLE", "SSL_CERT_FILE" }) {
        SCOPED_TRACE(variable);
        FetchRun trusted = runFetch(dir->path(), server->url("/secure"), std::string(variable) + "='" + cert + "'");
        EXPECT_EQ(trusted.status, 0) << trusted.err;
        EXPECT_NE(trusted.out.find("status: 200 OK"), std::string::npos) << trusted.out;
        EXPECT_NE(trusted.out.find("body: 14 bytes"), std::string::npos) << trusted.out;
    }

    // The host name is checked too: the certificate names 127.0.0.1, not localhost.
    std::string byName = server->url("/secure");
    byName.replace(byName.find("127.0.0.1"), 9, "localhost");
    FetchRun wrongName = runFetch(dir->path(), byName, "SSL_CERT_FILE='" + cert + "'");
    EXPECT_EQ(wrongName.status, 1);
    EXPECT_NE(wrongName.err.find("localhost"), std::string::npos) << wrongName.err;
}
