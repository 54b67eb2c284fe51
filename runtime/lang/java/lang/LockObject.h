#pragma once
// Synchronized blocks. The usual block, on a monitor biased to the calling thread (Monitor.cpp describes the
// protocol), is entered and left here in line: the bias is checked and taken with plain loads and stores, the
// block comes from the thread's cache, and its death, when the block's reference was its only count, runs
// its destructor directly instead of through the generic release and the virtual destructor. Everything else
// goes through Monitor.cpp.
#include "BuildConstants.h"
#include "JavaPtr.h"
#include "java/lang/MonitorMutex.h"
#include "java/lang/ObjectBlocks.h"
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace java::lang {

// Held by a synchronized block; destroying it leaves the monitor of lockedObject. Blocks come from a small
// per-thread cache, so entering a monitor allocates nothing once a thread has run its first block.
//
// A block's count belongs to no thread (RefCount's merged state), so the drop of its last reference is its
// death on whichever thread makes it. Were it its maker's, a last drop on another thread would be queued to the
// maker, and the monitor would stay held, and the maker pass for its owner, until the maker next merged.
class LockObject final : public virtual Smart {
public:
    JavaPtr<Smart, true> lockedObject;

    LockObject()
        : Smart(adoptCount)
    {
        refCount.store(0, std::memory_order_relaxed);
    }
    inline ~LockObject() override;

    // A new block holding the monitor of `s`, which the caller has just entered: the only reference to it.
    static inline JavaPtr<LockObject, true> holding(Smart* s);

    inline static void* operator new(std::size_t size);
    inline static void operator delete(void* block, std::size_t size) noexcept;

private:
    explicit LockObject(AdoptCount born)
        : Smart(born)
    {
    }
};

// The calling thread's cached blocks: a few, since nested blocks rarely go deeper.
struct LockObjectCache {
    static constexpr int CACHED_BLOCKS = 4;
    void* blocks[CACHED_BLOCKS];
    int count;
    // OPEN only once the thread's end work is armed to give the blocks back; CLOSED once the thread is ending,
    // when blocks go straight back to the allocator.
    enum : uint8_t { UNARMED, OPEN, CLOSED } state;
};
inline constinit thread_local LockObjectCache lockObjectCache {};

// Monitor.cpp: entering and leaving by the mutex and the owner word, or with a bias revoked meanwhile
// (`biasRevoked`: the caller set or cleared `biasHeld` and then found the bias gone).
JavaPtr<LockObject, true> enterMonitor(Smart* s, bool biasRevoked);
void leaveMonitor(Smart* s, bool biasRevoked) noexcept;
// Monitor.cpp: a block given back when the cache cannot take it in line.
void deleteLockObjectBlock(void* block, std::size_t size) noexcept;

namespace monitor {

    // The biased owner's side of the barrier pair: keeps the compiler from moving its store of `biasHeld` past
    // its check of `bias`. The revoker's membarrier does the processor's part.
    inline void ownerBarrier() { std::atomic_signal_fence(std::memory_order_seq_cst); }

    // Called by the biased owner, which is not inside. False when the bias was revoked meanwhile: `biasHeld`
    // is set then, and the revoker may have counted this thread inside.
    inline bool enterBiased(Smart* s, MonitorMutex* m, uintptr_t me)
    {
        m->biasHeld.store(1, std::memory_order_relaxed);
        ownerBarrier();
        if (m->bias.load(std::memory_order_relaxed) != me) [[unlikely]]
            return false;
        s->monitorOwner.word.store(me, std::memory_order_relaxed);
        return true;
    }

    // Called by the biased owner, which is inside. False when the bias was revoked meanwhile: the owner is out
    // of the word by then, and the revoker may have counted it inside.
    inline bool leaveBiased(Smart* s, MonitorMutex* m, uintptr_t me)
    {
        s->monitorOwner.word.store(MonitorWord::BIASED_FREE, std::memory_order_relaxed);
        m->biasHeld.store(0, std::memory_order_release);
        ownerBarrier();
        return m->bias.load(std::memory_order_relaxed) == me;
    }

    // Leaves the monitor `s` a block held.
    inline void leave(Smart* s) noexcept
    {
        if constexpr (!USES_USER_THREADING) {
            // Entering made the mutex, on this thread or on one that handed the block over; the block's
            // reference keeps the object, and with it the mutex, alive here.
            MonitorMutex* m = s->monitorMutex;
            uintptr_t me = threadMonitorIdentity;
            if (m->biasHeld.load(std::memory_order_relaxed) && m->bias.load(std::memory_order_relaxed) == me && me != 0)
                [[likely]] {
                if (!leaveBiased(s, m, me)) [[unlikely]]
                    leaveMonitor(s, true);
                return;
            }
        }
        leaveMonitor(s, false);
    }

} // namespace monitor

LockObject::~LockObject()
{
    if (Smart* s = lockedObject.smart)
        monitor::leave(s);
}

void* LockObject::operator new(std::size_t size)
{
    LockObjectCache& cache = lockObjectCache;
    if (size == sizeof(LockObject) && cache.count > 0) [[likely]] {
        void* block = cache.blocks[--cache.count];
        blocks::raise(block, size);
        return block;
    }
    return ::operator new(size);
}

// A cached block is dead memory to the address checker, as a kept object block is (ObjectBlocks.h).
void LockObject::operator delete(void* block, std::size_t size) noexcept
{
    LockObjectCache& cache = lockObjectCache;
    if (size == sizeof(LockObject) && cache.state == LockObjectCache::OPEN
        && cache.count < LockObjectCache::CACHED_BLOCKS) [[likely]] {
        cache.blocks[cache.count++] = block;
        blocks::bury(block, size);
        return;
    }
    deleteLockObjectBlock(block, size);
}

JavaPtr<LockObject, true> LockObject::holding(Smart* s)
{
    // The block is this thread's alone until it is returned: it is born with the returned reference's count,
    // stored without a locked instruction, and the Smart constructor leaves no other count to set.
    LockObject* held = new LockObject(adoptCount);
    // lockedObject is null in a new block: it takes its count straight, with nothing to release.
    m_RtypeSetAndAcquire(&held->lockedObject.smart, s, s);
    held->lockedObject.typed = s;
    return JavaPtr<LockObject, true>(held, adoptCount);
}

inline JavaPtr<LockObject, true> Smart::startSync()
{
    if constexpr (!USES_USER_THREADING) {
        uintptr_t me = threadMonitorIdentity;
        MonitorMutex* m = std::atomic_ref<MonitorMutex*>(monitorMutex).load(std::memory_order_acquire);
        // Free and biased to this thread, so not re-entered either.
        if (m && monitorOwner.word.load(std::memory_order_acquire) == MonitorWord::BIASED_FREE
            && m->bias.load(std::memory_order_relaxed) == me && me != 0) [[likely]] {
            if (!monitor::enterBiased(this, m, me)) [[unlikely]]
                return enterMonitor(this, true);
            return LockObject::holding(this);
        }
    }
    return enterMonitor(this, false);
}

// The end of a block's reference. A block whose only count this was dies here as it would through the release
// to zero (RefCount.cpp), on whichever thread this is: nobody else counts it, nor can from now on. The load
// acquires what a thread that dropped another reference to it did before.
inline void releaseBlock(Smart** slot, LockObject* block) noexcept
{
    Smart* s = *slot;
    *slot = nullptr;
    if (!s)
        return;
    RefCount& c = s->refCount;
    if (c.shared.load(std::memory_order_acquire) == RefCount::MERGED + RefCount::ONE) [[likely]] {
        c.shared.store(DYING_WORD, std::memory_order_relaxed);
        block->LockObject::~LockObject();
        LockObject::operator delete(block, sizeof(LockObject));
        return;
    }
    releaseCount(s);
}

} // namespace java::lang
