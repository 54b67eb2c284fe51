// Objects made on one thread and dropped on another, handed over through the collections: every object dies
// exactly once, after its last holder let go, whichever thread that was and whether its maker still runs.
#include "java/lang/LockObject.h"
#include "java/lang/String.h"
#include "java/util/Hashtable.h"
#include "java/util/Vector.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using java::lang::LockObject;
using java::lang::Object;
using java::util::Hashtable;
using java::util::Vector;

namespace {

// A parcel knows its number and whether it is still alive, so a consumer that got freed memory would see it.
struct Parcel : Object {
    TOLV_CLASS(Parcel, "test.handoff.Parcel", Object)
    static inline std::atomic<int> made { 0 };
    static inline std::atomic<int> destroyed { 0 };
    static constexpr int ALIVE = 0x5ca1ab1e;
    int number = 0;
    int alive = ALIVE;
    Parcel* TOLVinvokeconstructor(int n)
    {
        number = n;
        made.fetch_add(1, std::memory_order_relaxed);
        return this;
    }
    ~Parcel() override
    {
        EXPECT_EQ(alive, ALIVE) << "destroyed twice";
        alive = 0;
        destroyed.fetch_add(1, std::memory_order_relaxed);
    }
};

constexpr int PRODUCERS = 3;
constexpr int CONSUMERS = 3;
constexpr int PER_PRODUCER = 4000;

// Producers and consumers meet on a monitor; consumers wait while there is nothing to take.
struct Exchange {
    JavaPtr<Object> monitor = jnew<Object>();
    int producersLeft = PRODUCERS;
};

void startCounting()
{
    Parcel::made = 0;
    Parcel::destroyed = 0;
}

} // namespace

TEST(ThreadsHandOff, AVectorCarriesObjectsFromProducersToConsumers)
{
    startCounting();
    Exchange ex;
    JavaPtr<Vector> queue = jnew<Vector>();
    std::vector<int> seen(PRODUCERS * PER_PRODUCER, 0);
    // Some parcels outlive the threads on both sides and are dropped here at the end.
    JavaPtr<Vector> kept = jnew<Vector>();
    std::vector<std::thread> threads;
    for (int p = 0; p < PRODUCERS; ++p)
        threads.emplace_back([&, p] {
            for (int i = 0; i < PER_PRODUCER; ++i) {
                JavaPtr<Parcel> parcel = jnew<Parcel>(p * PER_PRODUCER + i);
                JavaPtr<LockObject> block = ex.monitor->startSync();
                queue->addElement(parcel);
                if (i % 7 == 0)
                    queue->addElement(parcel); // the same parcel twice: two counts made here, dropped there
                ex.monitor->notifyAll();
            }
            JavaPtr<LockObject> block = ex.monitor->startSync();
            --ex.producersLeft;
            ex.monitor->notifyAll();
        });
    for (int c = 0; c < CONSUMERS; ++c)
        threads.emplace_back([&] {
            for (;;) {
                JavaPtr<Object> taken;
                {
                    JavaPtr<LockObject> block = ex.monitor->startSync();
                    while (queue->isEmpty() && ex.producersLeft > 0)
                        ex.monitor->wait();
                    if (queue->isEmpty())
                        return;
                    taken = queue->firstElement();
                    queue->removeElementAt(0);
                    JavaPtr<Parcel> parcel = java_cast<Parcel>(taken);
                    ASSERT_TRUE(parcel);
                    ASSERT_EQ(parcel->alive, Parcel::ALIVE);
                    ++seen[size_t(parcel->number)];
                    if (parcel->number % 100 == 0 && !kept->contains(taken))
                        kept->addElement(taken);
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int n = 0; n < PRODUCERS * PER_PRODUCER; ++n)
        ASSERT_EQ(seen[size_t(n)], n % PER_PRODUCER % 7 == 0 ? 2 : 1) << "parcel " << n;
    EXPECT_EQ(Parcel::destroyed.load(), Parcel::made.load() - kept->size());
    for (int i = 0; i < kept->size(); ++i)
        EXPECT_EQ(kept->elementAt(i)->refCount.load(), 2) << "the vector's count and the copy just made";
    kept = nullptr;
    EXPECT_EQ(Parcel::destroyed.load(), PRODUCERS * PER_PRODUCER);
}

TEST(ThreadsHandOff, AHashtableCarriesObjectsFromProducersToConsumers)
{
    startCounting();
    Exchange ex;
    JavaPtr<Hashtable> table = jnew<Hashtable>();
    std::atomic<int> taken { 0 };
    std::vector<std::thread> threads;
    for (int p = 0; p < PRODUCERS; ++p)
        threads.emplace_back([&, p] {
            for (int i = 0; i < PER_PRODUCER; ++i) {
                int n = p * PER_PRODUCER + i;
                // Key and value are both made here; the consumer drops the table's counts on both.
                JavaPtr<Object> key = jstr("k") + static_cast<long long>(n);
                JavaPtr<LockObject> block = ex.monitor->startSync();
                table->put(key, jnew<Parcel>(n));
                ex.monitor->notifyAll();
            }
            JavaPtr<LockObject> block = ex.monitor->startSync();
            --ex.producersLeft;
            ex.monitor->notifyAll();
        });
    for (int c = 0; c < CONSUMERS; ++c)
        threads.emplace_back([&, c] {
            // Each consumer looks for the numbers of its own residue, so all of them are taken exactly once.
            for (int n = c; n < PRODUCERS * PER_PRODUCER; n += CONSUMERS) {
                JavaPtr<Object> key = jstr("k") + static_cast<long long>(n);
                JavaPtr<LockObject> block = ex.monitor->startSync();
                JavaPtr<Object> value;
                while (!(value = table->remove(key)))
                    ex.monitor->wait();
                block = nullptr;
                JavaPtr<Parcel> parcel = java_cast<Parcel>(std::move(value));
                ASSERT_TRUE(parcel);
                ASSERT_EQ(parcel->number, n);
                taken.fetch_add(1);
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(taken.load(), PRODUCERS * PER_PRODUCER);
    EXPECT_TRUE(table->isEmpty());
    EXPECT_EQ(Parcel::destroyed.load(), PRODUCERS * PER_PRODUCER);
}
