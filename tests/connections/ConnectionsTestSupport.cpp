/*
 * Helpers for the connection tests turn Java strings into std::string, open an address as an
 * HttpConnectionImpl and drain a stream. A global test environment clears every proxy variable,
 * sets no_proxy to "*" and runs HttpConnection's static setup before any test, with its teardown
 * after the last.
 */
#include "ConnectionsTestSupport.h"

#include "javax/microedition/io/HttpConnection.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace connectionstest {

std::string text(const JavaPtr<java::lang::String, true>& s)
{
    if (!s)
        return "<null>";
    std::string out;
    // Each char is cut to its low byte, so characters above 255 do not come through intact.
    for (int i = 0; i < s->length(); ++i)
        out += static_cast<char>(s->charAt(i));
    return out;
}

JavaPtr<javax::microedition::io::HttpConnectionImpl, true> openHttp(const std::string& url)
{
    return java_cast<javax::microedition::io::HttpConnectionImpl>(javax::microedition::io::Connector::open(jtext(url)));
}

std::string readAll(const JavaPtr<java::io::InputStream, true>& in)
{
    std::string out;
    // read gives each byte as 0 to 255 and -1 only at the end of the stream.
    for (int b; (b = in->read()) != -1;)
        out += static_cast<char>(b);
    return out;
}

namespace {
    // The tests reach only 127.0.0.1 and must never go through a proxy configured on the machine.
    class ConnectionsEnvironment : public ::testing::Environment {
    public:
        void SetUp() override
        {
            // Both the lower-case and the upper-case forms are cleared, since tools read either.
            for (const char* name :
                { "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy" })
                unsetenv(name);
            setenv("no_proxy", "*", 1);
            javax::microedition::io::HttpConnection::HttpConnection_staticInit();
        }
        void TearDown() override { javax::microedition::io::HttpConnection::HttpConnection_staticDestroy(); }
    };

    // The environment is registered during static initialisation, so it is in place before any
    // test runs; googletest takes ownership of it.
    [[maybe_unused]] ::testing::Environment* const environment
        = ::testing::AddGlobalTestEnvironment(new ConnectionsEnvironment);
}

} // namespace connectionstest
