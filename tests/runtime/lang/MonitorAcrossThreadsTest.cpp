// Monitors whose blocks and waits cross threads in the ways a native caller can make them: a block dropped last
// on a thread that did not enter it, timed waiters whose limit passed before they could run, and wait limits
// that have run out however far below zero they lie.
#include "MonitorTestSupport.h"
#include "ThreadTestSupport.h"
#include "java/lang/IllegalMonitorStateException.h"
#include "java/lang/LockObject.h"
#include "java/lang/MonitorMutex.h"
#include <atomic>
#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

using namespace java::lang;
using monitortest::expectFree;
using monitortest::keepMonitor;
using monitortest::nameOf;
using monitortest::stateOf;
using monitortest::Wake;
using monitortest::wakeWith;
using threadtest::eventually;
using threadtest::startThread;

namespace {

// Spins until `done` reaches `value`, without a merge point of the runtime.
void spinUntil(const std::atomic<int>& done, int value)
{
    while (done.load() < value)
        std::this_thread::yield();
}

} // namespace

// A thread enters a monitor, hands the block to another thread and runs on without a merge point while that
// thread drops it. The monitor is left there and then: the first thread owns it no more (its wait throws), enters
// it afresh, and while it is inside a third party stays out, objects the first thread makes meanwhile included.
TEST(ThreadsMonitorAcross, ABlockDroppedLastElsewhereLeavesTheMonitorAtOnce)
{
    constexpr int ROUNDS = 20;
    for (bool kept : { false, true }) {
        SCOPED_TRACE(kept ? "monitor kept by the maker" : "monitor taken afresh");
        JavaPtr<Object> o = jnew<Object>();
        if (kept) {
            ASSERT_TRUE(keepMonitor(o.get()));
        }
        JavaPtr<LockObject> handed;
        std::atomic<int> offered { 0 }, dropped { 0 }, asked { 0 }, inside { 0 }, done { 0 };
        std::thread other([&] {
            for (int r = 1; r <= ROUNDS; ++r) {
                spinUntil(offered, r);
                {
                    JavaPtr<LockObject> last = std::move(handed);
                }
                dropped = r;
                spinUntil(asked, r);
                JavaPtr<LockObject> mine = o->startSync();
                EXPECT_TRUE(mine);
                inside = r;
                mine = nullptr;
                done = r;
            }
        });
        for (int r = 1; r <= ROUNDS; ++r) {
            handed = o->startSync();
            ASSERT_TRUE(handed);
            offered = r;
            spinUntil(dropped, r);
            expectFree(o.get());
            EXPECT_THROW(o->wait(10), IllegalMonitorStateException) << "round " << r;
            expectFree(o.get());
            {
                JavaPtr<LockObject> again = o->startSync();
                EXPECT_TRUE(again) << "round " << r << ": entered afresh, not re-entered";
                asked = r;
                while (stateOf(o.get()).nextTicket == 0)
                    std::this_thread::yield();
                for (int i = 0; i < 8; ++i)
                    jnew<Object>();
                EXPECT_LT(inside.load(), r) << "round " << r << ": the other thread got in";
            }
            spinUntil(done, r);
            expectFree(o.get());
        }
        other.join();
    }
}

namespace {

std::atomic<bool> timedWaiterHeld { false };
std::atomic<bool> letTimedWaiterGo { false };

// Holds the thread where it stands, giving the processor away meanwhile (to the other cooperative user
// threads, where those carry runtime threads).
void holdTimedWaiter()
{
    timedWaiterHeld = true;
    while (!letTimedWaiterGo)
        Thread::yield();
}

} // namespace

// A timed waiter whose thread is held up past its limit waits no more: a notify given then goes to the thread
// still waiting without a limit, and a notifyAll leaves the counts as they should be.
TEST(ThreadsMonitorWaits, ANotifyAfterATimedWaitersLimitWakesTheUntimedWaiter)
{
    for (Wake how : { Wake::one, Wake::all }) {
        SCOPED_TRACE(nameOf(how));
        JavaPtr<Object> o = jnew<Object>();
        timedWaiterHeld = false;
        letTimedWaiterGo = false;
        heldAfterWaitRanOut = holdTimedWaiter;
        std::atomic<bool> untimedWoken { false };
        JavaPtr<Thread> timed = startThread([&] {
            JavaPtr<LockObject> block = o->startSync();
            o->wait(50);
        });
        ASSERT_TRUE(eventually([&] { return stateOf(o.get()).waitingThreads == 1; }));
        JavaPtr<Thread> untimed = startThread([&] {
            JavaPtr<LockObject> block = o->startSync();
            o->wait();
            untimedWoken = true;
        });
        ASSERT_TRUE(eventually([&] { return timedWaiterHeld.load(); }));
        ASSERT_TRUE(eventually([&] { return stateOf(o.get()).waitingThreads == 2; }));
        {
            JavaPtr<LockObject> block = o->startSync();
            wakeWith(o.get(), how);
        }
        EXPECT_TRUE(eventually([&] { return untimedWoken.load(); }));
        letTimedWaiterGo = true;
        timed->join();
        if (!untimedWoken) { // let the thread end
            JavaPtr<LockObject> block = o->startSync();
            o->notifyAll();
        }
        untimed->join();
        heldAfterWaitRanOut = nullptr;
        expectFree(o.get());
    }
}

namespace {

Object* watchedMonitor = nullptr;
std::atomic<int> ranOut { 0 };
std::atomic<int> ranOutEarly { 0 };

// Notes whether the only waiter on `watchedMonitor`, whose wait has just run out, had passed its limit by the
// clock a notification reads.
void noteRanOut()
{
    MonitorWaiter::Clock::time_point now = MonitorWaiter::Clock::now();
    MonitorMutex* m = watchedMonitor->monitorMutex;
    std::lock_guard<std::mutex> guard(m->mutex);
    ++ranOut;
    if (now < m->firstWaiter->deadline)
        ++ranOutEarly;
}

} // namespace

// A timed wait runs out only once its limit has passed by the clock a notification reads, so a notify given
// then goes past it. Each wait starts late in a millisecond, and another thread keeps yielding meanwhile: a
// scheduler that wakes sleepers by the whole millisecond would end the wait as soon as its last one began.
TEST(ThreadsMonitorWaits, ATimedWaitRunsOutNoSoonerThanItsLimit)
{
    constexpr int ROUNDS = 10;
    JavaPtr<Object> o = jnew<Object>();
    watchedMonitor = o.get();
    ranOut = 0;
    ranOutEarly = 0;
    heldAfterWaitRanOut = noteRanOut;
    std::atomic<bool> waited { false };
    JavaPtr<Thread> busy = startThread([&] {
        while (!waited)
            Thread::yield();
    });
    JavaPtr<Thread> timed = startThread([&] {
        JavaPtr<LockObject> block = o->startSync();
        for (int round = 0; round < ROUNDS; ++round) {
            while (MonitorWaiter::Clock::now().time_since_epoch() % std::chrono::milliseconds(1)
                < std::chrono::microseconds(600)) { }
            o->wait(1);
        }
        waited = true;
    });
    timed->join();
    busy->join();
    heldAfterWaitRanOut = nullptr;
    watchedMonitor = nullptr;
    EXPECT_EQ(ranOut.load(), ROUNDS);
    EXPECT_EQ(ranOutEarly.load(), 0) << "waits ended before their limit";
    expectFree(o.get());
}

// The race as it comes: four waits with a short limit and one without, and a notify once every limit has
// passed, whether or not the timed waiters have run since. The waiter without a limit gets it every round.
TEST(ThreadsMonitorWaits, ANotifyAfterEveryLimitWakesTheWaiterWithout)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int ROUNDS = 40;
#else
    constexpr int ROUNDS = 100;
#endif
    constexpr int TIMED = 4;
    constexpr long long LIMIT = 20;
    for (int round = 0; round < ROUNDS; ++round) {
        JavaPtr<Object> o = jnew<Object>();
        std::atomic<int> waiting { 0 };
        std::atomic<bool> untimedWoken { false };
        std::vector<JavaPtr<Thread>> threads;
        for (int i = 0; i < TIMED; ++i) {
            threads.push_back(startThread([&] {
                JavaPtr<LockObject> block = o->startSync();
                ++waiting;
                o->wait(LIMIT);
            }));
        }
        threads.push_back(startThread([&] {
            JavaPtr<LockObject> block = o->startSync();
            ++waiting;
            o->wait();
            untimedWoken = true;
        }));
        ASSERT_TRUE(eventually([&] { return waiting.load() == TIMED + 1; }));
        // Every waiter has left the monitor by now, so every limit began before this entry.
        {
            JavaPtr<LockObject> block = o->startSync();
        }
        Thread::sleep(LIMIT + 5);
        {
            JavaPtr<LockObject> block = o->startSync();
            o->notify();
        }
        EXPECT_TRUE(eventually([&] { return untimedWoken.load(); })) << "round " << round;
        if (!untimedWoken) {
            JavaPtr<LockObject> block = o->startSync();
            o->notifyAll();
        }
        for (auto& t : threads)
            t->join();
        expectFree(o.get());
        if (HasFailure())
            break;
    }
}

// A limit below zero has run out already, however far below: the wait leaves the monitor and takes it back at
// once, whatever the milliseconds and nanoseconds add up to.
TEST(ThreadsMonitorWaits, NegativeLimitsEndAtOnce)
{
    struct Limit {
        long long millis;
        int nanos;
    };
    const Limit limits[] = {
        { -1, 0 },
        { -5, 0 },
        { 0, -1000000 },
        { -17446744073709LL, 0 },
        { -(1LL << 40), 0 },
        { LLONG_MIN, 0 },
        { LLONG_MIN + 1, 999999 },
        { LLONG_MIN, INT_MIN },
        { 5, -10000000 },
    };
    JavaPtr<Object> o = jnew<Object>();
    std::atomic<int> ended { 0 };
    JavaPtr<Thread> t = startThread([&] {
        JavaPtr<LockObject> block = o->startSync();
        for (const Limit& l : limits) {
            o->wait(l.millis, l.nanos);
            EXPECT_EQ(o->monitorOwner.load(), monitorIdentity()) << "wait(" << l.millis << ", " << l.nanos << ")";
            ++ended;
        }
    });
    const int count = static_cast<int>(std::size(limits));
    EXPECT_TRUE(eventually([&] { return ended.load() == count; }))
        << "wait(" << limits[ended.load()].millis << ", " << limits[ended.load()].nanos << ") went on";
    while (ended.load() < count) { // end the waits that went on
        JavaPtr<LockObject> block = o->startSync();
        o->notifyAll();
    }
    t->join();
    expectFree(o.get());
}
