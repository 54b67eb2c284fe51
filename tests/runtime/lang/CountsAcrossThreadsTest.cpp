// Counts of objects that cross threads. The thread that made an object counts it plainly and others atomically;
// a decrement another thread cannot settle waits for the maker's next merge point, or is settled at once when
// the maker has ended. Whatever the path, counts stay exact and every object dies exactly once.
#include "JArray.h"
#include "ThreadTestSupport.h"
#include "java/lang/LockObject.h"
#include "java/lang/ref/Reference.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace java::lang;

using threadtest::Marked;

namespace {

// Two references made here, dropped on a thread that is not the maker: what the maker still holds decides.
void dropElsewhere(JavaPtr<Marked> a, JavaPtr<Marked> b)
{
    std::thread([&] {
        a = nullptr;
        b = nullptr;
    }).join();
}

} // namespace

TEST(ThreadsCounts, ADropBelowZeroWaitsForTheMakersMergePoint)
{
    Marked::destroyed = 0;
    JavaPtr<Marked> made = jnew<Marked>();
    Marked* raw = made.get();
    dropElsewhere(made, made);
    EXPECT_EQ(raw->refCount.load(), 1) << "the maker's own reference is left";
    EXPECT_EQ(Marked::destroyed.load(), 0);

    // Now the maker lets go first: the other thread's drops leave the object to the maker's queue.
    JavaPtr<Marked> a = made;
    JavaPtr<Marked> b = made;
    made = nullptr;
    dropElsewhere(std::move(a), std::move(b));
    EXPECT_EQ(raw->refCount.load(), 0) << "nobody holds it, but its maker has not merged it yet";
    EXPECT_EQ(Marked::destroyed.load(), 0);
    mergeQueuedCounts();
    EXPECT_EQ(Marked::destroyed.load(), 1);
    mergeQueuedCounts();
    EXPECT_EQ(Marked::destroyed.load(), 1);
}

// Objects their maker never counted, counted and dropped only by other threads: a drop cannot tell it is the
// last, so the maker settles it at its next merge point, or the dropping thread at once when the maker ended.
TEST(ThreadsCounts, AnObjectItsMakerNeverCountedDiesWithItsLastCountElsewhere)
{
    mergeQueuedCounts();
    Marked::destroyed = 0;
    Marked* uncounted = new Marked();
    std::thread([uncounted] {
        JavaPtr<Marked> a(uncounted);
        JavaPtr<Marked> b = a;
    }).join();
    EXPECT_EQ(Marked::destroyed.load(), 0);
    mergeQueuedCounts();
    EXPECT_EQ(Marked::destroyed.load(), 1);

    std::thread([&] { uncounted = new Marked(); }).join();
    std::thread([uncounted] { JavaPtr<Marked> a(uncounted); }).join();
    EXPECT_EQ(Marked::destroyed.load(), 2);
}

// A monitor block handed to another thread while its maker waits under a lock of the runtime, where it cannot
// merge: the thread that drops the block leaves the monitor, on which the maker's wait depends here.
TEST(ThreadsCounts, ABlockDroppedWhileItsMakerWaitsLeavesTheMonitor)
{
    JavaPtr<Object> handed = jnew<Object>();
    JavaPtr<Object> waitedFor = jnew<Object>();
    JavaPtr<LockObject> block = handed->startSync();
    std::atomic<bool> holding { false };
    JavaPtr<Thread> t = threadtest::startThread([&] {
        JavaPtr<LockObject> own = waitedFor->startSync();
        holding.store(true);
        // Let the maker reach its wait for waitedFor, most times.
        Thread::sleep(20);
        block = nullptr;
        JavaPtr<LockObject> entered = handed->startSync();
        EXPECT_TRUE(entered);
    });
    while (!holding.load())
        std::this_thread::yield();
    JavaPtr<LockObject> mine = waitedFor->startSync();
    EXPECT_TRUE(mine);
    mine = nullptr;
    t->join();
    EXPECT_EQ(handed->monitorOwner.load(), nullptr);
    t = nullptr;
    Thread::tidyUpNormal();
}

TEST(ThreadsCounts, AnEndedMakersObjectsAreSettledByTheirHolders)
{
    Marked::destroyed = 0;
    JavaPtr<Marked> here;
    JavaPtr<Marked> there;
    JavaPtr<Marked> chain;
    std::thread([&] {
        JavaPtr<Marked> m = jnew<Marked>();
        here = m;
        there = m;
        chain = jnew<Marked>();
    }).join();
    // The maker ended with two counts of its own on m and one on chain; it can merge nothing any more.
    EXPECT_EQ(here->refCount.load(), 2);
    std::thread([&] { there = nullptr; }).join();
    EXPECT_EQ(here->refCount.load(), 1);
    EXPECT_EQ(Marked::destroyed.load(), 0);
    here = nullptr;
    EXPECT_EQ(Marked::destroyed.load(), 1);
    JavaPtr<Marked> copy = chain;
    chain = nullptr;
    EXPECT_EQ(copy->refCount.load(), 1);
    copy = nullptr;
    EXPECT_EQ(Marked::destroyed.load(), 2);
}

// The maker drops its last reference while another thread drops the last shared one, both at once. Whichever
// way the two interleave, the object dies once, and nobody touches it after its death: the maker's merge reads
// the shared count after storing its own zero, so a drop elsewhere that took that zero for the death would
// free the object under the maker.
TEST(ThreadsCounts, TheMakersLastReleaseRacesAnotherThreadsLast)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int ROUNDS = 2000;
#else
    constexpr int ROUNDS = 20000;
#endif
    mergeQueuedCounts();
    Marked::destroyed = 0;
    int wrong = 0;
    JavaPtr<Marked> offered;
    std::atomic<int> offeredRound { -1 };
    std::atomic<int> copied { -1 };
    std::atomic<int> go { -1 };
    std::atomic<int> dropped { -1 };
    // Spins so the two drops meet within a few instructions while both threads run, then gives the processor
    // away, so a round whose other thread is not running costs a time slice, not the rest of the test's limit.
    auto awaitRound = [](const std::atomic<int>& reached, int r) {
        for (int spins = 0; reached.load() < r; ++spins) {
            if (spins >= 4096)
                std::this_thread::yield();
        }
    };
    std::thread other([&] {
        for (int r = 0; r < ROUNDS; ++r) {
            while (offeredRound.load() < r)
                std::this_thread::yield();
            // Counted here, so this thread holds a shared count of its own.
            JavaPtr<Marked> theirs = offered;
            copied.store(r);
            awaitRound(go, r);
            theirs = nullptr;
            dropped.store(r);
        }
    });
    for (int r = 0; r < ROUNDS; ++r) {
        offered = jnew<Marked>();
        offeredRound.store(r);
        while (copied.load() < r)
            std::this_thread::yield();
        JavaPtr<Marked> mine = std::move(offered);
        go.store(r);
        mine = nullptr;
        awaitRound(dropped, r);
        // A drop that had to wait for the maker is settled here.
        mergeQueuedCounts();
        wrong += Marked::destroyed.load() != r + 1;
    }
    other.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Marked::destroyed.load(), ROUNDS);
}

// A weak reference's get() against the drop of the last strong reference on another thread: get() answers the
// live object or null, never one that is dying, and the object dies once. Rounds alternate between an object
// whose maker still runs (it merges at its next merge point) and one whose maker has ended.
TEST(ThreadsCounts, WeakReferencesRaceTheLastRelease)
{
    constexpr int ROUNDS = 400;
    Marked::destroyed = 0;
    std::atomic<int> round { -1 };
    std::atomic<int> done { 0 };
    JavaPtr<Marked> strong;
    JavaPtr<ref::Reference> weak = jnew<ref::Reference>();
    std::atomic<int> gotLive { 0 };

    std::thread dropper([&] {
        for (int r = 0; r < ROUNDS; ++r) {
            while (round.load() < r)
                std::this_thread::yield();
            strong = nullptr;
            done.fetch_add(1);
        }
    });
    std::thread getter([&] {
        for (int r = 0; r < ROUNDS; ++r) {
            while (round.load() < r)
                std::this_thread::yield();
            for (;;) {
                JavaPtr<Object> got = weak->get();
                if (!got)
                    break;
                int alive = java_cast<Marked>(got)->alive;
                EXPECT_EQ(alive, Marked::ALIVE) << "get() gave an object that is dying";
                if (alive != Marked::ALIVE)
                    break;
                gotLive.fetch_add(1, std::memory_order_relaxed);
            }
            done.fetch_add(1);
        }
    });
    for (int r = 0; r < ROUNDS; ++r) {
        if (r % 2)
            std::thread([&] { strong = jnew<Marked>(); }).join();
        else
            strong = jnew<Marked>();
        weak->enqueueOn(strong.get());
        round.store(r);
        // The getter stops only once the object died; a maker that still runs has to reach a merge point.
        while (done.load() < 2 * (r + 1))
            Thread::yield();
        ASSERT_EQ(Marked::destroyed.load(), r + 1);
        ASSERT_FALSE(weak->get());
    }
    dropper.join();
    getter.join();
    EXPECT_EQ(Marked::destroyed.load(), ROUNDS);
    EXPECT_GT(gotLive.load(), 0);
}

// The same hand-over between runtime threads, which are cooperative user threads sharing one carrier in the
// other build: a producer that ends while a consumer still holds what it made, and a consumer that keeps some
// until after both ended. Drops the producer had to merge are settled by its ending at the latest.
TEST(ThreadsCounts, RuntimeThreadsHandObjectsOverAndEnd)
{
    constexpr int COUNT = 3000;
    Marked::destroyed = 0;
    JavaPtr<Object> monitor = jnew<Object>();
    JavaPtr<JArray<JavaPtr<Marked>>> slots = new JArray<JavaPtr<Marked>>(COUNT);
    JavaPtr<JArray<JavaPtr<Marked>>> extra = new JArray<JavaPtr<Marked>>(COUNT);
    JavaPtr<JArray<JavaPtr<Marked>>> kept = new JArray<JavaPtr<Marked>>(COUNT);
    int produced = 0;
    JavaPtr<Thread> producer = threadtest::startThread([&] {
        for (int i = 0; i < COUNT; ++i) {
            JavaPtr<Marked> m = jnew<Marked>();
            JavaPtr<LockObject> block = monitor->startSync();
            // Counted twice by the maker and dropped by the consumer: the second drop goes below zero.
            slots[i] = m;
            extra[i] = m;
            produced = i + 1;
            monitor->notifyAll();
            if (i % 64 == 0)
                Thread::yield();
        }
    });
    JavaPtr<Thread> consumer = threadtest::startThread([&] {
        for (int i = 0; i < COUNT; ++i) {
            JavaPtr<Marked> m;
            {
                JavaPtr<LockObject> block = monitor->startSync();
                while (produced <= i)
                    monitor->wait();
                m = std::move(slots[i]);
                extra[i] = nullptr;
            }
            ASSERT_EQ(m->alive, Marked::ALIVE);
            if (i % 3 == 0)
                kept[i] = std::move(m);
        }
    });
    producer->join();
    consumer->join();
    EXPECT_EQ(Marked::destroyed.load(), COUNT - (COUNT + 2) / 3);
    for (int i = 0; i < COUNT; i += 3)
        ASSERT_EQ(kept[i]->refCount.load(), 1);
    kept = nullptr;
    // An ended maker's objects die with the drop. A user thread's carrier lives on: drops that reach it before
    // it is idle again wait in its queue for its next merge point, which comes at the latest as it goes idle.
    EXPECT_TRUE(threadtest::eventually([] { return Marked::destroyed.load() == COUNT; })) << Marked::destroyed.load();
    producer = nullptr;
    consumer = nullptr;
    Thread::tidyUpNormal();
}
