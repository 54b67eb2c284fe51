#include "java/util/Hashtable.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include "java/util/EnumerationImpl.h"
#include <cstdint>
#include <algorithm>
#include <utility>
#include <vector>

using java::lang::Object;

namespace java::util {

Hashtable::~Hashtable() = default;

Hashtable* Hashtable::TOLVinvokeconstructor() { return TOLVinvokeconstructor(11); }

Hashtable* Hashtable::TOLVinvokeconstructor(int initialCapacity)
{
    Object::TOLVinvokeconstructor();
    capacity = initialCapacity < 1 ? 1 : initialCapacity;
    rehash();
    return this;
}

int Hashtable::bucketOf(int hash) const
{
    return static_cast<int>(static_cast<uint32_t>(hash) % static_cast<uint32_t>(capacity));
}

static void requireNonNull(const JavaPtr<Object>& p)
{
    if (!p)
        throw ::java::lang::NullPointerException();
}

void Hashtable::place(int bucket, JavaPtr<Object> key, JavaPtr<Object> value)
{
    if (!keySlots(bucket)) {
        keySlots(bucket) = new Slots(1);
        valueSlots(bucket) = new Slots(1);
    }
    Slots& keysHere = *keySlots(bucket);
    Slots& valuesHere = *valueSlots(bucket);
    int slot = 0;
    while (slot < keysHere.length && keysHere.data[slot])
        ++slot;
    if (slot == keysHere.length) {
        keysHere.append(nullptr);
        valuesHere.append(nullptr);
    }
    keysHere.data[slot] = std::move(key);
    valuesHere.data[slot] = std::move(value);
}

int Hashtable::slotOf(int bucket, const JavaPtr<Object>& key)
{
    if (!keySlots(bucket))
        return -1;
    Slots& keysHere = *keySlots(bucket);
    for (int j = 0; j < keysHere.length; ++j) {
        if (key->equals(keysHere.data[j]))
            return j;
    }
    return -1;
}

JavaPtr<Object> Hashtable::put(JavaPtr<Object> key, JavaPtr<Object> value)
{
    requireNonNull(key);
    int hash = key->hashCode();
    int bucket = bucketOf(hash);
    int j = count > 0 ? slotOf(bucket, key) : -1;
    if (j >= 0) {
        JavaPtr<Object> old = std::move(valueSlots(bucket)->data[j]);
        keySlots(bucket)->data[j] = std::move(key);
        valueSlots(bucket)->data[j] = std::move(value);
        return old;
    }
    ++count;
    if (count > ((capacity * 3) >> 2)) {
        capacity = static_cast<int32_t>((static_cast<int64_t>(capacity) * 4) / 3);
        rehash();
        ++count;
        bucket = bucketOf(hash);
    }
    place(bucket, std::move(key), std::move(value));
    return nullptr;
}

// Entries go back in bucket and slot order, each placed directly: a table of one or two buckets is past its
// threshold at every insertion, and re-inserting through put would rebuild it again for every entry moved.
// A bucket's slot arrays are made by its first entry; a bucket without them is empty.
//
// Every hash is taken first, in that order; then each new bucket gets arrays of exactly its final length, so
// no bucket is lengthened slot by slot. Arrays of the old table that nobody else holds are emptied and reused
// for the new buckets rather than freed and made again.
void Hashtable::rehash()
{
    JavaPtr<Buckets> oldKeys = std::move(keyBuckets);
    JavaPtr<Buckets> oldValues = std::move(valueBuckets);
    int entries = count;
    count = 0;
    keyBuckets = new Buckets(capacity);
    valueBuckets = new Buckets(capacity);
    if (!oldKeys || !oldValues)
        return;
    std::vector<int> homes;
    homes.reserve(entries > 0 ? static_cast<size_t>(entries) : 0);
    try {
        for (int b = 0; b < oldKeys->length; ++b) {
            if (!oldKeys->data[b])
                continue;
            Slots& keysThere = *oldKeys->data[b];
            for (int j = 0; j < keysThere.length; ++j) {
                if (keysThere.data[j])
                    homes.push_back(bucketOf(keysThere.data[j]->hashCode()));
            }
        }
    } catch (...) {
        // The entries whose hash was taken are in the table, as if each had been placed right after its hash.
        refill(oldKeys, oldValues, homes);
        throw;
    }
    refill(oldKeys, oldValues, homes);
}

void Hashtable::refill(JavaPtr<Buckets>& oldKeys, JavaPtr<Buckets>& oldValues, const std::vector<int>& homes)
{
    // The old table is dropped afterwards, so its entries move unless somebody else still holds part of it.
    auto only = [](const auto& array) {
        return array->refCount.load(std::memory_order_relaxed) == 1 && array->weakRefs == nullptr;
    };
    bool sole = only(oldKeys) && only(oldValues);
    size_t n = homes.size();
    struct Entry {
        JavaPtr<Object> key;
        JavaPtr<Object> value;
    };
    std::vector<Entry> taken(n);
    std::vector<JavaPtr<Slots>> spareKeys;
    std::vector<JavaPtr<Slots>> spareValues;
    spareKeys.reserve(static_cast<size_t>(oldKeys->length));
    spareValues.reserve(static_cast<size_t>(oldKeys->length));
    size_t i = 0;
    for (int b = 0; b < oldKeys->length && i < n; ++b) {
        if (!oldKeys->data[b])
            continue;
        Slots& keysThere = *oldKeys->data[b];
        Slots& valuesThere = *oldValues->data[b];
        bool movable = sole && only(oldKeys->data[b]) && only(oldValues->data[b]);
        for (int j = 0; j < keysThere.length && i < n; ++j) {
            if (!keysThere.data[j])
                continue;
            if (movable) {
                taken[i].key = std::move(keysThere.data[j]);
                taken[i].value = std::move(valuesThere.data[j]);
            } else {
                taken[i].key = keysThere.data[j];
                taken[i].value = valuesThere.data[j];
            }
            ++i;
        }
        // Emptied completely (every slot left is null) and held by nobody else: ready to serve a new bucket.
        if (movable) {
            bool empty = true;
            for (int j = 0; j < keysThere.length && empty; ++j)
                empty = !keysThere.data[j] && !valuesThere.data[j];
            if (empty) {
                spareKeys.push_back(std::move(oldKeys->data[b]));
                spareValues.push_back(std::move(oldValues->data[b]));
            }
        }
    }

    std::vector<int> lengths(static_cast<size_t>(capacity), 0);
    for (size_t e = 0; e < n; ++e)
        ++lengths[static_cast<size_t>(homes[e])];
    for (int b = 0; b < capacity; ++b) {
        int length = lengths[static_cast<size_t>(b)];
        if (length == 0)
            continue;
        if (spareKeys.empty()) {
            keySlots(b) = new Slots(length);
            valueSlots(b) = new Slots(length);
            continue;
        }
        keySlots(b) = std::move(spareKeys.back());
        valueSlots(b) = std::move(spareValues.back());
        spareKeys.pop_back();
        spareValues.pop_back();
        fitLength(*keySlots(b), length);
        fitLength(*valueSlots(b), length);
    }

    // Each bucket fills from slot 0 in entry order, as placing the entries one by one would.
    std::vector<int>& next = lengths;
    std::fill(next.begin(), next.end(), 0);
    for (size_t e = 0; e < n; ++e) {
        int bucket = homes[e];
        int slot = next[static_cast<size_t>(bucket)]++;
        keySlots(bucket)->data[slot] = std::move(taken[e].key);
        valueSlots(bucket)->data[slot] = std::move(taken[e].value);
    }
    count = static_cast<int32_t>(n);
}

// Gives an empty slot array exactly length slots, all null.
void Hashtable::fitLength(Slots& slots, int length)
{
    if (length <= slots.allocated)
        slots.length = length;
    else
        slots.growTo(length);
}

JavaPtr<Object> Hashtable::get(JavaPtr<Object> key)
{
    requireNonNull(key);
    int bucket = bucketOf(key->hashCode());
    if (!keySlots(bucket))
        return nullptr;
    Slots& keysHere = *keySlots(bucket);
    for (int j = 0; j < keysHere.length; ++j) {
        if (keysHere.data[j] && key->equals(keysHere.data[j]))
            return valueSlots(bucket)->data[j];
    }
    return nullptr;
}

bool Hashtable::containsKey(JavaPtr<Object> key)
{
    requireNonNull(key);
    return slotOf(bucketOf(key->hashCode()), key) >= 0;
}

bool Hashtable::contains(JavaPtr<Object> value)
{
    requireNonNull(value);
    for (int b = 0; b < capacity; ++b) {
        if (!valueSlots(b))
            continue;
        Slots& valuesHere = *valueSlots(b);
        for (int j = 0; j < valuesHere.length; ++j) {
            if (value->equals(valuesHere.data[j]))
                return true;
        }
    }
    return false;
}

JavaPtr<Object> Hashtable::remove(JavaPtr<Object> key)
{
    requireNonNull(key);
    int bucket = bucketOf(key->hashCode());
    int j = slotOf(bucket, key);
    if (j < 0)
        return nullptr;
    JavaPtr<Object> old = std::move(valueSlots(bucket)->data[j]);
    keySlots(bucket)->data[j] = nullptr;
    --count;
    return old;
}

void Hashtable::clear()
{
    keyBuckets = nullptr;
    valueBuckets = nullptr;
    rehash();
}

int Hashtable::size() { return count; }

bool Hashtable::isEmpty() { return count == 0; }

JavaPtr<Enumeration> Hashtable::keys()
{
    JavaPtr<Slots> copy = new Slots(count);
    int n = 0;
    for (int b = 0; b < capacity && n < count; ++b) {
        if (!keySlots(b))
            continue;
        Slots& keysHere = *keySlots(b);
        for (int j = 0; j < keysHere.length && n < count; ++j) {
            if (keysHere.data[j])
                copy->data[n++] = keysHere.data[j];
        }
    }
    return JavaPtr<EnumerationImpl>(new EnumerationImpl(copy));
}

JavaPtr<Enumeration> Hashtable::elements()
{
    JavaPtr<Slots> copy = new Slots(count);
    int n = 0;
    for (int b = 0; b < capacity && n < count; ++b) {
        if (!keySlots(b))
            continue;
        Slots& keysHere = *keySlots(b);
        Slots& valuesHere = *valueSlots(b);
        for (int j = 0; j < keysHere.length && n < count; ++j) {
            if (keysHere.data[j])
                copy->data[n++] = valuesHere.data[j];
        }
    }
    return JavaPtr<EnumerationImpl>(new EnumerationImpl(copy));
}

JavaPtr<::java::lang::String> Hashtable::toString()
{
    JavaPtr<::java::lang::String> text = jstr("{");
    bool first = true;
    for (int b = 0; b < capacity; ++b) {
        if (!keySlots(b))
            continue;
        Slots& keysHere = *keySlots(b);
        Slots& valuesHere = *valueSlots(b);
        for (int j = 0; j < keysHere.length; ++j) {
            if (!keysHere.data[j])
                continue;
            if (!first)
                text = text + JavaPtr<Object>(jstr(", "));
            first = false;
            text = text + keysHere.data[j] + JavaPtr<Object>(jstr(",")) + valuesHere.data[j];
        }
    }
    return text + JavaPtr<Object>(jstr("}"));
}

} // namespace java::util
