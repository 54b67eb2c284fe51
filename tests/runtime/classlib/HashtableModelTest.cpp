// Hashtable against a plain model of its buckets: the same entries in the same order, the same growth, and the
// same calls of the keys' hashCode and equals, over long random runs that mix counted keys and strings.
#include "ClasslibTestSupport.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/util/Hashtable.h"
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using classlibtest::text;
using java::lang::Object;
using java::lang::String;
using java::util::Enumeration;
using java::util::Hashtable;

namespace {

// Counts calls of CountedKey::hashCode. The table's real calls and the model's imitation in
// takeHash both add to it, and callsOf diffs it around one call at a time.
int hashCalls = 0;
// Counts calls of CountedKey::equals. Model::same adds one for each comparison a counted probe
// makes, so the table and the model can be matched call for call.
int equalsCalls = 0;

// Equal to another CountedKey of the same id; counts every hashCode and equals.
struct CountedKey : Object {
    TOLV_CLASS(CountedKey, "test.CountedKey", Object)
    int id = 0;
    int hash = 0;
    int hashCode() override
    {
        ++hashCalls;
        return hash;
    }
    // Gives true only for another CountedKey with the same id. Any other object gives false, but
    // the call is still counted.
    bool equals(JavaPtr<Object> other) override
    {
        ++equalsCalls;
        JavaPtr<CountedKey> k = java_cast<CountedKey>(other);
        return k && k->id == id;
    }
};

// Makes a new key object on each call, so keys with equal ids are distinct objects. The hash is
// (id % 9) * 37 - 100: id 3 gives 11, and ids 0 and 9 both give -100, so there are nine hashes
// from -100 to 196.
JavaPtr<Object> countedKey(int id)
{
    JavaPtr<CountedKey> k = jnew<CountedKey>();
    k->id = id;
    // Few distinct hashes, some negative, so buckets collide.
    k->hash = (id % 9) * 37 - 100;
    return k;
}

JavaPtr<Object> str(const std::string& s) { return java::io::stringFromBytes(s); }

// The buckets as the table keeps them: a bucket has no slots until its first entry.
struct Model {
    // A slot with a null key is a hole left by remove. It keeps its place until a rebuild or a
    // clear drops it.
    struct Slot {
        JavaPtr<Object> key;
        JavaPtr<Object> value;
    };
    // The number of buckets, raised to 1 when the table is made with zero or a negative size.
    int capacity;
    // Live entries only; holes are not counted.
    int count = 0;
    std::vector<std::vector<Slot>> buckets;

    explicit Model(int initial)
        : capacity(initial < 1 ? 1 : initial)
        , buckets(size_t(capacity))
    {
    }

    static bool counted(const JavaPtr<Object>& k) { return java_instanceof<CountedKey>(k); }
    // Reads a counted key's hash field directly, so the model's own bookkeeping never bumps
    // hashCalls; only takeHash counts a call.
    static int hashOf(const JavaPtr<Object>& k)
    {
        if (counted(k))
            return java_cast<CountedKey>(k)->hash;
        return k->hashCode();
    }
    // probe.equals(stored), counting the call a counted key takes.
    static bool same(const JavaPtr<Object>& probe, const JavaPtr<Object>& stored)
    {
        // A counted probe is compared even against a hole, where stored is null, and that
        // comparison still counts as one equals call.
        if (counted(probe)) {
            ++equalsCalls;
            return stored && counted(stored) && java_cast<CountedKey>(stored)->id == java_cast<CountedKey>(probe)->id;
        }
        // A string probe counts nothing, because only CountedKey counts. So the model can skip the
        // call when the stored key is a hole or a counted key.
        return stored && !counted(stored) && probe->equals(stored);
    }
    // Takes the remainder unsigned, so a negative hash still lands in range. With 11 buckets, -100
    // becomes 4294967196 % 11 = 3, where a signed % would give -1.
    int bucketOf(int hash) const { return int(uint32_t(hash) % uint32_t(capacity)); }
    // hashCode as the table calls it: once per operation, counted for counted keys.
    static int takeHash(const JavaPtr<Object>& k)
    {
        if (counted(k))
            ++hashCalls;
        return hashOf(k);
    }

    // Takes one hash per call. It then looks for an equal key, grows if the new count is too high,
    // and finally fills the first hole or appends a new slot.
    JavaPtr<Object> put(const JavaPtr<Object>& key, const JavaPtr<Object>& value)
    {
        int hash = takeHash(key);
        std::vector<Slot>* bucket = &buckets[size_t(bucketOf(hash))];
        // With no entries the search is skipped, so the holes left in an emptied table cost no
        // equals calls.
        if (count > 0) {
            for (Slot& s : *bucket) {
                if (same(key, s.key)) {
                    JavaPtr<Object> old = s.value;
                    // A replacement stores the new key object as well as the value, and leaves
                    // count unchanged.
                    s.key = key;
                    s.value = value;
                    return old;
                }
            }
        }
        // The new entry is counted before the check. With 11 buckets the limit is 33 >> 2 = 8, so
        // the ninth entry grows the table to 11 * 4 / 3 = 14. With 1 or 2 buckets, capacity * 4 /
        // 3 rounds back to the same size, so every insert rebuilds without growing.
        if (++count > ((capacity * 3) >> 2)) {
            capacity = capacity * 4 / 3;
            std::vector<std::vector<Slot>> old = std::move(buckets);
            buckets.assign(size_t(capacity), {});
            // Starts at 1 for the entry still to be placed, then gains one for each entry moved.
            count = 1;
            // Entries move in old bucket and slot order, appended to their new buckets. Holes
            // disappear, and each counted key is asked for its hash again.
            for (auto& b : old) {
                for (Slot& s : b) {
                    if (s.key) {
                        buckets[size_t(bucketOf(takeHash(s.key)))].push_back(s);
                        ++count;
                    }
                }
            }
            // Looked up again because the index depends on the new capacity, and the old buckets
            // are freed when this block ends.
            bucket = &buckets[size_t(bucketOf(hash))];
        }
        for (Slot& s : *bucket) {
            if (!s.key) {
                s = Slot { key, value };
                return nullptr;
            }
        }
        bucket->push_back(Slot { key, value });
        return nullptr;
    }
    // offerEmpty decides whether holes are still passed to same. get skips them; containsKey and
    // remove do not. Since a hole never matches, this changes only the equals count a counted key
    // records.
    Slot* find(const JavaPtr<Object>& key, bool offerEmpty)
    {
        for (Slot& s : buckets[size_t(bucketOf(takeHash(key)))]) {
            if ((offerEmpty || s.key) && same(key, s.key))
                return &s;
        }
        return nullptr;
    }
    JavaPtr<Object> get(const JavaPtr<Object>& key)
    {
        Slot* s = find(key, false);
        return s ? s->value : nullptr;
    }
    bool containsKey(const JavaPtr<Object>& key) { return find(key, true) != nullptr; }
    JavaPtr<Object> remove(const JavaPtr<Object>& key)
    {
        Slot* s = find(key, true);
        if (!s)
            return nullptr;
        JavaPtr<Object> old = s->value;
        *s = Slot {};
        --count;
        return old;
    }
    // Asks the probe's equals about each stored non-null value in bucket order, skipping holes and
    // null values.
    bool contains(const JavaPtr<Object>& value)
    {
        for (auto& b : buckets) {
            for (Slot& s : b) {
                if (s.value && value->equals(s.value))
                    return true;
            }
        }
        return false;
    }
    void clear()
    {
        // Drops every slot but keeps the grown capacity.
        buckets.assign(size_t(capacity), {});
        count = 0;
    }
    // Lists the keys or values of live entries in bucket order, then slot order, which is the
    // order the table's enumerations must match. A null value is still listed, because its key is
    // present.
    std::vector<JavaPtr<Object>> column(bool values) const
    {
        std::vector<JavaPtr<Object>> out;
        for (auto& b : buckets) {
            for (const Slot& s : b) {
                if (s.key)
                    out.push_back(values ? s.value : s.key);
            }
        }
        return out;
    }
};

std::vector<JavaPtr<Object>> drain(JavaPtr<Enumeration> e)
{
    std::vector<JavaPtr<Object>> out;
    while (e->hasMoreElements())
        out.push_back(e->nextElement());
    return out;
}

// The table's calls happen in the table; the model's are counted separately and compared.
struct Calls {
    int hash;
    int equals;
};
// Returns how many hash and equals calls f made, by diffing the global counters. This lets the
// model and the table be measured one after the other with the same counters.
template <class F> Calls callsOf(F&& f)
{
    int h = hashCalls;
    int e = equalsCalls;
    f();
    return { hashCalls - h, equalsCalls - e };
}

} // namespace

TEST(HashtableModel, RandomRunsMatchTheModel)
{
    // Runs with string keys only too: a table whose keys all keep their hashes rebuilds without asking any key.
    for (int run : { 1, 2, 3, 11, -1, -2, -11 }) {
        SCOPED_TRACE(run);
        // A negative run means string keys only, with |run| buckets. Each run has a fixed seed, so
        // a failure repeats.
        int initial = run < 0 ? -run : run;
        bool onlyStrings = run < 0;
        std::mt19937 random(static_cast<unsigned>(run) * 7919u);
        JavaPtr<Hashtable> t = jnew<Hashtable>(initial);
        Model m(initial);
        auto anyKey = [&]() -> JavaPtr<Object> {
            // Numbers 0 to 59. In the string-only runs, odd multiples of 8 (8, 24, 40, 56) give
            // "Aa" and multiples of 16 give "BB". Both share a hash, so they collide.
            int n = int(random() % 60);
            // A fresh object each time, equal to earlier ones with the same number.
            if (onlyStrings)
                return str(n % 8 ? "s" + std::to_string(n) : (n % 16 ? "Aa" : "BB"));
            // Numbers below 40 give counted keys. Of the rest, odd numbers give distinct strings
            // and even ones give "Aa" or "BB".
            return n < 40 ? countedKey(n) : str(n % 2 ? "s" + std::to_string(n) : (n % 4 ? "Aa" : "BB"));
        };
        for (int step = 0; step < 3000; ++step) {
            SCOPED_TRACE(step);
            // op sets the mix: put 50%, get 15%, containsKey 10%, remove 18%, contains 6%, clear
            // 1%.
            int op = int(random() % 100);
            JavaPtr<Object> key = anyKey();
            // One value in eight is null, and it is stored like any other.
            JavaPtr<Object> value = random() % 8 ? str("v" + std::to_string(random() % 50)) : nullptr;
            if (op < 50) {
                JavaPtr<Object> expected;
                // The model runs first and the table second, each measured on its own. Only put
                // also compares hash calls, since its rebuild can ask many keys for their hash.
                Calls want = callsOf([&] { expected = m.put(key, value); });
                JavaPtr<Object> answered;
                Calls got = callsOf([&] { answered = t->put(key, value); });
                // == compares identity, so the table must return the very object the model holds,
                // not merely an equal one.
                EXPECT_TRUE(answered == expected);
                EXPECT_EQ(got.hash, want.hash);
                EXPECT_EQ(got.equals, want.equals);
            } else if (op < 65) {
                JavaPtr<Object> expected;
                Calls want = callsOf([&] { expected = m.get(key); });
                JavaPtr<Object> answered;
                Calls got = callsOf([&] { answered = t->get(key); });
                EXPECT_TRUE(answered == expected);
                EXPECT_EQ(got.equals, want.equals);
            } else if (op < 75) {
                bool expected = false;
                Calls want = callsOf([&] { expected = m.containsKey(key); });
                bool answered = false;
                Calls got = callsOf([&] { answered = t->containsKey(key); });
                EXPECT_EQ(answered, expected);
                EXPECT_EQ(got.equals, want.equals);
            } else if (op < 93) {
                JavaPtr<Object> expected;
                Calls want = callsOf([&] { expected = m.remove(key); });
                JavaPtr<Object> answered;
                Calls got = callsOf([&] { answered = t->remove(key); });
                EXPECT_TRUE(answered == expected);
                EXPECT_EQ(got.equals, want.equals);
            } else if (op < 99) {
                JavaPtr<Object> probe = str("v" + std::to_string(random() % 50));
                EXPECT_EQ(t->contains(probe), m.contains(probe));
            } else {
                t->clear();
                m.clear();
            }
            ASSERT_EQ(t->size(), m.count);
            ASSERT_EQ(t->capacity, m.capacity);
            // The full key and value orders are compared only every 50 steps and after each clear.
            if (step % 50 == 0 || op >= 99) {
                ASSERT_EQ(drain(t->keys()), m.column(false));
                ASSERT_EQ(drain(t->elements()), m.column(true));
            }
        }
        // The bucket views show each bucket's slots as the model keeps them, holes included.
        for (int b = 0; b < m.capacity; ++b) {
            JavaPtr<Hashtable::Slots> keys = t->keyBuckets->data[b];
            JavaPtr<Hashtable::Slots> values = t->valueBuckets->data[b];
            const auto& slots = m.buckets[size_t(b)];
            // A bucket without slots has a null array in the table, which counts as length 0 here.
            ASSERT_EQ(keys ? keys->length : 0, int(slots.size()));
            ASSERT_EQ(values ? values->length : 0, int(slots.size()));
            for (size_t j = 0; j < slots.size(); ++j) {
                EXPECT_TRUE(keys->data[j] == slots[j].key);
                EXPECT_TRUE(values->data[j] == slots[j].value);
            }
        }
        // The bucket array has exactly capacity entries, and indexing past the end throws.
        EXPECT_THROW(t->keyBuckets->data[m.capacity], java::lang::ArrayIndexOutOfBoundsException);
    }
}

namespace {

// A key whose hashCode throws while armed.
struct ThrowingKey : Object {
    TOLV_CLASS(ThrowingKey, "test.ThrowingKey", Object)
    bool armed = false;
    int hashCode() override
    {
        if (armed)
            throw std::runtime_error("hashCode");
        return 5;
    }
};

} // namespace

// A hashCode that throws while the table grows leaves a table that agrees with itself and keeps working.
TEST(HashtableModel, ThrowingHashDuringGrowthLeavesAUsableTable)
{
    // Places the throwing key first, in the middle, or last among the first eight puts.
    for (int throwerAt : { 0, 3, 7 }) {
        SCOPED_TRACE(throwerAt);
        // A default table has 11 buckets and grows on the ninth entry (see GrowsByFourThirds), so
        // the eight entries stay under the limit.
        JavaPtr<Hashtable> t = jnew<Hashtable>();
        JavaPtr<ThrowingKey> thrower = jnew<ThrowingKey>();
        for (int i = 0; i < 8; ++i)
            t->put(i == throwerAt ? JavaPtr<Object>(thrower) : str("k" + std::to_string(i)), str("v"));
        t->remove(str(throwerAt == 0 ? "k1" : "k0")); // an empty slot for the rebuild to pass over
        t->put(str("k0"), str("v"));
        thrower->armed = true;
        // k8 is the ninth entry, so this put rebuilds and asks every key for its hash, including
        // the armed thrower.
        EXPECT_THROW(t->put(str("k8"), str("v")), std::runtime_error);
        // Disarmed before the lookups, since containsKey calls hashCode on the thrower as well.
        thrower->armed = false;
        EXPECT_FALSE(t->containsKey(thrower));
        EXPECT_EQ(thrower->refCount.load(), 1) << "the table let go of the entry it dropped";

        // Checks that the table agrees with itself: the listed keys match size, and get finds each
        // one.
        auto check = [&] {
            std::vector<JavaPtr<Object>> keys = drain(t->keys());
            ASSERT_EQ(int(keys.size()), t->size());
            for (const JavaPtr<Object>& k : keys)
                EXPECT_TRUE(t->get(k)) << "every listed key is found";
        };
        check();
        // Fifty more puts force several further rebuilds over whatever the failed rebuild left.
        for (int i = 10; i < 60; ++i)
            t->put(str("k" + std::to_string(i)), str("w"));
        check();
        for (int i = 10; i < 60; ++i)
            EXPECT_EQ(text(t->get(str("k" + std::to_string(i)))->toString()), "w");
    }
}
