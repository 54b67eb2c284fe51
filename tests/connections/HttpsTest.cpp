// HTTPS with a certificate made for the test: trusted through the test CA setting, refused without it.
#include "ConnectionsTestSupport.h"
#include "LoopbackHttpServer.h"
#include "TempDir.h"
#include "TlsTestServer.h"
#include "java/io/IOException.h"
#include "javax/microedition/io/CaFiles.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A plain http server beside the TLS one: "/to-tls" is redirected to the TLS server's "/secure", anything else
// answers "plain".
std::unique_ptr<connectionstest::LoopbackHttpServer> plainServerBeside(const connectionstest::TlsTestServer& tls)
{
    return std::make_unique<connectionstest::LoopbackHttpServer>([&tls](const connectionstest::ReceivedRequest& r) {
        if (r.target == "/to-tls")
            return connectionstest::Reply::full("HTTP/1.1 302 Found", "Location: " + tls.url("/secure") + "\r\n", "");
        return connectionstest::Reply::full("HTTP/1.1 200 OK", "", "plain");
    });
}

} // namespace

// Each variable adds its file to the system's authorities, and both count when both are set: an unrelated CA in
// one does not hide the server's in the other.
TEST_F(Https, EitherCaVariableIsTrustedBesideTheOther)
{
    auto plain = plainServerBeside(*server);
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
        // Straight to https, and through an http address redirected there.
        for (const std::string& url : { server->url("/secure"), plain->url("/to-tls") }) {
            SCOPED_TRACE(url);
            auto conn = connectionstest::openHttp(url);
            if (c.trusted) {
                EXPECT_EQ(conn->getResponseCode(), 200) << conn->failureReason();
                EXPECT_EQ(connectionstest::readAll(conn->openInputStream()), "hello over tls");
            } else {
                EXPECT_THROW(conn->getResponseCode(), java::io::IOException);
                EXPECT_NE(conn->failureReason().find("certificate"), std::string::npos) << conn->failureReason();
            }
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

// A CA file that cannot be had, whatever the reason, concerns TLS only: plain http goes on without it, while
// https, and http redirected to https, fail with that file's reason. Each file named is read whole, and one file
// that serves does not hide another that does not.
TEST_F(Https, AnUnreadableCaFileFailsOnlyWhatTlsWouldTrustItFor)
{
    auto plain = plainServerBeside(*server);
    std::string regular = dir->path() + "/regular";
    std::ofstream(regular) << "not a directory";
    // One byte more than any file of certificates may hold, without writing it.
    std::string huge = dir->path() + "/huge.pem";
    std::ofstream(huge).close();
    ASSERT_EQ(truncate(huge.c_str(), off_t(MAX_CA_FILE_BYTES) + 1), 0);
    struct Case {
        std::string bundle, certFile, named, why;
    };
    for (const Case& c : {
             Case { "", dir->path() + "/gone.pem", "gone.pem named by SSL_CERT_FILE", "cannot be opened" },
             Case { regular + "/under-a-file.pem", "", "under-a-file.pem named by CURL_CA_BUNDLE", "cannot be opened" },
             Case {
                 regular + "/under-a-file.pem", cert, "under-a-file.pem named by CURL_CA_BUNDLE", "cannot be opened" },
             Case { huge, "", "huge.pem named by CURL_CA_BUNDLE", "holds more than 4 MiB" },
             Case { "", regular, "regular named by SSL_CERT_FILE", "is not a file of PEM certificates" },
             Case { cert, dir->path(), dir->path() + " named by SSL_CERT_FILE", "is a directory" },
         }) {
        SCOPED_TRACE("CURL_CA_BUNDLE=" + c.bundle + " SSL_CERT_FILE=" + c.certFile);
        ScopedCaVariables variables(c.bundle, c.certFile);
        auto http = connectionstest::openHttp(plain->url("/"));
        EXPECT_EQ(http->getResponseCode(), 200) << http->failureReason();
        EXPECT_EQ(connectionstest::readAll(http->openInputStream()), "plain");
        for (const std::string& url : { server->url("/secure"), plain->url("/to-tls") }) {
            SCOPED_TRACE(url);
            auto conn = connectionstest::openHttp(url);
            EXPECT_THROW(conn->getResponseCode(), java::io::IOException);
            EXPECT_NE(conn->failureReason().find(c.named + " " + c.why), std::string::npos) << conn->failureReason();
        }
    }
}

namespace {

struct FetchRun {
    int status = -1;
    std::string out, err;
};

// The fetch tool on url, with the CA variables cleared and then the one given set; through `as` (a command
// that runs it as another user) where one is given. A run that has not ended after a minute is ended.
FetchRun runFetch(
    const std::string& dir, const std::string& url, const std::string& setting, const std::string& as = "")
{
    std::string out = dir + "/fetch.out", err = dir + "/fetch.err";
    std::string command = "env -u CURL_CA_BUNDLE -u SSL_CERT_FILE " + setting
        + " ASAN_OPTIONS=detect_leaks=0 timeout 60 " + as + " '" PLIMSETT_HTTP_FETCH "' '" + url + "' >'" + out
        + "' 2>'" + err + "'";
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

// Either CA variable naming what is no file of certificates: a directory, a device that never ends, a FIFO with
// no writer, a missing file, or one its user may not read. Plain http goes on; https, straight or through a
// redirect, fails with one line naming the file and the variable, never an abort or a wait.
TEST_F(Https, FetchToolGoesOnOverPlainHttpWhateverACaVariableNames)
{
    auto plain = plainServerBeside(*server);
    // Reachable by every user, so that only the unreadable file's own mode refuses another.
    testsupport::TempDir files("plimsett-ca-files-");
    chmod(files.path().c_str(), 0755);
    const std::string fifo = files.file("ca.fifo"), unreadable = files.file("unreadable.pem");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::ofstream(unreadable) << "-----BEGIN CERTIFICATE-----\n";
    chmod(unreadable.c_str(), 0);
    // Root reads any file: the unreadable one is tried as nobody.
    std::string asOther;
    if (geteuid() == 0)
        asOther = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups --";
    struct Kind {
        std::string path, why;
        bool asOther;
    };
    const Kind kinds[] = {
        { files.path(), "is a directory, not a file of certificates", false },
        { "/dev/zero", "is a character device, not a file of certificates", false },
        { fifo, "is a FIFO, not a file of certificates", false },
        { files.file("missing.pem"), "cannot be opened: No such file or directory", false },
        { unreadable, "cannot be opened: Permission denied", true },
    };
    for (const char* variable : { "CURL_CA_BUNDLE", "SSL_CERT_FILE" }) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(variable) + "=" + k.path);
            const std::string setting = std::string(variable) + "='" + k.path + "'";
            const std::string as = k.asOther ? asOther : "";
            FetchRun http = runFetch(dir->path(), plain->url("/"), setting, as);
            EXPECT_EQ(http.status, 0) << http.err;
            EXPECT_NE(http.out.find("status: 200 OK"), std::string::npos) << http.out;
            for (const std::string& url : { server->url("/secure"), plain->url("/to-tls") }) {
                FetchRun tls = runFetch(dir->path(), url, setting, as);
                EXPECT_EQ(tls.status, 1) << tls.err;
                EXPECT_EQ(tls.err,
                    "plimsett-http-fetch: the exchange with " + url + " failed: the CA file " + k.path + " named by "
                        + variable + " " + k.why + "\n");
            }
        }
    }
}
