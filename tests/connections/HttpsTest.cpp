// HTTPS with a certificate made for the test: trusted through the test CA setting, refused without it.
#include "ConnectionsTestSupport.h"
#include "TempDir.h"
#include "TlsTestServer.h"
#include "java/io/IOException.h"
#include <gtest/gtest.h>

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
