// Counting under stress: weak references racing an object's last drop, very long chains dropped on any kind of
// thread, and objects other threads drop last while their maker keeps busy or sleeps.
#include "ThreadTestSupport.h"
#include "java/lang/ref/Reference.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace java::lang;

namespace {

using threadtest::Marked;

void resetCounts()
{
    mergeQueuedCounts();
    Marked::destroyed = 0;
    Marked::diedOnDropper = 0;
}

// Runs `step` once a round, as soon as the round has begun.
template <class Step> void eachRound(int rounds, const std::atomic<int>& round, std::atomic<int>& finished, Step step)
{
    for (int r = 0; r < rounds; ++r) {
        while (round.load() < r)
            std::this_thread::yield();
        step();
        finished.fetch_add(1);
    }
}

// A short pause of varying length, so that racing steps meet in every order.
void pause(unsigned& seed)
{
    seed = seed * 1103515245u + 12345u;
    for (unsigned i = (seed >> 16) % 200; i > 0; --i)
        std::atomic_signal_fence(std::memory_order_seq_cst);
}

} // namespace

// Three threads at once: one drops the last strong reference, one gets the object through a weak reference, one
// clears that weak reference. Whichever wins, get() answers a live object or null, the object dies exactly once,
// and its death never touches a list that clear() emptied. Rounds alternate between a maker that still runs (its
// own last drop decides) and one that has ended (the drop is settled by whoever makes it).
TEST(ThreadsCountsStress, WeakGetAndClearRaceTheLastDrop)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int ROUNDS = 600;
#else
    constexpr int ROUNDS = 1500;
#endif
    resetCounts();
    JavaPtr<Marked> strong;
    JavaPtr<ref::Reference> weak = jnew<ref::Reference>();
    std::atomic<int> round { -1 };
    std::atomic<int> finished { 0 };
    std::atomic<int> gotDying { 0 };

    std::thread getter([&] {
        unsigned seed = 7;
        eachRound(ROUNDS, round, finished, [&] {
            pause(seed);
            while (JavaPtr<Object> got = weak->get()) {
                if (java_cast<Marked>(got)->alive != Marked::ALIVE) {
                    gotDying.fetch_add(1);
                    break;
                }
            }
        });
    });
    std::thread clearer([&] {
        unsigned seed = 11;
        eachRound(ROUNDS, round, finished, [&] {
            pause(seed);
            weak->clear();
        });
    });

    unsigned seed = 3;
    for (int r = 0; r < ROUNDS; ++r) {
        if (r % 2)
            std::thread([&] { strong = jnew<Marked>(); }).join();
        else
            strong = jnew<Marked>();
        weak->enqueueOn(strong.get());
        round.store(r);
        pause(seed);
        strong = nullptr;
        // The getter may hold the last count and hand it back to this thread: yielding merges it.
        while (finished.load() < 2 * (r + 1) || Marked::destroyed.load() < r + 1)
            Thread::yield();
        ASSERT_EQ(Marked::destroyed.load(), r + 1);
        ASSERT_FALSE(weak->get());
    }
    getter.join();
    clearer.join();
    EXPECT_EQ(gotDying.load(), 0);
    EXPECT_EQ(Marked::destroyed.load(), ROUNDS);
}

namespace {

struct Link : Object {
    TOLV_CLASS(Link, "test.stress.Link", Object)
    static inline std::atomic<int> destroyed { 0 };
    JavaPtr<Link> next;
    ~Link() override { destroyed.fetch_add(1, std::memory_order_relaxed); }
};

constexpr int CHAIN = 1000000;

JavaPtr<Link> chain()
{
    JavaPtr<Link> head;
    for (int i = 0; i < CHAIN; ++i) {
        JavaPtr<Link> link = jnew<Link>();
        link->next = std::move(head);
        head = std::move(link);
    }
    return head;
}

} // namespace

// Dropping the head of a million-link list frees every link, whatever thread made it and whatever thread drops
// it: destruction takes no stack per link (a runtime thread's stack is small).
TEST(ThreadsCountsStress, AMillionLinkListIsFreedOnAnyThread)
{
    using Step = void (*)();
    struct Case {
        const char* what;
        Step run;
    } cases[] = {
        { "made and dropped on this thread",
            [] {
                JavaPtr<Link> head = chain();
                head = nullptr;
            } },
        { "made and dropped on a runtime thread",
            [] {
                JavaPtr<Thread> t = threadtest::startThread([] {
                    JavaPtr<Link> head = chain();
                    head = nullptr;
                });
                t->join();
            } },
        { "made here, dropped on a runtime thread while this one waits in join",
            [] {
                JavaPtr<Link> head = chain();
                JavaPtr<Thread> t = threadtest::startThread([&head] { head = nullptr; });
                t->join();
            } },
        { "made on a thread that ended, dropped here",
            [] {
                JavaPtr<Link> head;
                std::thread([&head] { head = chain(); }).join();
                head = nullptr;
            } },
    };
    for (const Case& c : cases) {
        Link::destroyed = 0;
        c.run();
        mergeQueuedCounts();
        EXPECT_EQ(Link::destroyed.load(), CHAIN) << c.what;
    }
    Thread::tidyUpNormal();
}

namespace {

// Marked, laid out on a cache line of its own: made by the allocator's aligned forms.
struct alignas(64) AlignedMarked : Marked {
    TOLV_CLASS(AlignedMarked, "test.counts.AlignedMarked", Marked)
};

// The most objects of class K alive at once while one thread makes COUNT of them and hands each to another
// thread, which drops it.
template <class K> int mostLiveWhileMakingAndDropping()
{
    constexpr int COUNT = 20000;
    constexpr int RING = 16;
    resetCounts();
    const int liveBefore = Marked::live.load();
    JavaPtr<K> ring[RING];
    std::atomic<int> made { 0 };
    std::atomic<int> taken { 0 };
    int mostLive = 0;

    std::thread maker([&] {
        for (int i = 0; i < COUNT; ++i) {
            JavaPtr<K> t = jnew<K>();
            while (i - taken.load(std::memory_order_acquire) >= RING)
                std::this_thread::yield();
            ring[i % RING] = std::move(t);
            made.store(i + 1, std::memory_order_release);
            mostLive = std::max(mostLive, Marked::live.load(std::memory_order_relaxed) - liveBefore);
        }
    });
    std::thread dropper([&] {
        for (int i = 0; i < COUNT; ++i) {
            while (made.load(std::memory_order_acquire) <= i)
                std::this_thread::yield();
            JavaPtr<K> t = std::move(ring[i % RING]);
            taken.store(i + 1, std::memory_order_release);
        }
    });
    dropper.join();
    maker.join();
    EXPECT_EQ(Marked::destroyed.load(), COUNT);
    return mostLive;
}

} // namespace

// A maker that only makes objects and hands them to another thread, which drops them, reaches no sleep, wait or
// yield: what it is handed back is merged as it makes the next ones, so the dead never pile up, whatever the
// class's alignment. The bound: the ring of 16, a few in flight and those dropped since the maker last made one.
TEST(ThreadsCountsStress, ObjectsDroppedElsewhereDoNotPileUpWhileTheirMakerKeepsMaking)
{
    EXPECT_LT(mostLiveWhileMakingAndDropping<Marked>(), 20 * 16);
    EXPECT_LT(mostLiveWhileMakingAndDropping<AlignedMarked>(), 20 * 16) << "over-aligned";
}

// A maker asleep counts nothing, so what another thread drops of its objects meanwhile dies there and then,
// instead of waiting for the maker to wake.
TEST(ThreadsCountsStress, ObjectsDroppedWhileTheirMakerSleepsDieAtOnce)
{
    constexpr int ROUNDS = 25;
    resetCounts();
    JavaPtr<Marked> handed;
    std::atomic<int> offered { 0 };
    std::atomic<int> dropped { 0 };

    std::thread maker([&] {
        for (int r = 0; r < ROUNDS; ++r) {
            handed = jnew<Marked>();
            offered.store(r + 1);
            Thread::sleep(40);
            while (dropped.load() <= r)
                std::this_thread::yield();
        }
    });
    std::thread dropper([&] {
        Marked::onDropper = true;
        for (int r = 0; r < ROUNDS; ++r) {
            while (offered.load() <= r)
                std::this_thread::yield();
            // Most times the maker is asleep by now.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            handed = nullptr;
            dropped.store(r + 1);
        }
    });
    dropper.join();
    maker.join();
    EXPECT_EQ(Marked::destroyed.load(), ROUNDS);
    EXPECT_GT(Marked::diedOnDropper.load(), ROUNDS / 2);
}
