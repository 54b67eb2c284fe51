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
#include "java/lang/ThreadEnd.h"
#include "java/lang/ref/Reference.h"
#include "java/lang/ref/ReferenceLock.h"
#include <cstring>
#include <mutex>
#include <thread>

namespace java::lang {

namespace {

    constexpr uint32_t SLOT_BITS = 16;
    constexpr uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
    // Slot 0 is never used, so no identity is NO_OWNER; nor are the two highest, so no identity's low bits
    // match the two markers.
    constexpr uint32_t LAST_SLOT = SLOT_MASK - 2;
    constexpr uint32_t CHUNK_SLOTS = 256;
    constexpr uintptr_t CLOSED = 1;
    // Lending of a waiting thread's counts: the thread lends them, a queuing thread borrows them to settle
    // the queue and gives them back, the thread reclaims them when its wait is over.
    constexpr uint32_t RUNNING = 0;
    constexpr uint32_t LENT = 1;
    constexpr uint32_t BORROWED = 2;

    struct QueueNode {
        Smart* object;
        QueueNode* next;
    };

    struct alignas(64) OwnerSlot {
        // The identity of the thread that has the slot; 0 while free.
        std::atomic<uint32_t> id { 0 };
        // A QueueNode list, or CLOSED.
        std::atomic<uintptr_t> queue { CLOSED };
        // RUNNING, LENT or BORROWED.
        std::atomic<uint32_t> lent { 0 };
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

    // A merged word with no count left and no decrement queued: the object's death.
    bool mergedZero(int32_t w) { return (w & ~RefCount::WEAK) == RefCount::MERGED; }

    // Settles the decrement a queue holds: the object's counts become one, merged, less the queue's count; the
    // new word is returned. Runs on the owner at a merge point or at its end, on the queuing thread once the
    // owner has ended, or on one that borrowed the counts of a waiting owner: nobody changes `local` meanwhile.
    int32_t settleCounts(Smart* s) noexcept
    {
        RefCount& c = s->refCount;
        int32_t local = c.local.load(std::memory_order_relaxed);
        // Once merged, another thread may drop the last count at any moment: nothing is written after the
        // merge, and `local` is read by nobody any more.
        c.owner.store(NO_OWNER, std::memory_order_relaxed);
        int32_t w = c.shared.load(std::memory_order_relaxed);
        int32_t next;
        do {
            int32_t total = (w >> RefCount::SHIFT) + (w & RefCount::MERGED ? 0 : local) - 1;
            next = (w & RefCount::WEAK) | RefCount::MERGED | total * RefCount::ONE;
        } while (!c.shared.compare_exchange_weak(w, next, std::memory_order_acq_rel, std::memory_order_relaxed));
        return next;
    }

    void settleQueued(Smart* s) noexcept
    {
        int32_t w = settleCounts(s);
        if (mergedZero(w))
            releaseToZero(s, w);
    }

    // The queue's count given back by the thread that queued, because the owner merged the object meanwhile:
    // the owner's merge sets MERGED next if it has not yet, so whichever step leaves a merged zero is the death.
    void dropQueued(Smart* s) noexcept
    {
        RefCount& c = s->refCount;
        int32_t w = c.shared.load(std::memory_order_relaxed);
        int32_t next;
        do
            next = (w - RefCount::ONE) & ~RefCount::QUEUED;
        while (!c.shared.compare_exchange_weak(w, next, std::memory_order_acq_rel, std::memory_order_relaxed));
        if (mergedZero(next))
            releaseToZero(s, next);
    }

    // The owner of `slot` waits with its counts lent: borrows them, settles its queue, gives them back, then
    // destroys what died, so the owner waits no longer than the settling itself. Goes again while objects that
    // came meanwhile wait in the queue: their queuers found the counts borrowed.
    void settleForWaitingOwner(OwnerSlot* slot) noexcept
    {
        for (;;) {
            uint32_t lent = LENT;
            if (slot->lent.load(std::memory_order_seq_cst) != LENT
                || !slot->lent.compare_exchange_strong(lent, BORROWED, std::memory_order_seq_cst))
                return;
            QueueNode* dead = nullptr;
            for (auto* n = reinterpret_cast<QueueNode*>(slot->queue.exchange(0, std::memory_order_acquire)); n;) {
                QueueNode* next = n->next;
                if (mergedZero(settleCounts(n->object))) {
                    n->next = dead;
                    dead = n;
                } else {
                    delete n;
                }
                n = next;
            }
            slot->lent.store(LENT, std::memory_order_seq_cst);
            while (dead) {
                QueueNode* next = dead->next;
                // A merged zero stays as it is: nobody counts the object any more.
                Smart* s = dead->object;
                releaseToZero(s, s->refCount.shared.load(std::memory_order_relaxed));
                delete dead;
                dead = next;
            }
            if (slot->queue.load(std::memory_order_seq_cst) == 0)
                return;
        }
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

    // Hands an object whose queued bit this thread set to its owner. Exactly one party settles it: the owner
    // from its queue; this thread, when the owner has ended (its slot names another thread, or its queue is
    // closed); or this thread giving the count back, when the owner merged the object first.
    void queueToOwner(Smart* s) noexcept
    {
        uint32_t id = s->refCount.owner.load(std::memory_order_acquire);
        if (id == NO_OWNER) {
            dropQueued(s);
            return;
        }
        OwnerSlot* slot = slotAt(id & SLOT_MASK);
        if (slot->id.load(std::memory_order_acquire) != id) {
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
            head, reinterpret_cast<uintptr_t>(node), std::memory_order_seq_cst, std::memory_order_acquire));
        settleForWaitingOwner(slot);
    }

    // The owner's count reached zero and others count the object too: from now on they count it alone. A
    // queued bit stays: the queue still holds its count, and whoever settles it clears the bit.
    void mergeOwned(Smart* s) noexcept
    {
        RefCount& c = s->refCount;
        c.owner.store(NO_OWNER, std::memory_order_release);
        int32_t w = c.shared.load(std::memory_order_acquire);
        int32_t merged;
        do
            merged = w | RefCount::MERGED;
        while (!c.shared.compare_exchange_weak(w, merged, std::memory_order_acq_rel, std::memory_order_acquire));
        if (mergedZero(merged))
            releaseToZero(s, merged);
    }

    std::mutex weakLocks[64];

    // Destruction nests only so deep on one thread: an object that dies while a destructor that deep runs is
    // destroyed once that destructor has returned, so dropping a long chain takes bounded stack. Shallower
    // deaths happen in place, as before (a synchronized block that ends in a destructor leaves its monitor
    // there and then). Deferred deaths keep the order nested destruction would begin them in: those one
    // destructor caused come next, in the order it caused them, before any that were waiting already. A
    // deferred object is dead, out of every weak reference's reach, so its list head links it.
    // At the deepest level every death a destructor causes waits until it returns, those of objects it made and
    // dropped itself included: when an object dies nothing tells one made inside that destructor from the next
    // link of the chain being torn down, short of a mark on every object or a test on every allocation, and
    // letting the first kind nest again would need a second bound, since what a destructor makes may be a
    // chain too. Translated destructors only release fields, so they make nothing and wait for nothing; a
    // native destructor that may run deep in a chain must not wait for a death it causes itself (drop a stopper,
    // then join the thread it stops). A block whose one reference ends does not come here: it leaves its
    // monitor at once, however deep.
    constexpr int NESTED_DESTRUCTION = 32;

    struct Destroying {
        int depth;
        Smart* waiting; // deferred deaths still to go, next first
        Smart* caused; // those the running destructor caused, in order
        Smart* lastCaused;
    };
    constinit thread_local Destroying destroying {};

    Smart* linkOf(Smart* s)
    {
        Smart* next;
        std::memcpy(&next, &s->weakRefs, sizeof next);
        return next;
    }

    void setLink(Smart* s, Smart* next) { std::memcpy(&s->weakRefs, &next, sizeof next); }

    void destroy(Smart* s) noexcept
    {
        Destroying& d = destroying;
        int depth = d.depth;
        if (depth < NESTED_DESTRUCTION - 1) [[likely]] {
            d.depth = depth + 1;
            delete s;
            d.depth = depth;
            return;
        }
        if (depth >= NESTED_DESTRUCTION) {
            setLink(s, nullptr);
            if (d.lastCaused)
                setLink(d.lastCaused, s);
            else
                d.caused = s;
            d.lastCaused = s;
            return;
        }
        // Only the deepest level defers, so only the one above it has deaths to work through.
        d.depth = NESTED_DESTRUCTION;
        for (;;) {
            delete s;
            if (d.caused) {
                setLink(d.lastCaused, d.waiting);
                d.waiting = d.caused;
                d.caused = nullptr;
                d.lastCaused = nullptr;
            }
            s = d.waiting;
            if (!s)
                break;
            d.waiting = linkOf(s);
            setLink(s, nullptr);
        }
        d.depth = depth;
    }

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
    queuedToCurrent = &slot->queue;
    currentCountOwner = id;
    giveBackAtThreadEnd();
    return id;
}

void mergeQueuedCounts() noexcept
{
    OwnerSlot* slot = mySlot;
    if (!slot || slot->queue.load(std::memory_order_relaxed) == 0)
        return;
    mergeList(slot->queue.exchange(0, std::memory_order_acquire));
}

bool lendCounts() noexcept
{
    OwnerSlot* slot = mySlot;
    if (!slot)
        return true;
    slot->lent.store(LENT, std::memory_order_seq_cst);
    if (slot->queue.load(std::memory_order_seq_cst) == 0)
        return true;
    reclaimCounts();
    return false;
}

void reclaimCounts() noexcept
{
    OwnerSlot* slot = mySlot;
    if (!slot)
        return;
    // A borrower settles a few counts and gives them back before it destroys anything.
    for (uint32_t lent = LENT; !slot->lent.compare_exchange_weak(lent, RUNNING, std::memory_order_acquire); lent = LENT)
        std::this_thread::yield();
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
    queuedToCurrent = nullptr;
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
    RefCount& c = s->refCount;
    // Nobody else counts the object, nor can from now on: any holder's count would be in `shared`, and a weak
    // reference would have marked it. It dies at once, with no atomic step, which is the common death.
    if (c.shared.load(std::memory_order_acquire) == 0) [[likely]] {
        c.owner.store(NO_OWNER, std::memory_order_relaxed);
        c.shared.store(DYING_WORD, std::memory_order_relaxed);
        destroy(s);
        return;
    }
    mergeOwned(s);
}

void releaseShared(Smart* s) noexcept
{
    RefCount& c = s->refCount;
    int32_t w = c.shared.load(std::memory_order_relaxed);
    bool queue;
    int32_t next;
    do {
        // Below zero, the decrement is the owner's to settle: the queue keeps the count meanwhile. So is the
        // last shared count of an object its owner never counted, which the owner would otherwise not merge.
        // A stale read of `local` only queues where subtracting was enough, or subtracts where the owner's
        // count is still to fall to zero, which then merges.
        int32_t counted = w & ~RefCount::WEAK;
        queue = counted == 0 || (counted == RefCount::ONE && c.local.load(std::memory_order_acquire) == 0);
        next = queue ? w | RefCount::QUEUED : w - RefCount::ONE;
    } while (!c.shared.compare_exchange_weak(w, next, std::memory_order_acq_rel, std::memory_order_relaxed));
    if (queue)
        queueToOwner(s);
    else if (mergedZero(next))
        releaseToZero(s, next);
}

void releaseToZero(Smart* s, int32_t seen) noexcept
{
    RefCount& c = s->refCount;
    c.owner.store(NO_OWNER, std::memory_order_relaxed);
    // A weak reference is only ever entered by a thread holding a count, so an object never given one when its
    // death was decided never will be.
    if (!(seen & RefCount::WEAK)) {
        c.shared.store(DYING_WORD, std::memory_order_relaxed);
        destroy(s);
        return;
    }
    {
        // Only Objects are given weak references. A merged zero is final, since get() never counts from it;
        // the list is read only here, as clear() may have emptied it meanwhile.
        auto* object = static_cast<Object*>(s->castAsTypeID(Object::TOLVclassTypeID));
        std::lock_guard<std::mutex> guard(weakReferenceLock(object));
        c.shared.store(DYING_WORD, std::memory_order_relaxed);
        if (ref::Reference* head = s->weakRefs)
            head->clearAll();
    }
    destroy(s);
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
        if ((w & RefCount::MERGED) && (w >> RefCount::SHIFT) <= 0)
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
