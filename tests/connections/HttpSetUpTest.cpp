// An HTTP connection before its exchange: the address parts, the request method and properties, states.
#include "ConnectionsTestSupport.h"
#include "java/io/IOException.h"
#include "java/lang/NumberFormatException.h"
#include "javax/microedition/io/HttpAddress.h"
#include "javax/microedition/io/HttpOutputStream.h"
#include "javax/microedition/io/HttpRequestText.h"
#include <gtest/gtest.h>

using namespace javax::microedition::io;
using connectionstest::jtext;
using connectionstest::openHttp;
using connectionstest::text;

TEST(HttpSetUp, AddressParts)
{
    struct Case {
        const char* url;
        const char* protocol;
        const char* host;
        int port;
        const char* file;
        const char* query;
        const char* ref;
    } cases[] = {
        { "http://example.org", "http", "example.org", 80, "<null>", "<null>", "<null>" },
        { "https://example.org", "https", "example.org", 443, "<null>", "<null>", "<null>" },
        { "http://user:secret@example.org:8080/x", "http", "example.org", 8080, "x", "<null>", "<null>" },
        { "http://h/a/b/c.cgi;p=1?q=2&r=3#frag", "http", "h", 80, "c.cgi", "q=2&r=3", "frag" },
        { "http://h/a/", "http", "h", 80, "", "<null>", "<null>" },
        { "http://h/", "http", "h", 80, "<null>", "<null>", "<null>" },
        { "http://h/index.html", "http", "h", 80, "index.html", "<null>", "<null>" },
        { "http://h?x=1", "http", "h", 80, "<null>", "x=1", "<null>" },
        { "http://h:81#top", "http", "h", 81, "<null>", "<null>", "top" },
        { "https://h:8443?a=b#c", "https", "h", 8443, "<null>", "a=b", "c" },
    };
    for (const Case& c : cases) {
        HttpAddress a = parseHttpAddress(jtext(c.url));
        EXPECT_EQ(text(a.protocol), c.protocol) << c.url;
        EXPECT_EQ(text(a.host), c.host) << c.url;
        EXPECT_EQ(a.port, c.port) << c.url;
        EXPECT_EQ(text(a.file), c.file) << c.url;
        EXPECT_EQ(text(a.query), c.query) << c.url;
        EXPECT_EQ(text(a.ref), c.ref) << c.url;
    }
}

TEST(HttpSetUp, PortThatIsNotANumberReachesTheCaller)
{
    EXPECT_THROW(Connector::open(jtext("http://h:99999999999/")), java::lang::NumberFormatException);
}

TEST(HttpSetUp, ConnectionAnswersItsAddressInEveryState)
{
    auto c = openHttp("http://user@h:81/dir/f.txt?q#r");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_NEW);
    EXPECT_EQ(text(c->getURL()), "http://user@h:81/dir/f.txt?q#r");
    EXPECT_EQ(text(c->getRequestMethod()), "GET");
    EXPECT_EQ(c->getSecurityInfo(), nullptr);
    c->close();
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CLOSED);
    EXPECT_EQ(text(c->getHost()), "h");
    EXPECT_EQ(c->getPort(), 81);
    EXPECT_EQ(text(c->getFile()), "f.txt");
    EXPECT_EQ(text(c->getQuery()), "q");
    EXPECT_EQ(text(c->getRef()), "r");
}

TEST(HttpSetUp, RequestMethodIsOneOfThreeExactNames)
{
    auto c = openHttp("http://h/");
    EXPECT_THROW(c->setRequestMethod(jtext("get")), java::io::IOException);
    EXPECT_THROW(c->setRequestMethod(jtext("PUT")), java::io::IOException);
    EXPECT_EQ(text(c->getRequestMethod()), "GET");
    c->setRequestMethod(jtext("POST"));
    EXPECT_EQ(text(c->getRequestMethod()), "POST");
    c->setRequestMethod(jtext("HEAD"));
    EXPECT_EQ(text(c->getRequestMethod()), "HEAD");
}

TEST(HttpSetUp, RequestPropertiesReplaceAndRefuseOnceClosed)
{
    auto c = openHttp("http://h/");
    c->setRequestProperty(jtext("X-A"), jtext("1"));
    c->setRequestProperty(jtext("X-A"), jtext("2"));
    EXPECT_EQ(text(c->getRequestProperty(jtext("X-A"))), "2");
    EXPECT_EQ(c->getRequestProperty(jtext("x-a")), nullptr);
    EXPECT_EQ(c->getRequestProperty(jtext("X-B")), nullptr);
    c->close();
    EXPECT_THROW(c->setRequestProperty(jtext("X-A"), jtext("3")), java::io::IOException);
    EXPECT_THROW(c->setRequestMethod(jtext("POST")), java::io::IOException);
    EXPECT_THROW(c->openOutputStream(), java::io::IOException);
    EXPECT_THROW(c->getResponseCode(), java::io::IOException);
    EXPECT_EQ(text(c->getRequestProperty(jtext("X-A"))), "2");
}

TEST(HttpSetUp, BodyBufferDoesNotKeepItsConnectionAlive)
{
    JavaPtr<java::io::OutputStream, true> out;
    {
        auto c = openHttp("http://h/");
        out = c->openOutputStream();
        out->write(65);
    }
    // The connection is gone (a leak would show in the sanitizer build); its buffer no longer points to it.
    EXPECT_EQ(java_cast<HttpOutputStream>(out)->m_connection, nullptr);
    out->flush();
    out->close();
}

TEST(HttpSetUp, ANewerBodyBufferReplacesTheOlder)
{
    auto c = openHttp("http://h/");
    auto first = java_cast<HttpOutputStream>(c->openOutputStream());
    auto second = java_cast<HttpOutputStream>(c->openOutputStream());
    EXPECT_EQ(first->m_connection, nullptr);
    EXPECT_EQ(second->m_connection, c.get());
}

TEST(HttpSetUp, RequestTextsThatWouldBreakTheRequestAreRefused)
{
    struct Case {
        const char* name;
        const char* value;
        const char* expected; // nullptr: refused
    } cases[] = {
        { "X-A", "1", "X-A: 1" },
        { "X-Empty", "", "X-Empty;" },
        { "X-A", "1\r\nX-Injected: 2", nullptr },
        { "X-A", "line\n", nullptr },
        { "X-A\r\nX-B", "1", nullptr },
        { "X A", "1", nullptr },
        { "X:A", "1", nullptr },
        { "", "1", nullptr },
    };
    for (const Case& c : cases) {
        std::optional<std::string> line = requestHeaderText(jtext(c.name), jtext(c.value));
        if (c.expected)
            EXPECT_EQ(line, std::optional<std::string>(c.expected)) << c.name;
        else
            EXPECT_FALSE(line) << c.name << " / " << c.value;
    }
    const unsigned short wide[] = { 'X', 0x263A };
    EXPECT_FALSE(requestHeaderText(jtext("X-A"), new java::lang::String(wide, 2)));
    const unsigned short latin[] = { 'c', 0xE9 };
    EXPECT_EQ(requestHeaderText(jtext("X-A"), new java::lang::String(latin, 2)), std::string("X-A: c\xe9"));
}

TEST(HttpSetUp, AddressBeyondAsciiIsSentAsPercentEncodedUtf8)
{
    const unsigned short url[] = { 'h', 't', 't', 'p', ':', '/', '/', 'h', '/', 0xE9, 0x20AC, 0xD83D, 0xDE00 };
    EXPECT_EQ(requestUrlText(new java::lang::String(url, 13)), std::string("http://h/%C3%A9%E2%82%AC%F0%9F%98%80"));
    const unsigned short broken[] = { 'h', 0xD83D, 'x' };
    EXPECT_FALSE(requestUrlText(new java::lang::String(broken, 3)));
    EXPECT_FALSE(requestUrlText(jtext("http://h/a\r\nb")));
}
