/*
 * Tests the runtime's Thread lifecycle. It covers names taken from pool slots and slots reused
 * once a finished thread is freed, a target run on the new thread and released with it, start
 * running run at most once, isAlive, priority bounds, sleep, and uncaught exceptions. Refused
 * starts go through a counting seam, refuseThreadStartAt and threadStartSeamRefuses, whose
 * refusals end the program with one line. The ThreadsLifecycle fixture requires an empty pool
 * before each test and turns the seam off after it. So every test must join its threads and drop
 * its references, or the next SetUp fails.
 */
#include "ThreadTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/SpareThreads.h"
#include "java/lang/ThreadImp.h"
#include "java/lang/ThreadStarts.h"
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace java::lang;
using threadtest::eventually;
using threadtest::Task;

namespace {

// Maps null to "<null>", so a missing name shows in the failure message instead of dereferencing
// null.
std::string text(const JavaPtr<String>& s) { return s ? s->val() : "<null>"; }

int runningThreads()
{
    // Read while holding ThreadImp::poolMutex.
    std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
    return Thread::numRunningThreads;
}

struct CountedThread : Thread {
    TOLV_CLASS(CountedThread, "test.CountedThread", Thread)
    static inline std::atomic<int> destroyed { 0 };
    std::atomic<int> runs { 0 };
    ~CountedThread() override { ++destroyed; }
    // Counts calls, so a second start can be shown not to run the body again.
    void run() override { ++runs; }
};

// Every test starts from an empty pool, as the process does; earlier tests leave only finished threads behind.
class ThreadsLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears finished threads left by earlier tests before the pool is counted.
        Thread::tidyUpNormal();
        ASSERT_EQ(Thread::activeCount(), 0) << "an earlier test left a thread alive or referenced";
    }
    // A count of 0 refuses no start, as TheSeamRefusesOnlyTheStartItNames shows.
    void TearDown() override { refuseThreadStartAt(0); }
};

} // namespace

TEST_F(ThreadsLifecycle, TheFirstThreadIsThread0AndFreedSlotsAreReused)
{
    int destroyedBefore = CountedThread::destroyed;
    JavaPtr<Thread> first = jnew<CountedThread>();
    JavaPtr<Thread> second = jnew<CountedThread>();
    // Default names come from slot numbers, beginning at 0.
    EXPECT_EQ(text(first->getName()), "Thread-0");
    EXPECT_EQ(text(second->getName()), "Thread-1");
    EXPECT_EQ(Thread::activeCount(), 2);
    first->start();
    second->start();
    first->join();
    second->join();

    // The pool's record is now the only holder of the first thread; making a thread frees it and takes its slot.
    first = nullptr;
    // Making this thread frees first, whose only holder was the pool record, so destroyed rises by
    // 1 and slot 0 is free again.
    JavaPtr<Thread> third = jnew<CountedThread>();
    EXPECT_EQ(CountedThread::destroyed - destroyedBefore, 1);
    EXPECT_EQ(text(third->getName()), "Thread-0");
    EXPECT_EQ(Thread::activeCount(), 2) << "the second thread is still referenced, so its record stays";

    third->start();
    third->join();
    second = nullptr;
    third = nullptr;
    // Frees the records of finished threads that nothing else holds. second and third join first,
    // for 3.
    ThreadImp::destroyTerminatedThreads();
    EXPECT_EQ(CountedThread::destroyed - destroyedBefore, 3);
    EXPECT_EQ(Thread::activeCount(), 0);
}

TEST_F(ThreadsLifecycle, TheTargetRunsOnTheNewThreadAndIsReleasedWithIt)
{
    int tasksBefore = Task::destroyed;
    // A thread the runtime did not start has no current Thread.
    EXPECT_EQ(Thread::currentThread(), nullptr) << "the test's own thread was not started by the runtime";

    Thread* seen = nullptr;
    JavaPtr<Task> task = jnew<Task>();
    // Written on the worker. The join below orders that write before the test reads seen.
    task->body = [&] { seen = Thread::currentThread().get(); };
    JavaPtr<Thread> t = jnew<Thread>(JavaPtr<Runnable>(task), jstr("worker"));
    EXPECT_EQ(text(t->getName()), "worker");
    // Leaves the thread as the task's only holder, so the task's destruction further on shows it
    // is released with the thread.
    task = nullptr;
    t->start();
    t->join();
    EXPECT_EQ(seen, t.get());

    t = nullptr;
    ThreadImp::destroyTerminatedThreads();
    EXPECT_EQ(Task::destroyed - tasksBefore, 1);
    EXPECT_EQ(Thread::activeCount(), 0);
}

TEST_F(ThreadsLifecycle, AThreadWithoutTargetRunsItsOwnRunOnce)
{
    JavaPtr<CountedThread> own = jnew<CountedThread>();
    own->start();
    // A second start neither runs again nor throws, so runs stays 1.
    own->start();
    own->join();
    EXPECT_EQ(own->runs.load(), 1);
    EXPECT_FALSE(own->isAlive());

    JavaPtr<Thread> plain = jnew<Thread>();
    plain->start();
    plain->join();
    EXPECT_FALSE(plain->isAlive());

    // A null target falls back to the thread's own run instead of calling through null.
    JavaPtr<Thread> nullTarget = jnew<Thread>(JavaPtr<Runnable>());
    nullTarget->start();
    nullTarget->join();
    EXPECT_FALSE(nullTarget->isAlive());
}

TEST_F(ThreadsLifecycle, IsAliveExactlyWhileRunRuns)
{
    std::atomic<bool> release { false };
    JavaPtr<Task> task = jnew<Task>();
    // Keeps run going until release, so isAlive is checked while run runs.
    task->body = [&] { eventually([&] { return release.load(); }); };
    JavaPtr<Thread> t = jnew<Thread>(JavaPtr<Runnable>(task));
    EXPECT_FALSE(t->isAlive());
    t->join(); // never started: returns at once
    t->start();
    EXPECT_TRUE(t->isAlive());
    // Exactly 1, because SetUp found the pool empty.
    EXPECT_EQ(runningThreads(), 1);
    release = true;
    t->join();
    EXPECT_FALSE(t->isAlive());
}

TEST_F(ThreadsLifecycle, PrioritiesStayWithinOneToTen)
{
    JavaPtr<Thread> t = jnew<Thread>(jstr("worker"));
    EXPECT_EQ(t->getPriority(), Thread::NORM_PRIORITY);
    struct Case {
        int priority;
        bool accepted;
    };
    // 1 and 10 are accepted, and 0, 11 and -1 are rejected. Each case first sets 7, so a rejected
    // call is seen to keep the old value.
    const Case cases[] = { { 0, false }, { 11, false }, { -1, false }, { 1, true }, { 10, true } };
    for (const Case& c : cases) {
        t->setPriority(7);
        if (c.accepted) {
            t->setPriority(c.priority);
            EXPECT_EQ(t->getPriority(), c.priority);
        } else {
            EXPECT_THROW(t->setPriority(c.priority), IllegalArgumentException) << c.priority;
            EXPECT_EQ(t->getPriority(), 7);
        }
    }
    t->setPriority(7);
    // The format is name, priority, then the group main.
    EXPECT_EQ(text(t->toString()), "Thread[worker,7,main]");
    // Started and joined, so the next SetUp finds the pool empty.
    t->start();
    t->join();
}

// A thread the system refuses ends the program with one line naming it and the reason: nothing that waits for
// the thread is left waiting, and no exception escapes. Every kind of start goes through the same gate.
TEST(ThreadsRefusedDeathTest, EachKindOfStartEndsTheProgramWithOneLine)
{
    // Each EXPECT_EXIT runs its block in a child process, so a refusal set there leaves the
    // parent's seam untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* kind;
        int refusedStart; // counted from the next start the case makes
        std::function<void()> start;
        const char* line;
    };
    const Case cases[] = {
        { "runtime thread", 1,
            [] {
                JavaPtr<Thread> t = jnew<Thread>(JavaPtr<Runnable>(jnew<Task>()), jstr("loader"));
                t->start();
                t->join();
            },
            "refused to start thread loader \\(test.Task\\) \\(Resource temporarily unavailable\\); the program "
            "cannot go on\n$" },
        { "the second of two spares", 2, [] { startSpareThreads(2); },
            "refused to start a spare thread \\(Resource temporarily unavailable\\); the program cannot go on\n$" },
        { "a host thread", 1, [] { java::lang::startThread("the test's helper", [] {}).join(); },
            "refused to start the test's helper \\(Resource temporarily unavailable\\); the program cannot go on\n$" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The line's pattern ends at "\n$". So any output after the refusal, such as "the start
        // returned", fails the match, as does any exit status other than THREAD_REFUSED_STATUS.
        EXPECT_EXIT(
            {
                refuseThreadStartAt(c.refusedStart);
                c.start();
                std::fprintf(stderr, "the start returned\n");
            },
            testing::ExitedWithCode(THREAD_REFUSED_STATUS), c.line);
    }
}

// The seam counts every start and refuses only the one asked for.
TEST_F(ThreadsLifecycle, TheSeamRefusesOnlyTheStartItNames)
{
    // Counting begins at the next call: calls one and two pass, call three is refused, and later
    // calls pass.
    refuseThreadStartAt(3);
    EXPECT_FALSE(threadStartSeamRefuses());
    EXPECT_FALSE(threadStartSeamRefuses());
    EXPECT_TRUE(threadStartSeamRefuses());
    EXPECT_FALSE(threadStartSeamRefuses());
    refuseThreadStartAt(0);
    EXPECT_FALSE(threadStartSeamRefuses());
}

TEST_F(ThreadsLifecycle, SleepWaitsAtLeastItsTime)
{
    auto before = std::chrono::steady_clock::now();
    // Zero and negative sleeps return. Only the 20 ms sleep backs the bound, measured on
    // steady_clock so wall-clock changes cannot affect it.
    Thread::sleep(0);
    Thread::sleep(-5);
    Thread::yield();
    Thread::sleep(20);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}

TEST(ThreadsLifecycleDeathTest, AnUncaughtExceptionNamesItsThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The thread's own name, loader, and the exception's class name must both appear in the dying
    // output.
    EXPECT_DEATH(
        {
            JavaPtr<Task> task = jnew<Task>();
            task->body = [] { throw IllegalArgumentException(); };
            JavaPtr<Thread> t = jnew<Thread>(JavaPtr<Runnable>(task), jstr("loader"));
            t->start();
            t->join();
        },
        "uncaught java.lang.IllegalArgumentException on thread loader");
}
