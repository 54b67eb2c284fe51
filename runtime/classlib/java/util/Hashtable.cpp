#include "java/util/Hashtable.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include "java/util/EnumerationImpl.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

using java::lang::Object;
using java::lang::String;

namespace java::util {

namespace {

    void requireNonNull(const JavaPtr<Object>& p)
    {
        if (!p)
            throw ::java::lang::NullPointerException();
    }

    // A String and nothing derived from it: its equals and hashCode depend on its text alone and have no
    // effects, so the table may compare the text itself and keep the hash.
    bool plainString(Object* o) { return typeid(*o) == typeid(String); }

    // The answer of probe->equals(stored), given which of the two are plain strings. Between plain strings the
    // text is compared here, which saves the call and the count its argument takes; a plain string never
    // equals null.
    bool equalTo(Object* probe, bool probePlain, const JavaPtr<Object>& stored, bool storedPlain)
    {
        if (probePlain) {
            Object* other = stored.get();
            if (!other)
                return false;
            if (other == probe)
                return true;
            if (storedPlain) {
                String* a = static_cast<String*>(probe);
                String* b = static_cast<String*>(other);
                return a->count == b->count
                    && (a->count <= 0 || memcmp(a->units, b->units, size_t(a->count) * sizeof(unsigned short)) == 0);
            }
        }
        return probe->equals(stored);
    }

    // The same for a stored key, given the probe's hash. Plain strings whose hashes differ hold different
    // text, so only those with the same hash are compared.
    bool keyEqualTo(Object* probe, bool probePlain, int probeHash, const HashtableSlot& slot)
    {
        if (probePlain && slot.hashKept && slot.hash != probeHash)
            return false;
        return equalTo(probe, probePlain, slot.key, slot.hashKept);
    }

    // The key's hashCode(); a plain string's is taken from its text without the call.
    int hashOf(Object* key, bool plain)
    {
        if (plain) {
            String* s = static_cast<String*>(key);
            return String::hashOf(s->units, s->count);
        }
        return key->hashCode();
    }

} // namespace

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
    // rehash sets the divisor; capacity is open to callers, who may have changed it since.
    uint32_t buckets = static_cast<uint32_t>(capacity);
    if (modulus.divisor() != buckets || buckets == 0)
        return static_cast<int>(static_cast<uint32_t>(hash) % buckets);
    return static_cast<int>(modulus.remainder(static_cast<uint32_t>(hash)));
}

template <class F> void Hashtable::forEachEntry(F&& f)
{
    for (size_t b = 0; b < table.heads.size(); ++b) {
        for (int i = table.heads[b]; i >= 0; i = table.slots[size_t(i)].next) {
            HashtableSlot& slot = table.slots[size_t(i)];
            if (slot.key && !f(slot))
                return;
        }
    }
}

int Hashtable::slotOf(Object* key)
{
    bool plain = plainString(key);
    int hash = hashOf(key, plain);
    // Indices, not references: an equals may add to the table and move its slots.
    for (int i = table.heads[size_t(bucketOf(hash))]; i >= 0; i = table.slots[size_t(i)].next) {
        if (keyEqualTo(key, plain, hash, table.slots[size_t(i)]))
            return i;
    }
    return -1;
}

void Hashtable::findRoom(int bucket, int& firstEmpty, int& last) const
{
    firstEmpty = -1;
    last = -1;
    for (int i = table.heads[size_t(bucket)]; i >= 0; i = table.slots[size_t(i)].next) {
        if (!table.slots[size_t(i)].key) {
            firstEmpty = i;
            return;
        }
        last = i;
    }
}

bool Hashtable::roomStillFree(int bucket, int firstEmpty, int last) const
{
    if (firstEmpty >= 0)
        return !table.slots[size_t(firstEmpty)].key;
    return last >= 0 ? table.slots[size_t(last)].next < 0 : table.heads[size_t(bucket)] < 0;
}

void Hashtable::place(
    int bucket, int firstEmpty, int last, JavaPtr<Object>&& key, JavaPtr<Object>&& value, int hash, bool plain)
{
    if (firstEmpty >= 0) {
        HashtableSlot& slot = table.slots[size_t(firstEmpty)];
        slot.key = std::move(key);
        slot.value = std::move(value);
        slot.hash = hash;
        slot.hashKept = plain;
        return;
    }
    int added = table.spare;
    if (added >= 0) {
        HashtableSlot& slot = table.slots[size_t(added)];
        table.spare = slot.next;
        slot = HashtableSlot { std::move(key), std::move(value), -1, hash, plain };
    } else {
        added = static_cast<int>(table.slots.size());
        table.slots.push_back(HashtableSlot { std::move(key), std::move(value), -1, hash, plain });
    }
    if (last < 0)
        table.heads[size_t(bucket)] = added;
    else
        table.slots[size_t(last)].next = added;
}

JavaPtr<Object> Hashtable::put(JavaPtr<Object> key, JavaPtr<Object> value)
{
    requireNonNull(key);
    bool plain = plainString(key.get());
    int hash = hashOf(key.get(), plain);
    int bucket = bucketOf(hash);
    uint32_t seen = rebuilds;
    int firstEmpty = -1;
    int last = -1;
    for (int i = table.heads[size_t(bucket)]; i >= 0; i = table.slots[size_t(i)].next) {
        if (count > 0 && keyEqualTo(key.get(), plain, hash, table.slots[size_t(i)])) {
            HashtableSlot& slot = table.slots[size_t(i)];
            JavaPtr<Object> old = std::move(slot.value);
            slot.key = std::move(key);
            slot.value = std::move(value);
            slot.hash = hash;
            slot.hashKept = plain;
            return old;
        }
        if (firstEmpty < 0 && !table.slots[size_t(i)].key)
            firstEmpty = i;
        if (firstEmpty < 0)
            last = i;
    }
    ++count;
    if (count > ((capacity * 3) >> 2)) {
        capacity = static_cast<int32_t>((static_cast<int64_t>(capacity) * 4) / 3);
        rehash();
        ++count;
        bucket = bucketOf(hash);
        findRoom(bucket, firstEmpty, last);
    } else if (seen != rebuilds || !roomStillFree(bucket, firstEmpty, last)) {
        // A key's equals changed the table while the bucket was searched.
        findRoom(bucket, firstEmpty, last);
    }
    place(bucket, firstEmpty, last, std::move(key), std::move(value), hash, plain);
    return nullptr;
}

// Entries go back in bucket and slot order, each placed directly: a table of one or two buckets is past its
// threshold at every insertion, and re-inserting through put would rebuild it again for every entry moved.
// Each entry's hash is taken as it is relinked (a plain string's is the one it gave when stored), so when a
// hashCode throws, the entries before it are in the table and counted, and the rest are dropped.
void Hashtable::rehash()
{
    std::vector<int32_t> oldHeads = std::exchange(table.heads, std::vector<int32_t>());
    count = 0;
    ++rebuilds;
    modulus.setDivisor(static_cast<uint32_t>(capacity));
    table.heads.assign(size_t(capacity), -1);
    if (oldHeads.empty())
        return;
    // The last slot of each new bucket, or -1.
    std::vector<int32_t> tails(size_t(capacity), -1);
    size_t b = 0;
    int i = -1;
    try {
        for (; b < oldHeads.size(); ++b) {
            for (i = oldHeads[b]; i >= 0;) {
                // Each slot's old link is read before the slot is linked anew.
                int following = table.slots[size_t(i)].next;
                if (!table.slots[size_t(i)].key) {
                    release(i);
                } else {
                    HashtableSlot& slot = table.slots[size_t(i)];
                    int hash = slot.hashKept ? slot.hash : slot.key->hashCode();
                    size_t home = size_t(bucketOf(hash));
                    table.slots[size_t(i)].next = -1;
                    if (tails[home] < 0)
                        table.heads[home] = i;
                    else
                        table.slots[size_t(tails[home])].next = i;
                    tails[home] = i;
                    ++count;
                }
                i = following;
            }
        }
    } catch (...) {
        // Slot i and those after it in the old order keep their old links.
        for (; b < oldHeads.size(); ++b) {
            for (i = i >= 0 ? i : oldHeads[b]; i >= 0;) {
                int following = table.slots[size_t(i)].next;
                HashtableSlot& slot = table.slots[size_t(i)];
                slot.key = nullptr;
                slot.value = nullptr;
                release(i);
                i = following;
            }
        }
        throw;
    }
}

void Hashtable::release(int slot)
{
    table.slots[size_t(slot)].next = table.spare;
    table.spare = slot;
}

JavaPtr<Object> Hashtable::get(const JavaPtr<Object>& key)
{
    requireNonNull(key);
    bool plain = plainString(key.get());
    int hash = hashOf(key.get(), plain);
    for (int i = table.heads[size_t(bucketOf(hash))]; i >= 0; i = table.slots[size_t(i)].next) {
        if (table.slots[size_t(i)].key && keyEqualTo(key.get(), plain, hash, table.slots[size_t(i)]))
            return table.slots[size_t(i)].value;
    }
    return nullptr;
}

bool Hashtable::containsKey(const JavaPtr<Object>& key)
{
    requireNonNull(key);
    return slotOf(key.get()) >= 0;
}

bool Hashtable::contains(const JavaPtr<Object>& value)
{
    requireNonNull(value);
    bool plain = plainString(value.get());
    for (size_t b = 0; b < table.heads.size(); ++b) {
        for (int i = table.heads[b]; i >= 0; i = table.slots[size_t(i)].next) {
            const JavaPtr<Object>& stored = table.slots[size_t(i)].value;
            if (equalTo(value.get(), plain, stored, plain && stored && plainString(stored.get())))
                return true;
        }
    }
    return false;
}

JavaPtr<Object> Hashtable::remove(const JavaPtr<Object>& key)
{
    requireNonNull(key);
    int j = slotOf(key.get());
    if (j < 0)
        return nullptr;
    HashtableSlot& slot = table.slots[size_t(j)];
    JavaPtr<Object> old = std::move(slot.value);
    slot.key = nullptr;
    --count;
    return old;
}

void Hashtable::clear()
{
    // The old entries go before rehash runs, which then finds no table and makes empty buckets.
    {
        HashtableStorage dropped = std::exchange(table, HashtableStorage());
    }
    rehash();
}

int Hashtable::size() { return count; }

bool Hashtable::isEmpty() { return count == 0; }

JavaPtr<Enumeration> Hashtable::keys()
{
    JavaPtr<Slots> copy = new Slots(count);
    int n = 0;
    if (count > 0) {
        forEachEntry([&](HashtableSlot& slot) {
            copy->data[n++] = slot.key;
            return n < count;
        });
    }
    return JavaPtr<EnumerationImpl>(new EnumerationImpl(std::move(copy)));
}

JavaPtr<Enumeration> Hashtable::elements()
{
    JavaPtr<Slots> copy = new Slots(count);
    int n = 0;
    if (count > 0) {
        forEachEntry([&](HashtableSlot& slot) {
            copy->data[n++] = slot.value;
            return n < count;
        });
    }
    return JavaPtr<EnumerationImpl>(new EnumerationImpl(std::move(copy)));
}

JavaPtr<::java::lang::String> Hashtable::toString()
{
    JavaPtr<::java::lang::String> text = jstr("{");
    bool first = true;
    forEachEntry([&](HashtableSlot& slot) {
        if (!first)
            text = text + JavaPtr<Object>(jstr(", "));
        first = false;
        text = text + slot.key + JavaPtr<Object>(jstr(",")) + slot.value;
        return true;
    });
    return text + JavaPtr<Object>(jstr("}"));
}

JavaPtr<HashtableSlots> HashtableBucketView::Rows::operator[](int bucket) const
{
    const HashtableStorage& storage = table->table;
    if (bucket < 0 || size_t(bucket) >= storage.heads.size())
        throw ::java::lang::ArrayIndexOutOfBoundsException();
    int length = 0;
    for (int i = storage.heads[size_t(bucket)]; i >= 0; i = storage.slots[size_t(i)].next)
        ++length;
    if (length == 0)
        return nullptr;
    JavaPtr<HashtableSlots> copy = new HashtableSlots(length);
    int j = 0;
    for (int i = storage.heads[size_t(bucket)]; i >= 0; i = storage.slots[size_t(i)].next) {
        const HashtableSlot& slot = storage.slots[size_t(i)];
        copy->data[j++] = values ? slot.value : slot.key;
    }
    return copy;
}

} // namespace java::util
