#pragma once
#include "JArray.h"
#include "java/util/Enumeration.h"
#include <vector>

namespace java::lang {
class String;
}

namespace java::util {

// Chained buckets, each a pair of parallel key and value arrays that grow one slot at a time and never shrink;
// a removed entry leaves an empty slot that the bucket's next insertion reuses. A bucket's arrays are made by
// its first entry: until then both slots in keyBuckets and valueBuckets are null. The bucket count grows to 4/3
// when the table passes three quarters full. Iteration runs bucket 0 first, each bucket in slot order, so the
// order depends on the keys' hashes, the bucket count and the history of insertions and removals.
class Hashtable : public ::java::lang::Object {
public:
    using Slots = JArray<JavaPtr<::java::lang::Object>>;
    using Buckets = JArray<JavaPtr<Slots>>;

    JavaPtr<Buckets> valueBuckets;
    JavaPtr<Buckets> keyBuckets;
    int32_t count = 0;
    int32_t capacity = 0;

    ~Hashtable() override;
    JavaPtr<::java::lang::String> toString() override;
    TOLV_CLASS(Hashtable, "java.util.Hashtable", ::java::lang::Object)

    Hashtable* TOLVinvokeconstructor();
    // Fewer than one bucket is taken as one.
    Hashtable* TOLVinvokeconstructor(int initialCapacity);

    // A null key (or a null value for contains) throws NullPointerException; null values are stored.
    virtual void clear();
    virtual bool contains(JavaPtr<::java::lang::Object> value);
    virtual bool containsKey(JavaPtr<::java::lang::Object> key);
    // The values in the order keys() gives their keys, a null value in its own place.
    virtual JavaPtr<Enumeration> elements();
    virtual JavaPtr<::java::lang::Object> get(JavaPtr<::java::lang::Object> key);
    virtual bool isEmpty();
    virtual JavaPtr<Enumeration> keys();
    virtual JavaPtr<::java::lang::Object> put(JavaPtr<::java::lang::Object> key, JavaPtr<::java::lang::Object> value);
    virtual void rehash();
    virtual JavaPtr<::java::lang::Object> remove(JavaPtr<::java::lang::Object> key);
    virtual int size();

private:
    int bucketOf(int hash) const;
    // Stores a new entry in the first empty slot of its bucket, lengthening the bucket when it is full.
    void place(int bucket, JavaPtr<::java::lang::Object> key, JavaPtr<::java::lang::Object> value);
    // The slot of the bucket whose key equals key, or -1 (also for a bucket that has no slots yet).
    int slotOf(int bucket, const JavaPtr<::java::lang::Object>& key);
    // The rest of rehash: puts back the first homes.size() entries of the old table, homes giving each one's
    // new bucket, and sets count to their number.
    void refill(JavaPtr<Buckets>& oldKeys, JavaPtr<Buckets>& oldValues, const std::vector<int>& homes);
    static void fitLength(Slots& slots, int length);
    JavaPtr<Slots>& keySlots(int bucket) { return keyBuckets->data[bucket]; }
    JavaPtr<Slots>& valueSlots(int bucket) { return valueBuckets->data[bucket]; }
};

} // namespace java::util
