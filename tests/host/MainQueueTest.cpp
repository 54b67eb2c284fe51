/*
 * Exercises MainQueue, where the thread that creates the queue counts as main. runOnMain runs at
 * once on that thread, but from another thread it blocks until runPending executes the work.
 * postToMain queues work first in, first out. end releases any blocked caller and makes every
 * later request return false.
 */
#include "loop/MainQueue.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using host::MainQueue;

TEST(MainQueue, RunOnMainRunsInlineOnTheMainThread)
{
    MainQueue queue;
    bool ran = false;
    EXPECT_TRUE(queue.isMainThread());
    EXPECT_TRUE(queue.runOnMain([&] { ran = queue.isMainThread(); }));
    EXPECT_TRUE(ran);
    // No items are pending, because the inline call queued nothing.
    EXPECT_EQ(queue.runPending(), 0);
}

TEST(MainQueue, PostedWorkRunsOnTheMainThreadInOrder)
{
    MainQueue queue;
    std::vector<int> order;
    std::thread poster([&] {
        EXPECT_FALSE(queue.isMainThread());
        queue.postToMain([&] { order.push_back(1); });
        queue.postToMain([&] { order.push_back(2); });
    });
    poster.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.runPending(), 2);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

TEST(MainQueue, RunOnMainFromAnotherThreadWaitsForTheMainThread)
{
    MainQueue queue;
    std::atomic<bool> returned { false };
    bool ranOnMain = false;
    std::thread caller([&] {
        EXPECT_TRUE(queue.runOnMain([&] { ranOnMain = queue.isMainThread(); }));
        returned = true;
    });
    while (!returned) {
        // The timeout makes the loop recheck returned even when no work arrives.
        queue.waitForWork(std::chrono::milliseconds(10));
        queue.runPending();
    }
    caller.join();
    EXPECT_TRUE(ranOnMain);
}

TEST(MainQueue, AfterTheEndNothingRunsAndNobodyWaits)
{
    MainQueue queue;
    bool ran = false;
    std::thread blocked([&] { EXPECT_FALSE(queue.runOnMain([&] { ran = true; })); });
    // Once the caller's work is queued, end the loop without running it: the caller must come back.
    ASSERT_TRUE(hosttest::eventually([&] { return queue.pendingCount() == 1; }));
    queue.end();
    blocked.join();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(queue.postToMain([&] { ran = true; }));
    EXPECT_FALSE(queue.runOnMain([&] { ran = true; }));
    // Called from another thread after end, runOnMain must also return false at once, or the join
    // would hang.
    std::thread late([&] { EXPECT_FALSE(queue.runOnMain([&] { ran = true; })); });
    late.join();
    EXPECT_EQ(queue.runPending(), 0);
    EXPECT_FALSE(ran);
}
