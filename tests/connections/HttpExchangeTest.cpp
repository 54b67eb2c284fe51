// Exchanges against the loopback server: the response, its headers and body, request bodies, failures.
#include "ConnectionsTestSupport.h"
#include "LoopbackHttpServer.h"
#include "java/io/DataOutputStream.h"
#include "java/io/IOException.h"
#include "javax/microedition/io/HttpConnection.h"
#include "javax/microedition/io/HttpInputStream.h"
#include <gtest/gtest.h>

using namespace javax::microedition::io;
using connectionstest::jtext;
using connectionstest::LoopbackHttpServer;
using connectionstest::openHttp;
using connectionstest::readAll;
using connectionstest::ReceivedRequest;
using connectionstest::Reply;
using connectionstest::text;

namespace {
const std::string binaryBody = std::string("a\0b\xff\x80z", 6);

// Over a megabyte, with no run that repeats at a power of two, so a piece stored at the wrong place shows.
std::string largeBody()
{
    std::string body(1234567, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = char((i * 131 + i / 7919) & 0xff);
    return body;
}

Reply route(const ReceivedRequest& r)
{
    if (r.target == "/data")
        return Reply::full("HTTP/1.1 200 OK",
            "Content-Type: application/octet-stream\r\nDate: Sun, 06 Nov 1994 08:49:37 GMT\r\n"
            "Expires: Sunday, 06-Nov-94 08:49:37 GMT\r\nLast-Modified: yesterday\r\nX-Latin: caf\xe9\r\n",
            r.method == "HEAD" ? std::string() : binaryBody);
    if (r.target == "/head" || r.target == "/head-over-cap") {
        // What a GET would receive, stated and not sent; one is longer than a body can be held.
        Reply reply;
        reply.pieces.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: "
            + std::string(r.target == "/head" ? "10" : "3000000000") + "\r\nX-Kind: head\r\n\r\n" });
        return reply;
    }
    if (r.target == "/empty")
        return Reply::full("HTTP/1.1 204 No Content", "X-Kind: empty\r\n", "");
    if (r.target == "/missing")
        return Reply::full("HTTP/1.1 404 Not Found", "", "nothing");
    if (r.target == "/bare")
        return Reply::full("HTTP/1.1 200", "", "");
    if (r.target == "/a")
        return Reply::full("HTTP/1.1 302 Found", "Location: /b\r\nX-Hop: a\r\n", "");
    if (r.target == "/b")
        return Reply::full("HTTP/1.1 301 Moved Permanently", "Location: /c\r\nX-Hop: b\r\n", "");
    if (r.target == "/c")
        return Reply::full("HTTP/1.1 200 OK", "X-Final: yes\r\n", "final");
    if (r.target == "/loop")
        return Reply::full("HTTP/1.1 302 Found", "Location: /loop\r\n", "");
    if (r.target == "/echo")
        return Reply::full("HTTP/1.1 200 OK", "", r.body);
    if (r.target == "/silent")
        return Reply::silent();
    if (r.target == "/large-stated")
        return Reply::full("HTTP/1.1 200 OK", "", largeBody());
    if (r.target == "/large-unstated") {
        Reply reply;
        reply.pieces.push_back({ "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + largeBody() });
        reply.closeAfter = true;
        return reply;
    }
    if (r.target == "/large-understated") {
        // States less than it sends: libcurl keeps only the stated bytes.
        Reply reply;
        reply.pieces.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + largeBody() });
        reply.closeAfter = true;
        return reply;
    }
    if (r.target == "/drip") {
        Reply reply;
        reply.pieces.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n" });
        for (char c : std::string("slow but ok!"))
            reply.pieces.push_back({ std::string(1, c), std::chrono::milliseconds(150) });
        return reply;
    }
    if (r.target == "/short") {
        Reply reply;
        reply.pieces.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this" });
        reply.closeAfter = true;
        return reply;
    }
    return Reply::full("HTTP/1.1 500 Internal Server Error", "", "");
}

class HttpLoopback : public ::testing::Test {
protected:
    LoopbackHttpServer server { &route };
};

} // namespace

TEST_F(HttpLoopback, GetGivesStatusHeadersAndBodyBytes)
{
    auto c = openHttp(server.url("/data"));
    EXPECT_EQ(c->getResponseCode(), HttpConnection::HTTP_OK);
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CONNECTED);
    EXPECT_EQ(text(c->getResponseMessage()), "OK");
    EXPECT_EQ(c->getLength(), 6);
    EXPECT_EQ(text(c->getType()), "application/octet-stream");
    EXPECT_EQ(text(c->getHeaderField(jtext("CONTENT-TYPE"))), "application/octet-stream");
    EXPECT_EQ(c->getEncoding(), nullptr);
    EXPECT_EQ(c->getDate(), 784111777000LL);
    EXPECT_EQ(c->getExpiration(), 784111777000LL);
    EXPECT_EQ(c->getLastModified(), 0);
    EXPECT_EQ(text(c->getHeaderField(jtext("X-Latin"))), "caf\xe9");
    EXPECT_EQ(text(c->getHeaderFieldKey(0)), "Content-Type");
    EXPECT_EQ(c->getHeaderField(-1), nullptr);
    EXPECT_EQ(c->getHeaderFieldKey(6), nullptr);
    EXPECT_EQ(text(c->getHeaderFieldKey(5)), "Content-Length");

    JavaPtr<java::io::InputStream, true> in = c->openInputStream();
    EXPECT_EQ(in, c->openInputStream());
    EXPECT_EQ(in->available(), 6);
    EXPECT_EQ(readAll(in), binaryBody);
    EXPECT_EQ(readAll(c->openInputStream()), "");
    in->reset();
    EXPECT_EQ(readAll(c->openDataInputStream()), binaryBody);

    std::vector<ReceivedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].header("Accept-Encoding"), nullptr);
    EXPECT_EQ(seen[0].header("Content-Type"), nullptr);
}

// The body's storage is taken from the stated length or grown as the bytes come; either way the byte array
// holds exactly the bytes received.
TEST_F(HttpLoopback, LargeBodiesArriveWholeWithOrWithoutAStatedLength)
{
    const std::string large = largeBody();
    for (const auto& [path, expected] : std::initializer_list<std::pair<std::string, std::string>> {
             { "/large-stated", large },
             { "/large-unstated", large },
             { "/large-understated", large.substr(0, 1000) },
         }) {
        SCOPED_TRACE(path);
        auto c = openHttp(server.url(path));
        ASSERT_EQ(c->getResponseCode(), 200) << c->failureReason();
        JavaPtr<HttpInputStream, true> body = java_cast<HttpInputStream>(c->openInputStream());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->available(), int(expected.size()));
        EXPECT_EQ(body->buf->length, int(expected.size()));
        EXPECT_TRUE(readAll(body) == expected);
    }
}

// A HEAD's reply states a length and sends no body, so no body cap applies to it. getLength reads the field
// as an int, and gives its default for a length beyond one.
TEST_F(HttpLoopback, BodylessResponsesKeepTheirHeaders)
{
    struct Case {
        const char* path;
        const char* stated;
        long long length;
    };
    for (const Case& c : { Case { "/head", "10", 10 }, Case { "/head-over-cap", "3000000000", -1 } }) {
        SCOPED_TRACE(c.path);
        auto head = openHttp(server.url(c.path));
        head->setRequestMethod(HttpConnection::HEAD);
        EXPECT_EQ(head->getResponseCode(), 200) << head->failureReason();
        EXPECT_EQ(text(head->getHeaderField(jtext("x-kind"))), "head");
        EXPECT_EQ(text(head->getHeaderField(jtext("content-length"))), c.stated);
        EXPECT_EQ(head->getLength(), c.length);
        EXPECT_EQ(head->openInputStream()->read(), -1);
    }

    auto empty = openHttp(server.url("/empty"));
    EXPECT_EQ(empty->getResponseCode(), HttpConnection::HTTP_NO_CONTENT);
    EXPECT_EQ(text(empty->getHeaderField(jtext("X-Kind"))), "empty");
    EXPECT_EQ(empty->openInputStream()->available(), 0);
    EXPECT_EQ(server.requests()[0].method, "HEAD");
}

TEST_F(HttpLoopback, ErrorStatusIsAnAnswerNotAFailure)
{
    auto c = openHttp(server.url("/missing"));
    EXPECT_EQ(c->getResponseCode(), HttpConnection::HTTP_NOT_FOUND);
    EXPECT_EQ(text(c->getResponseMessage()), "Not Found");
    EXPECT_EQ(readAll(c->openInputStream()), "nothing");

    auto bare = openHttp(server.url("/bare"));
    EXPECT_EQ(bare->getResponseCode(), 200);
    EXPECT_EQ(text(bare->getResponseMessage()), "200");
}

TEST_F(HttpLoopback, RedirectChainStoresOnlyTheFinalResponse)
{
    auto c = openHttp(server.url("/a"));
    EXPECT_EQ(c->getResponseCode(), 200);
    EXPECT_EQ(text(c->getHeaderField(jtext("X-Final"))), "yes");
    EXPECT_EQ(c->getHeaderField(jtext("X-Hop")), nullptr);
    EXPECT_EQ(c->getHeaderField(jtext("Location")), nullptr);
    EXPECT_EQ(text(c->getHeaderFieldKey(0)), "X-Final");
    EXPECT_EQ(readAll(c->openInputStream()), "final");
    EXPECT_EQ(server.requests().size(), 3u);

    auto loop = openHttp(server.url("/loop"));
    EXPECT_THROW(loop->getResponseCode(), java::io::IOException);
}

TEST_F(HttpLoopback, PostBodyArrivesExactlyWithoutAnUnaskedContentType)
{
    auto c = openHttp(server.url("/echo"));
    c->setRequestMethod(HttpConnection::POST);
    c->setRequestProperty(jtext("X-One"), jtext("1"));
    c->setRequestProperty(jtext("X-Two"), jtext("2"));
    c->setRequestProperty(jtext("X-Three"), jtext(""));
    c->setRequestProperty(jtext("Content-Length"), jtext("999"));
    JavaPtr<java::io::DataOutputStream, true> out = c->openDataOutputStream();
    for (char b : binaryBody)
        out->writeByte(b);
    out->flush();
    out->writeInt(0x01020304);
    out->close();
    EXPECT_EQ(c->getResponseCode(), 200);
    std::string expected = binaryBody + std::string("\x01\x02\x03\x04", 4);
    EXPECT_EQ(readAll(c->openInputStream()), expected);

    ReceivedRequest r = server.requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(r.header("Content-Type"), nullptr);
    EXPECT_EQ(r.header("Expect"), nullptr);
    ASSERT_NE(r.header("Content-Length"), nullptr);
    EXPECT_EQ(*r.header("Content-Length"), std::to_string(expected.size()));
    EXPECT_EQ(*r.header("X-One"), "1");
    EXPECT_EQ(*r.header("X-Two"), "2");
    ASSERT_NE(r.header("X-Three"), nullptr);
    EXPECT_EQ(*r.header("X-Three"), "");

    // After the exchange the request side is closed to changes.
    EXPECT_THROW(c->setRequestProperty(jtext("X-Late"), jtext("1")), java::io::IOException);
    EXPECT_THROW(c->setRequestMethod(HttpConnection::GET), java::io::IOException);
    EXPECT_THROW(c->openOutputStream(), java::io::IOException);
}

TEST_F(HttpLoopback, ContentTypeIsSentWhenSetAndOnlyTheLastBufferCounts)
{
    auto c = openHttp(server.url("/echo"));
    c->setRequestMethod(HttpConnection::POST);
    c->setRequestProperty(jtext("Content-Type"), jtext("text/plain"));
    c->openOutputStream()->write(jtext("discarded")->getBytes());
    c->openOutputStream()->write(jtext("kept")->getBytes());
    EXPECT_EQ(c->getResponseCode(), 200);
    ReceivedRequest r = server.requests().at(0);
    EXPECT_EQ(r.body, "kept");
    ASSERT_NE(r.header("Content-Type"), nullptr);
    EXPECT_EQ(*r.header("Content-Type"), "text/plain");
}

TEST_F(HttpLoopback, GetSendsTheBodyBufferOnlyWhenOneHoldsBytes)
{
    auto plain = openHttp(server.url("/echo"));
    plain->openOutputStream(); // opened but empty: still no body
    EXPECT_EQ(plain->getResponseCode(), 200);
    auto withBody = openHttp(server.url("/echo"));
    withBody->openOutputStream()->write(jtext("q=1")->getBytes());
    EXPECT_EQ(readAll(withBody->openInputStream()), "q=1");

    std::vector<ReceivedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].header("Content-Length"), nullptr);
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[1].body, "q=1");
}

TEST_F(HttpLoopback, HeaderInjectionRefusesTheExchange)
{
    auto c = openHttp(server.url("/echo"));
    c->setRequestProperty(jtext("X-A"), jtext("1\r\nX-Injected: yes"));
    EXPECT_THROW(c->getResponseCode(), java::io::IOException);
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CLOSED);
    EXPECT_EQ(server.connectionsAccepted(), 0);
}

TEST_F(HttpLoopback, AddressBeyondAsciiReachesTheServerPercentEncoded)
{
    std::string url = server.url("/caf");
    std::vector<unsigned short> units(url.begin(), url.end());
    units.push_back(0xE9);
    auto c = java_cast<HttpConnectionImpl>(
        Connector::open(new java::lang::String(units.data(), static_cast<int>(units.size()))));
    EXPECT_EQ(c->getResponseCode(), 500);
    EXPECT_EQ(server.requests().at(0).target, "/caf%C3%A9");
}

TEST_F(HttpLoopback, FailedExchangeClosesAndEveryLaterCallThrows)
{
    connectionstest::ScopedSilenceLimit limit(300);
    auto c = openHttp(server.url("/silent"));
    EXPECT_THROW(c->getResponseCode(), java::io::IOException);
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CLOSED);
    EXPECT_THROW(c->getHeaderField(0), java::io::IOException);
    EXPECT_THROW(c->openInputStream(), java::io::IOException);
    EXPECT_EQ(server.connectionsAccepted(), 1);

    auto truncated = openHttp(server.url("/short"));
    EXPECT_THROW(truncated->getResponseCode(), java::io::IOException);

    // Nothing listens on the port of a stopped server.
    std::string gone;
    {
        LoopbackHttpServer other(&route);
        gone = other.url("/");
    }
    EXPECT_THROW(openHttp(gone)->getLength(), java::io::IOException);
}

TEST_F(HttpLoopback, SlowDripWithinTheSilenceLimitSurvives)
{
    connectionstest::ScopedSilenceLimit limit(1500);
    auto c = openHttp(server.url("/drip"));
    EXPECT_EQ(c->getResponseCode(), 200);
    EXPECT_EQ(readAll(c->openInputStream()), "slow but ok!");
}

TEST_F(HttpLoopback, BodyStreamReadsAsEndedAfterClose)
{
    auto c = openHttp(server.url("/data"));
    JavaPtr<java::io::InputStream, true> in = c->openInputStream();
    EXPECT_EQ(in->read(), 'a');
    c->close();
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->available(), 0);
    JavaPtr<JArray<signed char>, true> b = new JArray<signed char>(4);
    EXPECT_EQ(in->read(b, 0, 4), -1);
    c->close();
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CLOSED);
}
