// Exchanges that fail: each raises IOException and keeps a reason a person can act on. A reply cut inside its
// header is a failure, not a complete empty 200.
#include "ConnectionsTestSupport.h"
#include "LoopbackHttpServer.h"
#include "java/io/IOException.h"
#include <gtest/gtest.h>

using namespace javax::microedition::io;
using connectionstest::LoopbackHttpServer;
using connectionstest::openHttp;
using connectionstest::ReceivedRequest;
using connectionstest::Reply;

namespace {

Reply cutAfter(const std::string& bytes)
{
    Reply reply;
    reply.pieces.push_back({ bytes });
    reply.closeAfter = true;
    return reply;
}

Reply failingRoute(const ReceivedRequest& r)
{
    if (r.target == "/cut-in-field")
        return cutAfter("HTTP/1.1 200 OK\r\nContent-Type: te");
    if (r.target == "/cut-after-field")
        return cutAfter("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n");
    if (r.target == "/cut-after-status")
        return cutAfter("HTTP/1.1 200 OK\r\n");
    if (r.target == "/cut-after-interim")
        return cutAfter("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n");
    if (r.target == "/huge-header")
        return Reply::full("HTTP/1.1 200 OK", "X-Big: " + std::string(300 * 1024, 'a') + "\r\n", "");
    if (r.target == "/loop")
        return Reply::full("HTTP/1.1 302 Found", "Location: /loop\r\n", "");
    if (r.target == "/silent")
        return Reply::silent();
    if (r.target == "/short")
        return cutAfter("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
    if (r.target == "/over-cap") {
        // A few body bytes, then silence: only a refusal on the stated length ends this before the silence limit.
        Reply reply;
        reply.pieces.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 3000000000\r\n\r\nfirst bytes" });
        reply.holdSilent = true;
        return reply;
    }
    if (r.target == "/complete")
        return cutAfter("HTTP/1.1 200 OK\r\nX-Kind: closes\r\n\r\nall of it");
    return Reply::full("HTTP/1.1 500 Internal Server Error", "", "");
}

class HttpLoopbackFailures : public ::testing::Test {
protected:
    LoopbackHttpServer server { &failingRoute };
};

} // namespace

TEST_F(HttpLoopbackFailures, EachFailureThrowsAndSaysWhy)
{
    connectionstest::ScopedSilenceLimit limit(400);
    std::string refused;
    {
        LoopbackHttpServer gone(&failingRoute);
        refused = gone.url("/");
    }
    struct Case {
        std::string url;
        const char* reason; // part of the reason, as libcurl or the exchange words it
    };
    for (const Case& c : {
             Case { server.url("/cut-in-field"), "inside its header" },
             Case { server.url("/cut-after-field"), "inside its header" },
             Case { server.url("/cut-after-status"), "inside its header" },
             Case { server.url("/cut-after-interim"), "inside its header" },
             Case { server.url("/huge-header"), "header is too large" },
             Case { server.url("/loop"), "redirect" },
             Case { server.url("/silent"), "no byte moved for 400 ms" },
             Case { server.url("/short"), "partial" },
             Case { server.url("/over-cap"), "states a body of 3000000000 bytes, over the 2147483632 bytes" },
             Case { refused, "connect" },
         }) {
        SCOPED_TRACE(c.url);
        auto conn = openHttp(c.url);
        EXPECT_THROW(conn->getResponseCode(), java::io::IOException);
        EXPECT_EQ(conn->m_state, HttpConnectionImpl::STATE_CLOSED);
        EXPECT_NE(conn->failureReason().find(c.reason), std::string::npos) << conn->failureReason();
    }
}

TEST_F(HttpLoopbackFailures, AReplyEndedByCloseAfterItsHeaderIsWhole)
{
    auto conn = openHttp(server.url("/complete"));
    EXPECT_EQ(conn->getResponseCode(), 200);
    EXPECT_EQ(connectionstest::text(conn->getHeaderField(connectionstest::jtext("X-Kind"))), "closes");
    EXPECT_EQ(connectionstest::readAll(conn->openInputStream()), "all of it");
    EXPECT_EQ(conn->failureReason(), "");
}
