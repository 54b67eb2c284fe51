/*
 * Pins down Hashtable's visible behaviour on small fixed cases. Entries come out by bucket, then
 * by slot. A replaced key keeps its slot but takes the new key object, and a removed slot becomes
 * a hole that a later key in the same bucket reuses. Capacity grows by four thirds once the count
 * passes three quarters of it. The tests also cover tables of one or two buckets, null values kept
 * in step with their keys, null keys rejected with NullPointerException, and rebuilds that keep
 * slot order without touching bucket arrays held elsewhere.
 */
#include "java/util/Hashtable.h"
#include "ClasslibTestSupport.h"
#include "java/lang/NullPointerException.h"
#include <gtest/gtest.h>

using namespace java::util;
using classlibtest::text;
using java::lang::NullPointerException;
using java::lang::Object;

namespace {

JavaPtr<Object> str(const std::string& s) { return java::io::stringFromBytes(s); }

// Turns each element into its text, writing "<null>" for a null value so positions still line up.
std::vector<std::string> drain(JavaPtr<Enumeration> e)
{
    std::vector<std::string> out;
    while (e->hasMoreElements()) {
        JavaPtr<Object> o = e->nextElement();
        out.push_back(o ? text(o->toString()) : "<null>");
    }
    return out;
}

// A key with a chosen hash, equal only to itself.
struct HashedKey : Object {
    TOLV_CLASS(HashedKey, "test.HashedKey", Object)
    int hash = 0;
    int hashCode() override { return hash; }
};

} // namespace

TEST(Hashtable, IteratesInBucketOrder)
{
    JavaPtr<Hashtable> t = jnew<Hashtable>();
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(text(t->toString()), "{}");
    EXPECT_TRUE(drain(t->keys()).empty());
    EXPECT_FALSE(t->get(str("a")));

    t->put(str("a"), str("1"));
    t->put(str("b"), str("2"));
    t->put(str("c"), str("3"));
    // With the default 11 buckets, "a" (97), "b" (98) and "c" (99) land in buckets 9, 10 and 0, so
    // c comes first.
    EXPECT_EQ(text(t->toString()), "{c,3, a,1, b,2}");
    EXPECT_EQ(drain(t->keys()), (std::vector<std::string> { "c", "a", "b" }));
    EXPECT_EQ(drain(t->elements()), (std::vector<std::string> { "3", "1", "2" }));
    EXPECT_EQ(text(t->get(str("b"))->toString()), "2");
    EXPECT_EQ(t->size(), 3);
}

TEST(Hashtable, ReplacesRemovesAndReusesSlots)
{
    JavaPtr<Hashtable> t = jnew<Hashtable>();
    // Two equal strings that are separate objects, to show which key object the table keeps.
    JavaPtr<Object> first = str("k");
    JavaPtr<Object> second = str("k");
    t->put(first, str("old"));
    EXPECT_EQ(text(t->put(second, str("new"))->toString()), "old");
    EXPECT_EQ(t->size(), 1);
    EXPECT_TRUE(t->keys()->nextElement() == second) << "the new key object is stored";

    // "Aa" and "BB" share the hash 2112 and so bucket 0; "c" (99) lands there too.
    t->put(str("Aa"), str("1"));
    t->put(str("BB"), str("2"));
    EXPECT_EQ(text(t->remove(str("Aa"))->toString()), "1");
    EXPECT_FALSE(t->remove(str("Aa")));
    EXPECT_EQ(t->size(), 2);
    t->put(str("c"), str("3"));
    // Bucket 0 holds c, then BB, and k is alone in bucket 8 (107 % 11 = 8).
    EXPECT_EQ(drain(t->keys()), (std::vector<std::string> { "c", "BB", "k" })) << "c reuses Aa's slot";
    EXPECT_TRUE(t->containsKey(str("BB")));
    EXPECT_FALSE(t->containsKey(str("Aa")));
    EXPECT_TRUE(t->contains(str("3")));
    EXPECT_FALSE(t->contains(str("1")));

    // A negative hash must still pick a bucket in range and be found again.
    JavaPtr<HashedKey> negative = jnew<HashedKey>();
    negative->hash = -1;
    t->put(negative, str("neg"));
    EXPECT_EQ(text(t->get(negative)->toString()), "neg");
}

TEST(Hashtable, GrowsByFourThirds)
{
    JavaPtr<Hashtable> t = jnew<Hashtable>();
    std::vector<std::pair<int, int>> growth;
    for (int i = 1; i <= 32; ++i) {
        int before = t->capacity;
        t->put(str("key" + std::to_string(i)), str(std::to_string(i)));
        if (t->capacity != before)
            growth.emplace_back(i, t->capacity);
    }
    // Each growth comes when the new count passes capacity * 3 >> 2: 8 of 11 at the ninth key,
    // then 10 of 14, 13 of 18, 18 of 24, 24 of 32 and 31 of 42. Each new capacity is the old one
    // times 4 / 3, for example 42 * 4 / 3 = 56.
    EXPECT_EQ(growth,
        (std::vector<std::pair<int, int>> { { 9, 14 }, { 11, 18 }, { 14, 24 }, { 19, 32 }, { 25, 42 }, { 32, 56 } }));
    EXPECT_EQ(t->size(), 32);
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(text(t->get(str("key" + std::to_string(i)))->toString()), std::to_string(i));
    t->clear();
    // clear keeps the grown capacity.
    EXPECT_EQ(t->capacity, 56);
    EXPECT_EQ(t->size(), 0);
    EXPECT_FALSE(t->get(str("key1")));
}

// One or two buckets are past the load threshold at every insertion; each rebuild must stay linear.
TEST(Hashtable, TinyTablesKeepTheirBuckets)
{
    // -5 and 0 become one bucket. With 1 or 2 buckets the limit is 0 or 1, and capacity * 4 / 3
    // rounds back to the same size, so every put past the limit rebuilds in place.
    for (int buckets : { -5, 0, 1, 2 }) {
        JavaPtr<Hashtable> t = jnew<Hashtable>(buckets);
        for (int i = 0; i < 64; ++i)
            t->put(str(std::to_string(i)), str("v" + std::to_string(i)));
        EXPECT_EQ(t->capacity, std::max(buckets, 1));
        EXPECT_EQ(t->size(), 64);
        for (int i = 0; i < 64; i += 7)
            EXPECT_EQ(text(t->get(str(std::to_string(i)))->toString()), "v" + std::to_string(i));
    }
}

// A stored null value keeps its place, so the i-th key and the i-th value stay one entry.
TEST(Hashtable, NullValuesStayAlignedWithTheirKeys)
{
    JavaPtr<Hashtable> t = jnew<Hashtable>();
    t->put(str("a"), nullptr);
    t->put(str("b"), str("v"));
    EXPECT_EQ(t->size(), 2);
    EXPECT_FALSE(t->get(str("a")));
    EXPECT_TRUE(t->containsKey(str("a")));
    EXPECT_FALSE(t->contains(str("v2")));
    // a (97) and b (98) sit in buckets 9 and 10, so they come out in put order.
    EXPECT_EQ(drain(t->keys()), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(drain(t->elements()), (std::vector<std::string> { "<null>", "v" }));
    EXPECT_EQ(text(t->toString()), "{a,null, b,v}");
}

TEST(Hashtable, NullKeysThrow)
{
    JavaPtr<Hashtable> t = jnew<Hashtable>();
    EXPECT_THROW(t->put(nullptr, str("v")), NullPointerException);
    EXPECT_THROW(t->get(nullptr), NullPointerException);
    EXPECT_THROW(t->containsKey(nullptr), NullPointerException);
    EXPECT_THROW(t->remove(nullptr), NullPointerException);
    EXPECT_THROW(t->contains(nullptr), NullPointerException);
    // The rejected put added nothing.
    EXPECT_EQ(t->size(), 0);
}

// Growth puts entries back in slot order, leaves no empty slots behind, and leaves arrays that somebody else
// still holds as they were.
TEST(Hashtable, GrowthKeepsSlotOrder)
{
    for (bool holdBucket : { false, true }) {
        SCOPED_TRACE(holdBucket);
        JavaPtr<Hashtable> t = jnew<Hashtable>();
        // Multiples of 154 land in bucket 0 of both 11 and 14 buckets.
        auto key = [](int hash) {
            JavaPtr<HashedKey> k = jnew<HashedKey>();
            k->hash = hash;
            return JavaPtr<Object>(k);
        };
        std::vector<JavaPtr<Object>> stored;
        for (int i = 0; i < 8; ++i) {
            stored.push_back(key(154 * i));
            t->put(stored.back(), str(std::to_string(i)));
        }
        // Hash 308 leaves a hole at slot 2 of bucket 0. Eight entries, then seven, keep the count
        // at or under the limit of 8.
        t->remove(stored[2]);
        // When holdBucket is set, the test keeps its own reference to bucket 0's key array from
        // before the growth.
        JavaPtr<Hashtable::Slots> held = holdBucket ? t->keyBuckets->data[0] : nullptr;
        // Hash 1 goes to bucket 1 and makes eight entries, still with no growth.
        t->put(key(1), str("x"));
        ASSERT_EQ(t->capacity, 11);
        stored.push_back(key(154 * 8));
        // The ninth entry grows 11 buckets to 14. Bucket 0's seven survivors move in slot order
        // without the hole, the hash-1 key goes to bucket 1, and 1232 is appended last to bucket
        // 0, giving it 8 slots.
        t->put(stored.back(), str("8"));
        ASSERT_EQ(t->capacity, 14);

        std::vector<int> hashes;
        for (JavaPtr<Enumeration> e = t->keys(); e->hasMoreElements();)
            hashes.push_back(e->nextElement()->hashCode());
        EXPECT_EQ(hashes, (std::vector<int> { 0, 154, 462, 616, 770, 924, 1078, 1232, 1 }));
        EXPECT_EQ(drain(t->elements()), (std::vector<std::string> { "0", "1", "3", "4", "5", "6", "7", "8", "x" }));
        EXPECT_EQ(t->keyBuckets->data[0]->length, 8);
        EXPECT_EQ(t->valueBuckets->data[0]->length, 8);
        EXPECT_EQ(t->keyBuckets->data[1]->length, 1);
        // The held array still shows the old layout, hole included, so the rebuild made new arrays
        // instead of changing this one.
        if (held) {
            EXPECT_EQ(held->length, 8);
            EXPECT_TRUE(held->data[0] == stored[0]);
            EXPECT_FALSE(held->data[2]);
        }
    }
}
