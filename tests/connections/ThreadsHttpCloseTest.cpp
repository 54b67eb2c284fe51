// close() from another thread while an exchange waits on a silent server.
#include "ConnectionsTestSupport.h"
#include "Eventually.h"
#include "LoopbackHttpServer.h"
#include "java/io/IOException.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace javax::microedition::io;
using connectionstest::LoopbackHttpServer;
using connectionstest::Reply;

TEST(ThreadsHttpClose, CloseFromAnotherThreadEndsTheWait)
{
    // A silence limit far beyond the test's patience: only close() can end this wait.
    connectionstest::ScopedSilenceLimit limit(600000);
    LoopbackHttpServer server([](const connectionstest::ReceivedRequest&) { return Reply::silent(); });
    auto c = connectionstest::openHttp(server.url("/silent"));

    // Set by the caller thread and read after join: 1 for an IOException, 2 for an answer.
    std::atomic<int> outcome { 0 }; // 1: IOException, 2: an answer
    std::thread caller([&] {
        try {
            c->getResponseCode();
            outcome = 2;
        } catch (java::io::IOException&) {
            outcome = 1;
        }
    });
    // Waits until the server has recorded the request, so close() lands while getResponseCode
    // waits for the silent reply, not before sending.
    ASSERT_TRUE(testsupport::eventually([&] { return server.requests().size() == 1; }));
    c->close();
    caller.join();
    EXPECT_EQ(outcome.load(), 1);
    // The connection stays closed, and later calls throw at once.
    EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CLOSED);
    EXPECT_THROW(c->getResponseCode(), java::io::IOException);
}

TEST(ThreadsHttpClose, CloseBeforeTheExchangeStartsWins)
{
    LoopbackHttpServer server(
        [](const connectionstest::ReceivedRequest&) { return Reply::full("HTTP/1.1 200 OK", "", "x"); });
    // Twenty rounds vary which thread runs first; either an answer or an IOException is accepted,
    // and only the final closed state is checked.
    for (int round = 0; round < 20; ++round) {
        auto c = connectionstest::openHttp(server.url("/"));
        std::thread closer([&] { c->close(); });
        try {
            c->getResponseCode();
        } catch (java::io::IOException&) {
        }
        closer.join();
        EXPECT_EQ(c->m_state, HttpConnectionImpl::STATE_CLOSED);
    }
}
