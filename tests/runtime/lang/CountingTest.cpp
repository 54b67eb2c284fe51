// Counts taken without locked instructions (new objects, new monitor blocks) and counts handed on by moves and
// casts: every object still ends with the count its holders give it and dies exactly once.
#include "java/lang/LockObject.h"
#include "java/lang/String.h"
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace java::lang;

namespace {

struct Tracked : Object {
    TOLV_CLASS(Tracked, "test.counting.Tracked", Object)
    static inline std::atomic<int> destroyed { 0 };
    ~Tracked() override { destroyed.fetch_add(1, std::memory_order_relaxed); }
};

// A constructor body that makes and drops counted references to the object it builds, as code that passes
// `this` to a helper does.
struct SelfReferring : Tracked {
    TOLV_CLASS(SelfReferring, "test.counting.SelfReferring", Tracked)
    int countInBody = 0;
    SelfReferring* TOLVinvokeconstructor(bool fail)
    {
        {
            JavaPtr<SelfReferring> self(this);
            countInBody = refCount.load();
        }
        if (fail)
            throw std::runtime_error("constructor body failed");
        return this;
    }
};

} // namespace

TEST(Counting, ANewObjectCountsItsOneReference)
{
    Tracked::destroyed = 0;
    {
        JavaPtr<Tracked> t = jnew<Tracked>();
        EXPECT_EQ(t->refCount.load(), 1);
        JavaPtr<Object> plain = jnew<Object>();
        EXPECT_EQ(plain->refCount.load(), 1);
    }
    EXPECT_EQ(Tracked::destroyed.load(), 1);
}

TEST(Counting, ReferencesMadeByAConstructorBodyDoNotDestroyTheObject)
{
    Tracked::destroyed = 0;
    {
        JavaPtr<SelfReferring> s = jnew<SelfReferring>(false);
        EXPECT_EQ(Tracked::destroyed.load(), 0);
        EXPECT_EQ(s->countInBody, 2);
        EXPECT_EQ(s->refCount.load(), 1);
    }
    EXPECT_EQ(Tracked::destroyed.load(), 1);
    EXPECT_THROW(jnew<SelfReferring>(true), std::runtime_error);
    EXPECT_EQ(Tracked::destroyed.load(), 2);
}

TEST(Counting, CastingAReferenceThatGoesAwayHandsItsCountOn)
{
    Tracked::destroyed = 0;
    JavaPtr<Object> source = jnew<Tracked>();
    Object* object = source.get();

    JavaPtr<String> wrong = java_cast<String>(std::move(source));
    EXPECT_FALSE(wrong);
    ASSERT_EQ(source.get(), object) << "a failed cast leaves its argument holding the object";
    EXPECT_EQ(object->refCount.load(), 1);

    JavaPtr<Tracked> right = java_cast<Tracked>(std::move(source));
    ASSERT_TRUE(right);
    EXPECT_FALSE(source);
    EXPECT_EQ(right->refCount.load(), 1);

    // From a temporary, and back up through a widening assignment from a temporary.
    JavaPtr<Object> widened;
    widened = java_cast<Tracked>(JavaPtr<Object>(right));
    EXPECT_EQ(right->refCount.load(), 2);
    widened = right; // the same object again: its count stays
    EXPECT_EQ(right->refCount.load(), 2);
    widened = nullptr;
    right = nullptr;
    EXPECT_EQ(Tracked::destroyed.load(), 1);
}

TEST(Counting, AMonitorBlockIsTheOnlyHolderOfItselfAndKeepsItsObject)
{
    Tracked::destroyed = 0;
    {
        // The block is all that holds the object: it must outlive the block's statement.
        JavaPtr<LockObject> block = jnew<Tracked>()->startSync();
        ASSERT_TRUE(block);
        EXPECT_EQ(block->refCount.load(), 1);
        EXPECT_EQ(block->lockedObject->refCount.load(), 1);
        EXPECT_EQ(Tracked::destroyed.load(), 0);
    }
    EXPECT_EQ(Tracked::destroyed.load(), 1);

    JavaPtr<Object> o = jnew<Object>();
    {
        JavaPtr<LockObject> block = o->startSync();
        EXPECT_EQ(o->refCount.load(), 2);
        EXPECT_FALSE(o->startSync());
    }
    EXPECT_EQ(o->refCount.load(), 1);
    EXPECT_EQ(o->monitorOwner.load(), nullptr);
}

// Objects made on one thread and dropped on another, and blocks on one shared object, from four threads.
namespace {

// A comb: a long spine, each spine node with a short side chain. Destruction begins with a node, then what its
// fields held, last field first: its side chain, then the rest of the spine.
struct Tooth : Object {
    TOLV_CLASS(Tooth, "test.counting.Tooth", Object)
    static inline std::vector<int>* order = nullptr;
    int id = 0;
    JavaPtr<Tooth> next;
    JavaPtr<Tooth> side;
    ~Tooth() override { order->push_back(id); }
};

} // namespace

// However deep the destruction goes, objects begin their destruction in the order nested destructors would
// begin it: every object that one destructor lets go comes before those let go earlier further up.
TEST(Counting, DeepDestructionKeepsTheNestedOrder)
{
    constexpr int SPINE = 200;
    constexpr int SIDE = 3;
    std::vector<int> order;
    std::vector<int> expected;
    Tooth::order = &order;
    {
        JavaPtr<Tooth> spine;
        for (int i = SPINE - 1; i >= 0; --i) {
            JavaPtr<Tooth> t = jnew<Tooth>();
            t->id = i * 100;
            t->next = std::move(spine);
            JavaPtr<Tooth>* tail = &t->side;
            for (int k = 1; k <= SIDE; ++k) {
                *tail = jnew<Tooth>();
                (*tail)->id = i * 100 + k;
                tail = &(*tail)->next;
            }
            spine = std::move(t);
        }
        for (int i = 0; i < SPINE; ++i) {
            for (int k = 0; k <= SIDE; ++k)
                expected.push_back(i * 100 + k);
        }
    }
    Tooth::order = nullptr;
    EXPECT_EQ(order, expected);
}

TEST(ThreadsCounting, ObjectsAndBlocksCrossingThreadsKeepExactCounts)
{
    Tracked::destroyed = 0;
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 20000;
    JavaPtr<Object> shared = jnew<Object>();
    JavaPtr<Object> slot;
    long long entered = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < ROUNDS; ++i) {
                JavaPtr<Object> made = jnew<Tracked>();
                JavaPtr<LockObject> block = shared->startSync();
                ++entered;
                JavaPtr<Object> previous = std::move(slot);
                slot = java_cast<Tracked>(std::move(made));
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(entered, THREADS * ROUNDS);
    EXPECT_EQ(shared->refCount.load(), 1);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->refCount.load(), 1);
    EXPECT_EQ(Tracked::destroyed.load(), THREADS * ROUNDS - 1);
    slot = nullptr;
    EXPECT_EQ(Tracked::destroyed.load(), THREADS * ROUNDS);
}
