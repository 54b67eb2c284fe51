// Cooperative user threads: the scheduler is stepped by the test's own thread (the carrier is paused), so the
// order in which user threads run is exact.
#include "ThreadTestSupport.h"
#include "UserThreadCarrier.h"
#include "java/lang/LockObject.h"
#include "java/lang/RuntimeCondition.h"
#include "java/lang/ThreadImp.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace java::lang;
using threadtest::startThread;

namespace {

// The pause member is built before SetUp and destroyed after TearDown, so the carrier drives
// nothing while the test steps the scheduler.
class ThreadsCooperative : public testing::Test {
protected:
    void SetUp() override
    {
        Thread::tidyUpNormal();
        ASSERT_EQ(Thread::activeCount(), 0) << "an earlier test left a thread alive or referenced";
    }
    // Clears the quitting query so later tests do not see a quitting program.
    void TearDown() override { ThreadImp::setQuittingQuery(nullptr); }

    // Steps the scheduler until no started thread is left; the step results, in order.
    std::vector<long long> runOut()
    {
        std::vector<long long> steps;
        // The cap of 1000 steps makes a scheduler that never returns -1 or -2 fail the test
        // instead of hanging it.
        for (int i = 0; i < 1000; ++i) {
            long long step = ThreadImp::iterateThreads();
            steps.push_back(step);
            if (step == -1 || step == -2)
                break;
        }
        return steps;
    }

    usertest::Carrier::Pause pause;
    std::vector<std::string> log;
};

// Given to setQuittingQuery, it makes the scheduler treat the program as quitting.
bool quittingNow() { return true; }

} // namespace

TEST_F(ThreadsCooperative, UserThreadsRunOnTheCarrierOneAtATimeInTurn)
{
    // User threads run on whichever operating-system thread calls iterateThreads, which here is
    // the test's own thread.
    std::thread::id carrier = std::this_thread::get_id();
    JavaPtr<Thread> a;
    a = startThread([&] {
        // The body reads a only when it first runs, inside runOut, and by then the assignment has
        // completed.
        log.push_back(Thread::currentThread() == a ? "A1 as itself" : "A1 as someone else");
        EXPECT_EQ(std::this_thread::get_id(), carrier);
        Thread::yield();
        log.push_back("A2");
    });
    JavaPtr<Thread> b = startThread([&] {
        log.push_back("B1");
        Thread::yield();
        log.push_back("B2");
    });
    EXPECT_FALSE(Thread::currentThread()) << "the carrier itself is no runtime thread";
    EXPECT_TRUE(a->isAlive());
    EXPECT_EQ(runOut().back(), -1);
    // Each yield passes control to the next thread in turn, giving A1, B1, A2, B2.
    EXPECT_EQ(log, (std::vector<std::string> { "A1 as itself", "B1", "A2", "B2" }));
    EXPECT_FALSE(a->isAlive());
    EXPECT_FALSE(b->isAlive());
}

TEST_F(ThreadsCooperative, ASchedulerWithNothingToRunReportsTheWakeUpInsteadOfSpinning)
{
    JavaPtr<Object> o = jnew<Object>();
    JavaPtr<Thread> waiter = startThread([&] {
        JavaPtr<LockObject> block = o->startSync();
        o->wait();
        log.push_back("woken");
    });
    // With only a waiter left, the step reports noWakeUp rather than a delay.
    EXPECT_EQ(ThreadImp::iterateThreads(), ThreadImp::noWakeUp) << "only a notification can wake the waiter";

    JavaPtr<Thread> sleeper = startThread([&] {
        Thread::sleep(60000);
        log.push_back("slept");
    });
    // With a sleeper present, the step is a delay in milliseconds until the earliest wake-up, so
    // it is at most 60000.
    long long step = ThreadImp::iterateThreads();
    EXPECT_GT(step, 0);
    EXPECT_LE(step, 60000);
    long long again = ThreadImp::iterateThreads();
    EXPECT_GT(again, 0) << "the sleeper is not run again before its time";
    EXPECT_TRUE(log.empty());

    // A notification from an operating-system thread makes the waiter runnable.
    {
        // notify needs the monitor held; block releases it at the end of the scope.
        JavaPtr<LockObject> block = o->startSync();
        o->notify();
    }
    // The step stays positive because the sleeper is still sleeping.
    EXPECT_GT(ThreadImp::iterateThreads(), 0) << "the waiter ran to its end; the sleeper still sleeps";
    EXPECT_EQ(log, (std::vector<std::string> { "woken" }));
    EXPECT_FALSE(waiter->isAlive());

    // While quitting, sleepers run at once.
    ThreadImp::setQuittingQuery(&quittingNow);
    // While quitting, the sleeper runs at once, so the run reaches -1.
    EXPECT_EQ(runOut().back(), -1);
    EXPECT_EQ(log.back(), "slept");
}

TEST_F(ThreadsCooperative, MonitorsKeepOtherUserThreadsOutAndServeThemInTurn)
{
    JavaPtr<Object> o = jnew<Object>();
    auto enter = [&](const std::string& name, int yields) {
        // name and yields are copied because the body runs later, inside runOut, after enter has
        // returned.
        return startThread([&, name, yields] {
            JavaPtr<LockObject> block = o->startSync();
            log.push_back(name + " in");
            for (int i = 0; i < yields; ++i)
                Thread::yield();
            log.push_back(name + " out");
        });
    };
    JavaPtr<Thread> a = enter("A", 3);
    JavaPtr<Thread> b = enter("B", 1);
    JavaPtr<Thread> c = enter("C", 0);
    EXPECT_EQ(runOut().back(), -1);
    // A holds the monitor through all three of its yields, so B and C wait, and they are let in in
    // the order they started.
    EXPECT_EQ(log, (std::vector<std::string> { "A in", "A out", "B in", "B out", "C in", "C out" }));
    EXPECT_EQ(o->monitorOwner.load(), nullptr);
}

TEST_F(ThreadsCooperative, WaitNotifyAndJoinAmongUserThreads)
{
    JavaPtr<Object> o = jnew<Object>();
    bool ready = false;
    JavaPtr<Thread> waiter = startThread([&] {
        JavaPtr<LockObject> block = o->startSync();
        // The loop re-checks ready, so a wake-up that comes before notifyAll makes the waiter wait
        // again.
        while (!ready)
            o->wait();
        log.push_back("waiter notified");
    });
    JavaPtr<Thread> joiner = startThread([&] {
        waiter->join();
        log.push_back("joined");
    });
    // Nobody notifies this one: its wait ends by its time limit alone.
    JavaPtr<Object> unnotified = jnew<Object>();
    bool timedOut = false;
    JavaPtr<Thread> timed = startThread([&] {
        JavaPtr<LockObject> block = unnotified->startSync();
        unnotified->wait(1);
        timedOut = true;
    });
    JavaPtr<Thread> notifier = startThread([&] {
        Thread::yield();
        JavaPtr<LockObject> block = o->startSync();
        ready = true;
        o->notifyAll();
        log.push_back("notified all");
    });
    // The timed wait's deadline lies in real time, so the carrier sleeps until it.
    for (int i = 0; i < 1000; ++i) {
        long long step = ThreadImp::iterateThreads();
        if (step == -1)
            break;
        // Only a real delay is slept; noWakeUp is a marker, not a number of milliseconds.
        if (step > 0 && step != ThreadImp::noWakeUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(step));
    }
    EXPECT_EQ(log, (std::vector<std::string> { "notified all", "waiter notified", "joined" }));
    EXPECT_TRUE(timedOut);
}

TEST_F(ThreadsCooperative, MaybeYieldKeepsTheProcessorForAFreshSlice)
{
    JavaPtr<Thread> a = startThread([&] {
        log.push_back("A1");
        // The slice has only just begun, so this does not yield: A2 comes before B.
        ThreadImp::maybeYield();
        log.push_back("A2");
        long long start = ThreadImp::monotonicMillis();
        // Busy-waits 100 ms so that the next maybeYield finds the slice used up and gives way to
        // B.
        while (ThreadImp::monotonicMillis() - start < 100) { }
        ThreadImp::maybeYield();
        log.push_back("A3");
    });
    JavaPtr<Thread> b = startThread([&] { log.push_back("B"); });
    EXPECT_EQ(runOut().back(), -1);
    EXPECT_EQ(log, (std::vector<std::string> { "A1", "A2", "B", "A3" }));
}

TEST_F(ThreadsCooperative, TearDownRunsSleepersAndGivesUpThreadsNothingWillWake)
{
    // These are static, so the stuck thread, which is given up rather than finished, still refers
    // to a mutex and condition that exist.
    static std::mutex never;
    static RuntimeCondition nothing;
    JavaPtr<Thread> sleeper = startThread([&] {
        Thread::sleep(60000);
        log.push_back("sleeper done");
    });
    JavaPtr<Thread> stuck = startThread([&] {
        std::unique_lock lock(never);
        nothing.wait(lock, [] { return false; });
        log.push_back("never");
    });
    // Two steps bring both threads to the points where they block.
    ThreadImp::iterateThreads();
    ThreadImp::iterateThreads();
    // Only the pool holds the threads now, as at the program's tear-down.
    sleeper = nullptr;
    stuck = nullptr;
    ThreadImp::setQuittingQuery(&quittingNow);
    // While quitting, tidyUp runs the sleeper to its end, gives up the stuck thread and frees the
    // pool.
    Thread::tidyUp();
    EXPECT_EQ(log, (std::vector<std::string> { "sleeper done" }));
    EXPECT_EQ(Thread::numRunningThreads.load(), 0) << "both records freed, the stuck one given up";
    EXPECT_EQ(Thread::ThreadImpPool, nullptr);
}

TEST_F(ThreadsCooperative, ThreadsStartedFromAnotherThreadRunOnTheCarrier)
{
    std::thread::id carrier = std::this_thread::get_id();
    std::thread::id ranOn;
    // The other thread only starts the user thread; the body runs later, during runOut, on the
    // thread that steps the scheduler.
    std::thread starter([&] { startThread([&] { ranOn = std::this_thread::get_id(); }); });
    starter.join();
    EXPECT_EQ(runOut().back(), -1);
    EXPECT_EQ(ranOn, carrier);
}
