#pragma once
#include "JArray.h"
#include "java/util/Enumeration.h"
#include "java/util/HashtableStorage.h"
#include <vector>

namespace java::lang {
class String;
}

namespace java::util {

// Chained buckets, each a run of slots that grows one slot at a time and never shrinks; a removed entry leaves
// an empty slot that the bucket's next insertion reuses. A bucket has no slots until its first entry. The
// bucket count grows to 4/3 when the table passes three quarters full, and every entry goes back in bucket and
// slot order. Iteration runs bucket 0 first, each bucket in slot order, so the order depends on the keys'
// hashes, the bucket count and the history of insertions and removals.
class Hashtable : public ::java::lang::Object {
public:
    using Slots = HashtableSlots;
    using Buckets = JArray<JavaPtr<Slots>>;

    // The buckets seen as value and key slot arrays (copies; see HashtableBucketView).
    HashtableBucketView valueBuckets { this, true };
    HashtableBucketView keyBuckets { this, false };
    int32_t count = 0;
    int32_t capacity = 0;

    Hashtable() = default;
    Hashtable(const Hashtable&) = delete;
    Hashtable& operator=(const Hashtable&) = delete;
    ~Hashtable() override;
    JavaPtr<::java::lang::String> toString() override;
    TOLV_CLASS(Hashtable, "java.util.Hashtable", ::java::lang::Object)

    Hashtable* TOLVinvokeconstructor();
    // Fewer than one bucket is taken as one.
    Hashtable* TOLVinvokeconstructor(int initialCapacity);

    // A null key (or a null value for contains) throws NullPointerException; null values are stored.
    virtual void clear();
    virtual bool contains(const JavaPtr<::java::lang::Object>& value);
    virtual bool containsKey(const JavaPtr<::java::lang::Object>& key);
    // The values in the order keys() gives their keys, a null value in its own place.
    virtual JavaPtr<Enumeration> elements();
    virtual JavaPtr<::java::lang::Object> get(const JavaPtr<::java::lang::Object>& key);
    virtual bool isEmpty();
    virtual JavaPtr<Enumeration> keys();
    virtual JavaPtr<::java::lang::Object> put(JavaPtr<::java::lang::Object> key, JavaPtr<::java::lang::Object> value);
    virtual void rehash();
    virtual JavaPtr<::java::lang::Object> remove(const JavaPtr<::java::lang::Object>& key);
    virtual int size();

private:
    friend class HashtableBucketView::Rows;

    HashtableStorage table;
    // Counts rebuilds, so that put notices one made by a key's equals while it searched.
    uint32_t rebuilds = 0;

    HashtableModulus modulus;

    int bucketOf(int hash) const;
    // The slot of the key's bucket whose key equals key, or -1; every slot is offered, empty ones as null.
    int slotOf(::java::lang::Object* key);
    // Where a new entry of the bucket goes: its first empty slot, or none (-1) and the bucket's last slot.
    void findRoom(int bucket, int& firstEmpty, int& last) const;
    // Whether what findRoom answered for the bucket still holds.
    bool roomStillFree(int bucket, int firstEmpty, int last) const;
    // plain: the key is a plain string (see HashtableSlot::hashKept).
    void place(int bucket, int firstEmpty, int last, JavaPtr<::java::lang::Object>&& key,
        JavaPtr<::java::lang::Object>&& value, int hash, bool plain);
    // Keeps an empty slot that no bucket holds for a later entry.
    void release(int slot);
    // Calls f(slot) for every non-empty slot, bucket 0 first, each bucket in slot order.
    template <class F> void forEachEntry(F&& f);
};

} // namespace java::util
