#pragma once
// The storage behind Hashtable: every slot of every bucket in one block, each bucket a chain of slots through
// that block in slot order. Entries stay where they were first stored: a rebuild only relinks them into the
// new buckets, and the empty slots it leaves out are kept for later entries. Nothing is allocated per bucket.
#include "JArray.h"
#include <cstdint>
#include <vector>

namespace java::util {

class Hashtable;

using HashtableSlots = JArray<JavaPtr<::java::lang::Object>>;

// One slot: a key and its value, or empty (both null).
struct HashtableSlot {
    JavaPtr<::java::lang::Object> key;
    JavaPtr<::java::lang::Object> value;
    // The next slot of the same bucket, or -1.
    int32_t next = -1;
    // The hash the key gave when it was stored.
    int32_t hash = 0;
    // The key is a plain string, whose hash a rebuild may take from here instead of asking again.
    bool hashKept = false;
};

// Unsigned remainder by a fixed divisor with a multiplication instead of a division (exact for every 32-bit
// dividend and divisor above 0).
class HashtableModulus {
public:
    uint32_t divisor() const { return by; }
    void setDivisor(uint32_t d)
    {
        by = d;
        magic = d ? ~uint64_t(0) / d + 1 : 0;
    }
    uint32_t remainder(uint32_t a) const
    {
        __extension__ using Wide = unsigned __int128;
        return static_cast<uint32_t>((Wide(magic * a) * by) >> 64);
    }

private:
    uint32_t by = 0;
    uint64_t magic = 0;
};

struct HashtableStorage {
    std::vector<HashtableSlot> slots;
    // The first slot of each bucket, or -1 for a bucket that has no slots yet. Empty before the first rebuild
    // and after clear has dropped the table.
    std::vector<int32_t> heads;
    // Slots in no bucket, empty, chained through next; -1 when there are none.
    int32_t spare = -1;
};

// keyBuckets and valueBuckets: the buckets seen as key or value slot arrays. data[b] answers a new array with
// a copy of bucket b's slots, in slot order (null for a bucket that has no slots yet), so what it answers does
// not change with the table afterwards.
class HashtableBucketView {
public:
    class Rows {
    public:
        Rows(const Hashtable* table, bool values)
            : table(table)
            , values(values)
        {
        }
        // Throws ArrayIndexOutOfBoundsException for a bucket that does not exist.
        JavaPtr<HashtableSlots> operator[](int bucket) const;

    private:
        const Hashtable* table;
        bool values;
    };

    HashtableBucketView(const Hashtable* table, bool values)
        : data(table, values)
    {
    }
    HashtableBucketView(const HashtableBucketView&) = delete;
    HashtableBucketView& operator=(const HashtableBucketView&) = delete;

    const HashtableBucketView* operator->() const { return this; }

    Rows data;
};

} // namespace java::util
