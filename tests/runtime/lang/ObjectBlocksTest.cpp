// A thread makes its objects in the blocks of objects it freed, kept by exact size. These cases mix sizes that
// are kept and one that is not, free objects on threads that did not make them, end threads that keep blocks
// (the leak checker sees any block an ending thread forgets), and check that a freed object stays dead to the
// address checker.
#include "JavaPtr.h"
#include "java/lang/Object.h"
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace java::lang;

namespace {

// An object whose every byte of payload tells which object it is; N bytes make each class its own size.
template <int N> struct Filled : Object {
    TOLV_CLASS(Filled, "test.blocks.Filled", Object)
    unsigned char payload[N];
    Filled* TOLVinvokeconstructor(int mark)
    {
        Object::TOLVinvokeconstructor();
        memset(payload, mark & 0xff, N);
        return this;
    }
    bool holds(int mark) const
    {
        for (unsigned char b : payload) {
            if (b != (mark & 0xff))
                return false;
        }
        return true;
    }
};

// One object of each size, all with the same mark: sizes from the smallest kept to one too large to be kept.
struct Set {
    JavaPtr<Filled<1>> a;
    JavaPtr<Filled<24>> b;
    JavaPtr<Filled<100>> c;
    JavaPtr<Filled<400>> d;
    int mark = 0;

    static Set make(int mark)
    {
        return Set { jnew<Filled<1>>(mark), jnew<Filled<24>>(mark), jnew<Filled<100>>(mark), jnew<Filled<400>>(mark),
            mark };
    }
    bool whole() const { return a->holds(mark) && b->holds(mark) && c->holds(mark) && d->holds(mark); }
};

// Rounds of sets, a third kept and the rest dropped at once, so later sets are made in dropped sets' blocks.
void keepAndDrop(std::vector<Set>& kept, int rounds, int first)
{
    for (int round = 0; round < rounds; ++round) {
        std::vector<Set> dropped;
        for (int i = 0; i < 300; ++i) {
            int mark = first + round * 300 + i;
            (i % 3 == 0 ? kept : dropped).push_back(Set::make(mark));
        }
    }
}

} // namespace

TEST(ObjectBlocks, ReusedBlocksNeverShareFields)
{
    std::vector<Set> kept;
    keepAndDrop(kept, 4, 0);
    for (const Set& s : kept)
        ASSERT_TRUE(s.whole()) << "set " << s.mark;
}

TEST(ThreadsObjectBlocks, FreedOnAnotherThreadAndByEndingThreads)
{
    std::vector<Set> made;
    std::thread maker([&made] {
        std::vector<Set> kept;
        keepAndDrop(kept, 2, 1000);
        made = std::move(kept);
    });
    maker.join();
    for (const Set& s : made)
        ASSERT_TRUE(s.whole()) << "set " << s.mark;
    // The sets die on a thread that did not make them; it keeps their blocks, makes new sets in them, and
    // ends with blocks still kept.
    std::thread freer([&made] {
        made.clear();
        std::vector<Set> kept;
        keepAndDrop(kept, 1, 5000);
        for (const Set& s : kept)
            ASSERT_TRUE(s.whole()) << "set " << s.mark;
    });
    freer.join();
    std::vector<Set> kept;
    keepAndDrop(kept, 1, 7000);
    for (const Set& s : kept)
        ASSERT_TRUE(s.whole()) << "set " << s.mark;
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ObjectBlocksDeathTest, AFreedObjectStaysDeadToTheAddressChecker)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Filled<24>* raw;
            {
                JavaPtr<Filled<24>> o = jnew<Filled<24>>(7);
                raw = o.get();
            }
            volatile unsigned char seen = raw->payload[3];
            (void)seen;
        },
        "AddressSanitizer: (use-after-poison|heap-use-after-free)");
}
#endif
