// The slow paths of biased counting: the thread table, the queues to owners, merges and death.
//
// Thread table: slots of 64 bytes in chunks that are never freed, so a queuing thread can always look at the
// slot an object names. A slot is reused only after every slot was used once, oldest freed first, and with a
// new generation in the identity; a queuing thread that finds another identity in the slot knows the owner
// ended. A queue is a lock-free stack of nodes that only its owner empties, all at once; CLOSED marks the
// queue of a thread that ended, so nothing is pushed onto it any more.
#include "java/lang/RefCount.h"
#include "java/lang/Object.h"
#include "java/lang/Smart.h"
#include "java/lang/ref/Reference.h"
#include "java/lang/ref/ReferenceLock.h"
#include <mutex>

namespace java::lang {

namespace {

    constexpr uint32_t SLOT_BITS = 16;
    constexpr uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
    // Slot 0 is never used, so no identity is NO_OWNER; nor are the two highest, so no identity's low bits
    // match the two markers.
    constexpr uint32_t LAST_SLOT = SLOT_MASK - 2;
    constexpr uint32_t CHUNK_SLOTS = 256;
    constexpr uintptr_t CLOSED = 1;
    constexpr int32_t DYING_WORD = RefCount::MERGED + REF_COUNT_DYING * RefCount::ONE;

    struct QueueNode {
        Smart* object;
        QueueNode* next;
    };

    struct alignas(64) OwnerSlot {
        // The identity of the thread that has the slot; 0 while free.
        std::atomic<uint32_t> id { 0 };
        // A QueueNode list, or CLOSED.
        std::atomic<uintptr_t> queue { CLOSED };
        // Under tableMutex.
        uint32_t generation = 0;
        uint32_t nextFree = 0;
    };

    std::atomic<OwnerSlot*> chunks[(SLOT_MASK + 1) / CHUNK_SLOTS];
    std::mutex tableMutex;
    uint32_t nextUnused = 1;
    uint32_t freeHead = 0;
    uint32_t freeTail = 0;

    constinit thread_local OwnerSlot* mySlot = nullptr;

    struct RetireAtExit {
        ~RetireAtExit() { retireCountOwner(); }
    };

    OwnerSlot* slotAt(uint32_t slot)
    {
        OwnerSlot* chunk = chunks[slot / CHUNK_SLOTS].load(std::memory_order_acquire);
        return chunk ? &chunk[slot % CHUNK_SLOTS] : nullptr;
    }

    // Under tableMutex: a slot for a new thread, or 0 when every slot is taken.
    uint32_t takeSlot()
    {
        if (nextUnused <= LAST_SLOT) {
            uint32_t slot = nextUnused++;
            std::atomic<OwnerSlot*>& chunk = chunks[slot / CHUNK_SLOTS];
            if (!chunk.load(std::memory_order_relaxed))
                chunk.store(new OwnerSlot[CHUNK_SLOTS], std::memory_order_release);
            return slot;
        }
        uint32_t slot = freeHead;
        if (slot) {
            freeHead = slotAt(slot)->nextFree;
            if (!freeHead)
                freeTail = 0;
        }
        return slot;
    }

    // Merges an object whose queued count is being settled: by its owner at a merge point, or in the owner's
    // place once the owner has ended or merged already. The owner no longer changes `local`, so it is read
    // plainly; the queue's count is given back.
    void settleQueued(Smart* s) noexcept
    {
        RefCount& c = s->refCount;
        int32_t local = c.local.load(std::memory_order_relaxed);
        c.local.store(0, std::memory_order_relaxed);
        c.owner.store(NO_OWNER, std::memory_order_relaxed);
        int32_t w = c.shared.load(std::memory_order_relaxed);
        int32_t total;
        int32_t merged;
        do {
            total = (w >> 2) + local - 1;
            merged = RefCount::MERGED + total * RefCount::ONE;
        } while (!c.shared.compare_exchange_weak(w, merged, std::memory_order_acq_rel, std::memory_order_relaxed));
        if (total == 0)
            releaseToZero(s, merged);
    }

    void mergeList(uintptr_t list) noexcept
    {
        for (QueueNode* n = reinterpret_cast<QueueNode*>(list); n;) {
            QueueNode* next = n->next;
            Smart* s = n->object;
            delete n;
            settleQueued(s);
            n = next;
        }
    }

    // Hands an object whose shared count went below zero to its owner, or settles it here when the owner has
    // ended or merged it meanwhile.
    void queueToOwner(Smart* s) noexcept
    {
        uint32_t id = s->refCount.owner.load(std::memory_order_acquire);
        OwnerSlot* slot = id != NO_OWNER ? slotAt(id & SLOT_MASK) : nullptr;
        if (!slot || slot->id.load(std::memory_order_acquire) != id) {
            settleQueued(s);
            return;
        }
        // Should the slot pass to a new thread from here on, that thread settles the object at its next merge
        // point, which is as good: the owner this object names has ended.
        QueueNode* node = new QueueNode { s, nullptr };
        uintptr_t head = slot->queue.load(std::memory_order_acquire);
        do {
            if (head == CLOSED) {
                delete node;
                settleQueued(s);
                return;
            }
            node->next = reinterpret_cast<QueueNode*>(head);
        } while (!slot->queue.compare_exchange_weak(
            head, reinterpret_cast<uintptr_t>(node), std::memory_order_acq_rel, std::memory_order_acquire));
    }

    // The owner's count reached zero and others count the object too: from now on they count it alone.
    void mergeOwned(Smart* s) noexcept
    {
        RefCount& c = s->refCount;
        c.owner.store(NO_OWNER, std::memory_order_release);
        int32_t w = c.shared.load(std::memory_order_acquire);
        int32_t merged;
        do {
            // A thread that found the owner gone settled the object already, this owner's zero included.
            if (w & RefCount::MERGED)
                return;
            merged = (w & ~RefCount::STATE_BITS) | RefCount::MERGED | (w & RefCount::QUEUED);
        } while (!c.shared.compare_exchange_weak(w, merged, std::memory_order_acq_rel, std::memory_order_acquire));
        if (merged == RefCount::MERGED)
            releaseToZero(s, merged);
    }

    std::mutex weakLocks[64];

} // namespace

uint32_t registerCountOwner() noexcept
{
    if (currentCountOwner == THREAD_OWNS_NOTHING)
        return NO_OWNER;
    OwnerSlot* slot;
    uint32_t id;
    {
        std::lock_guard<std::mutex> guard(tableMutex);
        uint32_t index = takeSlot();
        if (!index) {
            currentCountOwner = THREAD_OWNS_NOTHING;
            return NO_OWNER;
        }
        slot = slotAt(index);
        ++slot->generation;
        id = index | (slot->generation << SLOT_BITS);
        slot->queue.store(0, std::memory_order_release);
        slot->id.store(id, std::memory_order_release);
    }
    mySlot = slot;
    currentCountOwner = id;
    thread_local RetireAtExit retire;
    (void)retire;
    return id;
}

void mergeQueuedCounts() noexcept
{
    OwnerSlot* slot = mySlot;
    if (!slot || slot->queue.load(std::memory_order_relaxed) == 0)
        return;
    mergeList(slot->queue.exchange(0, std::memory_order_acquire));
}

void retireCountOwner() noexcept
{
    OwnerSlot* slot = mySlot;
    if (!slot) {
        currentCountOwner = THREAD_OWNS_NOTHING;
        return;
    }
    // Destructors run by a merge may queue nothing new to this thread but what other threads still push.
    while (slot->queue.load(std::memory_order_acquire) != 0)
        mergeList(slot->queue.exchange(0, std::memory_order_acquire));
    mergeList(slot->queue.exchange(CLOSED, std::memory_order_acq_rel));
    mySlot = nullptr;
    currentCountOwner = THREAD_OWNS_NOTHING;
    std::lock_guard<std::mutex> guard(tableMutex);
    uint32_t index = slot->id.load(std::memory_order_relaxed) & SLOT_MASK;
    slot->id.store(0, std::memory_order_release);
    slot->nextFree = 0;
    if (freeTail)
        slotAt(freeTail)->nextFree = index;
    else
        freeHead = index;
    freeTail = index;
}

void mergeZeroLocal(Smart* s) noexcept
{
    // Nobody else ever counted the object: its death needs no atomic step.
    if (s->refCount.shared.load(std::memory_order_acquire) == 0 && releaseToZero(s, 0))
        return;
    mergeOwned(s);
}

void releaseShared(Smart* s) noexcept
{
    RefCount& c = s->refCount;
    int32_t w = c.shared.load(std::memory_order_relaxed);
    enum { Subtract, Queue, Die } step;
    int32_t next;
    do {
        step = Subtract;
        if (!(w & RefCount::STATE_BITS) && w <= RefCount::ONE) {
            // Not merged and about to leave the shared count at zero or below. When the owner's count is
            // the rest of the total, the reference dropped here is the last one: the owner holds none it
            // could still copy, so the death needs no merge. Otherwise the owner settles the decrement.
            // With weak references, a get() could count the object meanwhile; the owner settles then too.
            int32_t local = c.local.load(std::memory_order_acquire);
            bool last = local + (w >> 2) == 1;
            if (last && !std::atomic_ref<ref::Reference*>(s->weakRefs).load(std::memory_order_relaxed))
                step = Die;
            else if (w == 0 || last)
                step = Queue;
        }
        next = step == Die ? RefCount::MERGED : step == Queue ? w | RefCount::QUEUED : w - RefCount::ONE;
    } while (!c.shared.compare_exchange_weak(w, next, std::memory_order_acq_rel, std::memory_order_relaxed));
    if (step == Queue) {
        queueToOwner(s);
    } else if (next == RefCount::MERGED) {
        c.local.store(0, std::memory_order_relaxed);
        releaseToZero(s, next);
    }
}

bool releaseToZero(Smart* s, int32_t seen) noexcept
{
    RefCount& c = s->refCount;
    c.owner.store(NO_OWNER, std::memory_order_relaxed);
    // A weak reference is only ever entered by a thread holding a count, so with none listed now none can come.
    if (!std::atomic_ref<ref::Reference*>(s->weakRefs).load(std::memory_order_acquire)) {
        c.shared.store(DYING_WORD, std::memory_order_relaxed);
        delete s;
        return true;
    }
    {
        // Only Objects are given weak references.
        auto* object = static_cast<Object*>(s->castAsTypeID(Object::TOLVclassTypeID));
        std::lock_guard<std::mutex> guard(weakReferenceLock(object));
        // A merged zero is final: get() never counts from it. An owner's zero that nobody else counted is not
        // merged, and get() may have taken a count first; then the object lives on, merged.
        if (!c.shared.compare_exchange_strong(seen, DYING_WORD, std::memory_order_acq_rel))
            return false;
        s->weakRefs->clearAll();
    }
    delete s;
    return true;
}

bool tryAcquireCount(Smart* s) noexcept
{
    RefCount& c = s->refCount;
    if (c.owner.load(std::memory_order_relaxed) == currentCountOwner) {
        c.local.store(c.local.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return true;
    }
    int32_t w = c.shared.load(std::memory_order_relaxed);
    do {
        if ((w & RefCount::MERGED) && (w >> 2) <= 0)
            return false;
    } while (
        !c.shared.compare_exchange_weak(w, w + RefCount::ONE, std::memory_order_acquire, std::memory_order_relaxed));
    return true;
}

std::mutex& weakReferenceLock(const Object* o)
{
    uintptr_t a = reinterpret_cast<uintptr_t>(o);
    return weakLocks[((a >> 4) ^ (a >> 10)) % 64];
}

void RefCount::store(int32_t count, std::memory_order) noexcept
{
    if (owner.load(std::memory_order_relaxed) == NO_OWNER)
        shared.store(MERGED + count * ONE, std::memory_order_relaxed);
    else
        local.store(count, std::memory_order_relaxed);
}

int32_t RefCount::fetch_add(int32_t n, std::memory_order) noexcept
{
    int32_t before = load();
    if (owner.load(std::memory_order_relaxed) == currentCountOwner)
        local.store(local.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
    else
        shared.fetch_add(n * ONE, std::memory_order_relaxed);
    return before;
}

int32_t RefCount::fetch_sub(int32_t n, std::memory_order) noexcept
{
    int32_t before = load();
    if (owner.load(std::memory_order_relaxed) == currentCountOwner)
        local.store(local.load(std::memory_order_relaxed) - n, std::memory_order_relaxed);
    else
        shared.fetch_sub(n * ONE, std::memory_order_relaxed);
    return before;
}

} // namespace java::lang
