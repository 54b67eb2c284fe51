#include "MonitorTestSupport.h"
#include "ThreadTestSupport.h"
#include "java/lang/IllegalMonitorStateException.h"
#include "java/lang/LockObject.h"
#include "java/lang/MonitorMutex.h"
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace java::lang;
using monitortest::expectFree;
using monitortest::keepMonitor;
using monitortest::MonitorState;
using monitortest::nameOf;
using monitortest::stateOf;
using monitortest::Wake;
using monitortest::wakeWith;
using threadtest::eventually;
using threadtest::startThread;

TEST(Monitor, ReEntryGivesNullAndOnlyTheOuterBlockLeaves)
{
    JavaPtr<Object> o = jnew<Object>();
    EXPECT_EQ(o->monitorMutex, nullptr) << "the mutex is made on first use, not before";
    {
        JavaPtr<LockObject> outer = o->startSync();
        ASSERT_TRUE(outer);
        EXPECT_NE(o->monitorMutex, nullptr);
        EXPECT_EQ(outer->lockedObject.smart, o.smart);
        {
            JavaPtr<LockObject> inner = o->startSync();
            EXPECT_FALSE(inner);
        }
        EXPECT_EQ(stateOf(o.get()).owner, monitorIdentity());
    }
    expectFree(o.get());
}

TEST(Monitor, AnExceptionLeavingTheBlockLeavesTheMonitor)
{
    JavaPtr<Object> o = jnew<Object>();
    try {
        JavaPtr<LockObject> block = o->startSync();
        throw IllegalMonitorStateException();
    } catch (Exception&) {
    }
    expectFree(o.get());
}

// An exception that crosses blocks leaves each monitor it leaves the block of, whether the monitor was taken
// afresh (the first round) or kept by this thread (the later ones), and a re-entered block leaves nothing.
TEST(Monitor, AnExceptionLeavesEveryBlockItCrosses)
{
    JavaPtr<Object> a = jnew<Object>();
    JavaPtr<Object> b = jnew<Object>();
    for (int round = 0; round < 3; ++round) {
        try {
            JavaPtr<LockObject> outer = a->startSync();
            JavaPtr<LockObject> inner = b->startSync();
            JavaPtr<LockObject> again = a->startSync();
            EXPECT_FALSE(again);
            throw IllegalMonitorStateException();
        } catch (Exception&) {
        }
        expectFree(a.get());
        expectFree(b.get());
    }
}

// The block alone keeps its object once the caller's reference is gone; the object dies when the block ends,
// after the monitor is left.
TEST(Monitor, AKeptMonitorsBlockKeepsItsObjectAlive)
{
    threadtest::Marked::destroyed = 0;
    JavaPtr<Object> o = jnew<threadtest::Marked>();
    ASSERT_TRUE(keepMonitor(o.get()));
    Object* raw = o.get();
    {
        JavaPtr<LockObject> block = o->startSync();
        o = nullptr;
        EXPECT_EQ(threadtest::Marked::destroyed.load(), 0);
        EXPECT_EQ(raw->monitorOwner.load(), monitorIdentity());
    }
    EXPECT_EQ(threadtest::Marked::destroyed.load(), 1);
}

// A block held by two references leaves the monitor when the last of them ends, whichever that is, on a
// monitor taken afresh and on one this thread keeps.
TEST(Monitor, ACopiedBlockLeavesWithItsLastReference)
{
    for (bool kept : { false, true }) {
        for (bool copyEndsFirst : { false, true }) {
            SCOPED_TRACE(std::string(kept ? "kept" : "fresh") + (copyEndsFirst ? ", copy first" : ", block first"));
            JavaPtr<Object> o = jnew<Object>();
            if (kept) {
                ASSERT_TRUE(keepMonitor(o.get()));
            }
            {
                auto block = std::make_unique<JavaPtr<LockObject>>(o->startSync());
                {
                    auto copy = std::make_unique<JavaPtr<LockObject>>(*block);
                    EXPECT_EQ((*copy)->refCount.load(), 2);
                    (copyEndsFirst ? copy : block).reset();
                    EXPECT_EQ(stateOf(o.get()).owner, monitorIdentity());
                    EXPECT_FALSE(o->startSync()) << "still held, so re-entered";
                    (copyEndsFirst ? block : copy).reset();
                }
                expectFree(o.get());
            }
            EXPECT_EQ(o->refCount.load(), 1);
        }
    }
}

// Blocks nested deeper than the thread keeps blocks for come from the allocator and go back to it.
TEST(Monitor, BlocksNestedBeyondTheCacheAllLeave)
{
    constexpr int DEPTH = 9;
    std::vector<JavaPtr<Object>> objects;
    for (int i = 0; i < DEPTH; ++i)
        objects.push_back(jnew<Object>());
    for (int round = 0; round < 3; ++round) {
        {
            std::vector<JavaPtr<LockObject>> blocks;
            for (auto& o : objects) {
                blocks.push_back(o->startSync());
                ASSERT_TRUE(blocks.back());
            }
            for (auto& o : objects)
                EXPECT_EQ(stateOf(o.get()).owner, monitorIdentity());
            while (!blocks.empty())
                blocks.pop_back();
        }
        for (auto& o : objects)
            expectFree(o.get());
    }
}

TEST(Monitor, WaitAndNotifyNeedTheMonitor)
{
    JavaPtr<Object> o = jnew<Object>();
    const std::vector<std::pair<const char*, void (*)(Object*)>> operations = {
        { "wait()", [](Object* x) { x->wait(); } },
        { "wait(5)", [](Object* x) { x->wait(5); } },
        { "notify", [](Object* x) { x->notify(); } },
        { "notifyAll", [](Object* x) { x->notifyAll(); } },
    };
    for (const auto& [name, operation] : operations) {
        EXPECT_THROW(operation(o.get()), IllegalMonitorStateException) << name;
        expectFree(o.get());
    }
    // Having owned the monitor once is not owning it.
    {
        JavaPtr<LockObject> block = o->startSync();
    }
    EXPECT_THROW(o->notify(), IllegalMonitorStateException);
}

TEST(Monitor, NotificationsNeverOutnumberWaiters)
{
    struct Case {
        int waiting;
        const char* calls; // n = notify, a = notifyAll
        int pending;
    };
    const Case cases[] = {
        { 0, "n", 0 },
        { 1, "nn", 1 },
        { 3, "a", 3 },
        { 3, "na", 3 },
        { 2, "an", 2 },
        { 3, "nn", 2 },
    };
    JavaPtr<Object> o = jnew<Object>();
    JavaPtr<LockObject> block = o->startSync();
    for (const Case& c : cases) {
        {
            std::lock_guard<std::mutex> guard(o->monitorMutex->mutex);
            o->waitingThreads = c.waiting;
            o->pendingNotifies = 0;
        }
        for (const char* call = c.calls; *call; ++call)
            *call == 'n' ? o->notify() : o->notifyAll();
        EXPECT_EQ(stateOf(o.get()).pendingNotifies, c.pending) << c.waiting << " waiting, calls " << c.calls;
    }
    std::lock_guard<std::mutex> guard(o->monitorMutex->mutex);
    o->waitingThreads = 0;
    o->pendingNotifies = 0;
}

TEST(Monitor, TimedWaitsRunOutAndOwnTheMonitorAgain)
{
    JavaPtr<Object> o = jnew<Object>();
    JavaPtr<LockObject> block = o->startSync();
    auto before = std::chrono::steady_clock::now();
    o->wait(10);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(10));
    o->wait(-5);
    o->wait(0, 2000000);
    MonitorState s = stateOf(o.get());
    EXPECT_EQ(s.owner, monitorIdentity());
    EXPECT_EQ(s.waitingThreads, 0);
    EXPECT_NO_THROW(o->notify());
}

TEST(ThreadsMonitor, TicketsAreServedInTheOrderTaken)
{
    JavaPtr<Object> o = jnew<Object>();
    std::string order; // written only inside the monitor
    JavaPtr<LockObject> held = o->startSync();
    auto enter = [&](char who) {
        return startThread([&, who] {
            JavaPtr<LockObject> block = o->startSync();
            order += who;
        });
    };
    JavaPtr<Thread> b = enter('B');
    ASSERT_TRUE(eventually([&] { return stateOf(o.get()).nextTicket == 1; }));
    JavaPtr<Thread> c = enter('C');
    ASSERT_TRUE(eventually([&] { return stateOf(o.get()).nextTicket == 2; }));
    MonitorState waiting = stateOf(o.get());
    EXPECT_EQ(waiting.owner, monitorIdentity()) << "a main-thread block keeps runtime threads out";
    EXPECT_EQ(waiting.nowServing, 0);
    held = nullptr;
    b->join();
    c->join();
    EXPECT_EQ(order, "BC");
    expectFree(o.get());
}

TEST(ThreadsMonitor, ARuntimeThreadsBlockKeepsTheMainThreadOut)
{
    JavaPtr<Object> o = jnew<Object>();
    bool finished = false; // written inside the monitor by the runtime thread
    std::atomic<bool> inside { false };
    JavaPtr<Thread> t = startThread([&] {
        JavaPtr<LockObject> block = o->startSync();
        inside = true;
        // Stay until the main thread has taken a ticket, so its entry must wait for this block to end.
        eventually([&] { return stateOf(o.get()).nextTicket == 1; });
        finished = true;
    });
    ASSERT_TRUE(eventually([&] { return inside.load(); }));
    {
        JavaPtr<LockObject> block = o->startSync();
        EXPECT_TRUE(block);
        EXPECT_TRUE(finished);
    }
    t->join();
    expectFree(o.get());
}

TEST(ThreadsMonitor, ConcurrentBlocksExcludeEachOther)
{
    JavaPtr<Object> o = jnew<Object>();
    int counter = 0;
    std::vector<JavaPtr<Thread>> threads;
    for (int i = 0; i < 4; ++i) {
        threads.push_back(startThread([&] {
            for (int k = 0; k < 2000; ++k) {
                JavaPtr<LockObject> block = o->startSync();
                ++counter;
            }
        }));
    }
    for (auto& t : threads)
        t->join();
    EXPECT_EQ(counter, 8000);
    expectFree(o.get());
}

TEST(ThreadsMonitor, NotifyAllEndsEveryWait)
{
    JavaPtr<Object> o = jnew<Object>();
    int woken = 0;
    std::vector<JavaPtr<Thread>> threads;
    for (int i = 0; i < 3; ++i) {
        threads.push_back(startThread([&] {
            JavaPtr<LockObject> block = o->startSync();
            o->wait();
            ++woken;
        }));
    }
    ASSERT_TRUE(eventually([&] { return stateOf(o.get()).waitingThreads == 3; }));
    {
        JavaPtr<LockObject> block = o->startSync();
        EXPECT_EQ(woken, 0);
        o->notifyAll();
    }
    for (auto& t : threads)
        t->join();
    EXPECT_EQ(woken, 3);
    expectFree(o.get());
}

TEST(ThreadsMonitor, NotifyEndsOneWait)
{
    JavaPtr<Object> o = jnew<Object>();
    std::atomic<int> woken { 0 };
    std::vector<JavaPtr<Thread>> threads;
    for (int i = 0; i < 2; ++i) {
        threads.push_back(startThread([&] {
            JavaPtr<LockObject> block = o->startSync();
            o->wait();
            EXPECT_EQ(o->monitorOwner.load(), monitorIdentity()) << "wait returns owning the monitor";
            ++woken;
        }));
    }
    ASSERT_TRUE(eventually([&] { return stateOf(o.get()).waitingThreads == 2; }));
    auto notifyOnce = [&] {
        JavaPtr<LockObject> block = o->startSync();
        o->notify();
    };
    notifyOnce();
    ASSERT_TRUE(eventually([&] { return woken.load() == 1; }));
    MonitorState s = stateOf(o.get());
    EXPECT_EQ(s.waitingThreads, 1);
    EXPECT_EQ(s.pendingNotifies, 0);
    notifyOnce();
    for (auto& t : threads)
        t->join();
    EXPECT_EQ(woken.load(), 2);
    expectFree(o.get());
}

// A block may be handed to another thread, which leaves the monitor when it drops it; the block's storage then
// belongs to that thread, and both threads go on entering monitors.
TEST(ThreadsMonitor, ABlockDroppedOnAnotherThreadLeavesTheMonitor)
{
    JavaPtr<Object> o = jnew<Object>();
    for (int round = 0; round < 3; ++round) {
        JavaPtr<LockObject> held = o->startSync();
        ASSERT_TRUE(held);
        JavaPtr<Thread> t = startThread([&] {
            JavaPtr<LockObject> taken = std::move(held);
            taken = nullptr;
            JavaPtr<LockObject> own = o->startSync();
            EXPECT_TRUE(own) << "the monitor was left, so this thread enters it afresh";
        });
        t->join();
        expectFree(o.get());
        JavaPtr<LockObject> again = o->startSync();
        EXPECT_TRUE(again);
    }
    expectFree(o.get());
}

// A block copied to another thread leaves the monitor with the last copy, whichever thread drops it: the block's
// own thread then drops a count another thread also held.
TEST(ThreadsMonitor, ABlockCopiedToAnotherThreadLeavesWithTheLastCopy)
{
    for (bool otherEndsFirst : { false, true }) {
        SCOPED_TRACE(otherEndsFirst ? "other thread first" : "owner first");
        JavaPtr<Object> o = jnew<Object>();
        ASSERT_TRUE(keepMonitor(o.get()));
        auto block = std::make_unique<JavaPtr<LockObject>>(o->startSync());
        std::atomic<bool> copied { false }, ownerDone { false };
        JavaPtr<Thread> t = startThread([&] {
            JavaPtr<LockObject> copy = *block;
            copied = true;
            if (!otherEndsFirst)
                eventually([&] { return ownerDone.load(); });
        });
        ASSERT_TRUE(eventually([&] { return copied.load(); }));
        if (otherEndsFirst) {
            t->join();
            EXPECT_EQ(stateOf(o.get()).owner, monitorIdentity());
            block.reset();
        } else {
            block.reset();
            EXPECT_EQ(stateOf(o.get()).owner, monitorIdentity()) << "the other thread's copy still holds it";
            ownerDone = true;
            t->join();
        }
        expectFree(o.get());
        JavaPtr<LockObject> again = o->startSync();
        EXPECT_TRUE(again);
    }
}

// A monitor that one thread has had to itself is taken from it by the first other thread that wants it,
// wherever the first thread is at that moment: inside a block, leaving one or entering the next.
TEST(ThreadsMonitor, AMonitorKeptByOneThreadIsSharedWhenAnotherArrives)
{
    constexpr int ROUNDS = 300;
    constexpr int BLOCKS = 200;
    for (int round = 0; round < ROUNDS; ++round) {
        JavaPtr<Object> o = jnew<Object>();
        int counter = 0; // changed only inside the monitor
        auto enterMany = [&] {
            for (int i = 0; i < BLOCKS; ++i) {
                JavaPtr<LockObject> block = o->startSync();
                ++counter;
            }
        };
        enterMany();
        JavaPtr<Thread> other = startThread(enterMany);
        enterMany();
        other->join();
        ASSERT_EQ(counter, 3 * BLOCKS) << "round " << round;
        expectFree(o.get());
    }
}

// A thread that notifies and then waits itself must not take its own notification: the thread that was waiting
// already gets it, and here answers by notifying back.
TEST(ThreadsMonitor, ANotificationGoesToAThreadAlreadyWaiting)
{
    for (Wake how : { Wake::one, Wake::all }) {
        for (long long limit : { 0LL, 300LL }) {
            JavaPtr<Object> o = jnew<Object>();
            std::atomic<bool> woken { false };
            JavaPtr<Thread> earlier = startThread([&] {
                JavaPtr<LockObject> block = o->startSync();
                o->wait();
                woken = true;
                o->notify();
            });
            ASSERT_TRUE(eventually([&] { return stateOf(o.get()).waitingThreads == 1; }));
            {
                JavaPtr<LockObject> block = o->startSync();
                wakeWith(o.get(), how);
                o->wait(limit);
            }
            EXPECT_TRUE(eventually([&] { return woken.load(); })) << nameOf(how) << ", then wait(" << limit << ")";
            if (!woken) { // let the thread end
                JavaPtr<LockObject> block = o->startSync();
                o->notifyAll();
            }
            earlier->join();
            expectFree(o.get());
        }
    }
}

// Two producers and two consumers hand items over through a one-item slot, each waiting while the slot is not
// as it needs it. With notify, a thread woken to a slot it cannot use passes the notification on.
TEST(ThreadsMonitor, AOneItemSlotHandsOverEveryItem)
{
    constexpr int PER_PRODUCER = 3000;
    for (Wake how : { Wake::one, Wake::all }) {
        JavaPtr<Object> o = jnew<Object>();
        int slot = 0; // 0 when empty; written only inside the monitor
        long long taken[2] = { 0, 0 };
        int counts[2] = { 0, 0 };
        auto await = [&](auto usable) {
            while (!usable()) {
                o->wait();
                if (!usable() && how == Wake::one)
                    o->notify();
            }
        };
        std::vector<JavaPtr<Thread>> threads;
        for (int p = 0; p < 2; ++p) {
            threads.push_back(startThread([&, p] {
                for (int i = 1; i <= PER_PRODUCER; ++i) {
                    JavaPtr<LockObject> block = o->startSync();
                    await([&] { return slot == 0; });
                    slot = p * PER_PRODUCER + i;
                    wakeWith(o.get(), how);
                }
            }));
        }
        for (int c = 0; c < 2; ++c) {
            threads.push_back(startThread([&, c] {
                for (int i = 0; i < PER_PRODUCER; ++i) {
                    JavaPtr<LockObject> block = o->startSync();
                    await([&] { return slot != 0; });
                    taken[c] += slot;
                    ++counts[c];
                    slot = 0;
                    wakeWith(o.get(), how);
                }
            }));
        }
        for (auto& t : threads)
            t->join();
        long long n = 2 * PER_PRODUCER;
        EXPECT_EQ(counts[0] + counts[1], n) << nameOf(how);
        EXPECT_EQ(taken[0] + taken[1], n * (n + 1) / 2) << nameOf(how);
        EXPECT_EQ(slot, 0);
        expectFree(o.get());
    }
}

// Sixteen threads take turns in a ring: each waits for its number, passes the turn on and wakes everybody.
TEST(ThreadsMonitor, ATurnRingGoesRound)
{
    constexpr int THREADS = 16;
    constexpr int ROUNDS = 200;
    JavaPtr<Object> o = jnew<Object>();
    int turn = 0; // written only inside the monitor
    int passes = 0;
    std::vector<JavaPtr<Thread>> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.push_back(startThread([&, i] {
            for (int round = 0; round < ROUNDS; ++round) {
                JavaPtr<LockObject> block = o->startSync();
                while (turn != i)
                    o->wait();
                ++passes;
                turn = (turn + 1) % THREADS;
                o->notifyAll();
            }
        }));
    }
    for (auto& t : threads)
        t->join();
    EXPECT_EQ(passes, THREADS * ROUNDS);
    expectFree(o.get());
}

// Limits too large for 32 bits wait like any long limit: only the notification ends them.
TEST(ThreadsMonitor, HugeTimeLimitsWaitForTheNotification)
{
    const long long limits[] = { 0x7fffffffffffffffLL, 1LL << 31, 3000000000LL, 1LL << 32, (1LL << 32) + 5 };
    struct Waiter {
        JavaPtr<Object> o = jnew<Object>();
        std::atomic<bool> released { false };
        std::atomic<int> returns { 0 };
        JavaPtr<Thread> thread;
    };
    std::vector<std::unique_ptr<Waiter>> waiters;
    for (long long limit : limits) {
        waiters.push_back(std::make_unique<Waiter>());
        Waiter& w = *waiters.back();
        w.thread = startThread([&w, limit] {
            JavaPtr<LockObject> block = w.o->startSync();
            while (!w.released) {
                w.o->wait(limit);
                ++w.returns;
            }
        });
    }
    for (auto& w : waiters)
        ASSERT_TRUE(eventually([&] { return stateOf(w->o.get()).waitingThreads == 1; }));
    Thread::sleep(20); // a wait that ended by itself would come round again meanwhile
    for (size_t i = 0; i < waiters.size(); ++i) {
        Waiter& w = *waiters[i];
        {
            JavaPtr<LockObject> block = w.o->startSync();
            EXPECT_EQ(w.returns.load(), 0) << "wait(" << limits[i] << ") ended without a notification";
            w.released = true;
            w.o->notify();
        }
        w.thread->join();
        EXPECT_EQ(w.returns.load(), 1) << "wait(" << limits[i] << ")";
    }
}

#if defined(__SANITIZE_ADDRESS__)
// A block kept for the thread's next synchronized block is dead memory until it is handed out again.
TEST(MonitorDeathTest, ALeftBlockStaysDeadToTheAddressChecker)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            JavaPtr<Object> o = jnew<Object>();
            LockObject* raw;
            {
                JavaPtr<LockObject> block = o->startSync();
                raw = block.get();
            }
            volatile bool seen = static_cast<bool>(raw->lockedObject.smart);
            (void)seen;
        },
        "AddressSanitizer: (use-after-poison|heap-use-after-free)");
}
#endif
