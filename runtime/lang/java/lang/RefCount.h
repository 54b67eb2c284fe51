#pragma once
// Biased reference counts. Every object belongs to the operating-system thread that made it (its owner). The
// owner counts in `local` with plain loads and stores; every other thread counts in `shared` with atomic
// operations. Most objects never leave their thread, so most counting costs no locked instruction.
//
// `shared` holds a signed count shifted left by three, and three state bits:
// - QUEUED: a thread other than the owner would have taken `shared` below zero. It did not apply that
//   decrement; it handed the object to its owner's queue, which holds that count until it is settled.
// - MERGED: the two counts are one. Nobody owns the object, `local` is read no more; all count in `shared`.
//   A synchronized block's LockObject is born so (LockObject.h).
// - WEAK: a weak reference was entered on the object (set under its weak-reference lock, never cleared). Its
//   death is decided under that lock, where get() counts; without it nobody but a holder can count the object.
// Who settles a queued decrement, exactly once: the owner, at a merge point (mergeQueuedCounts) or when it
// ends; the queuing thread itself once the owner has ended (its slot names another thread, or its queue is
// closed) or while the owner waits with its counts lent (lendCounts), since nobody changes `local` then; or
// the queuing thread when it finds the owner merged the object meanwhile: then it gives the queue's count back.
// Who may free: the owner when its `local` reaches 0 and `shared` is 0; the holder of the only count of a merged
// object without weak references, which nobody else can count (a block's last reference, LockObject.h);
// otherwise only the party whose atomic step leaves `shared` MERGED with count 0, not queued (WEAK aside). A
// thread other than the owner never frees an object that is not merged. Owners drain their queues only where the
// runtime holds none of its own locks, since a drain may run destructors.
//
// References held by a thread and counted: local + count(shared) while not merged, count(shared) once merged,
// less one while QUEUED. Death is final: once an object reached it, no count is taken from zero again (weak
// references use a try-increment that refuses it), so an object is destroyed exactly once.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace java::lang {

class Smart;

// Thread identities of the counts. An identity names a slot of the thread table in its low 16 bits and the
// slot's generation above them, so a slot reused by a later thread never passes for the thread that ended.
inline constexpr uint32_t NO_OWNER = 0; // the object is merged, or being destroyed
inline constexpr uint32_t THREAD_NOT_REGISTERED = 0xffffffffu; // the thread has made no object yet
inline constexpr uint32_t THREAD_OWNS_NOTHING = 0xfffffffeu; // the thread ended its counts, or the table is full

// The calling thread's identity. Trivial and constant-initialised, so reading it is one load.
inline constinit thread_local uint32_t currentCountOwner = THREAD_NOT_REGISTERED;

// Tag of the constructor of a count that no thread owns from the start.
struct BornShared {
    explicit BornShared() = default;
};
inline constexpr BornShared bornShared {};

class RefCount {
public:
    static constexpr int32_t QUEUED = 1;
    static constexpr int32_t MERGED = 2;
    static constexpr int32_t WEAK = 4;
    static constexpr int32_t STATE_BITS = 7;
    static constexpr int32_t SHIFT = 3;
    static constexpr int32_t ONE = 1 << SHIFT;

    std::atomic<uint32_t> owner;
    std::atomic<int32_t> local { 0 };
    std::atomic<int32_t> shared { 0 };

    // A new object belongs to the thread that makes it, with no count.
    RefCount() noexcept { start(0); }
    // Born counted: the exception mechanism's copy, pinned at one count (Smart's copy constructor).
    explicit RefCount(int32_t count) noexcept { start(count); }
    // Born merged, with `count` counts: no thread owns the object, and every thread counts it in `shared`.
    RefCount(BornShared, int32_t count) noexcept
        : owner(NO_OWNER)
        , shared(MERGED + count * ONE)
    {
    }
    RefCount(const RefCount&) = delete;
    RefCount& operator=(const RefCount&) = delete;

    // The one reader of a count: the number of counted references, or REF_COUNT_DYING or below while the
    // object is destroyed. Exact on the owner's thread. On another thread it is exact while no other thread
    // changes the count meanwhile; a count that moves meanwhile may be read off by the references in flight.
    // Every caller says which of these it relies on.
    int32_t load(std::memory_order = std::memory_order_seq_cst) const noexcept
    {
        int32_t s = shared.load(std::memory_order_acquire);
        int32_t l = s & MERGED ? 0 : local.load(std::memory_order_relaxed);
        return l + (s >> SHIFT) - (s & QUEUED);
    }

    // Sets the count of an object under construction that no other thread can reach yet (Object's,
    // LockObject's and Throwable's constructors).
    void store(int32_t count, std::memory_order = std::memory_order_seq_cst) noexcept
    {
        if (owner.load(std::memory_order_relaxed) == NO_OWNER)
            shared.store(MERGED + count * ONE, std::memory_order_relaxed);
        else
            local.store(count, std::memory_order_relaxed);
    }

    // A constructor body's guard: a count taken before the body and given back after it, on the thread that
    // builds the object, so references the body makes and drops cannot take the count to zero. Giving it back
    // never destroys, and leaves the object to the reference its maker takes next.
    int32_t fetch_add(int32_t n, std::memory_order = std::memory_order_seq_cst) noexcept;
    int32_t fetch_sub(int32_t n, std::memory_order = std::memory_order_seq_cst) noexcept;

private:
    void start(int32_t count) noexcept;
};

// The calling thread's identity, registering the thread on its first object; NO_OWNER when it owns nothing.
uint32_t registerCountOwner() noexcept;

inline void RefCount::start(int32_t count) noexcept
{
    uint32_t me = currentCountOwner;
    if (me >= THREAD_OWNS_NOTHING) [[unlikely]]
        me = registerCountOwner();
    owner.store(me, std::memory_order_relaxed);
    if (me == NO_OWNER) {
        shared.store(MERGED + count * ONE, std::memory_order_relaxed);
        return;
    }
    local.store(count, std::memory_order_relaxed);
}

// Slow paths of the counting functions (RefCount.cpp).
void mergeZeroLocal(Smart* s) noexcept;
void releaseShared(Smart* s) noexcept;

// A merge point: the calling thread merges the objects other threads queued to it, destroying those whose
// count reached zero. Call only where the runtime holds none of its own locks.
void mergeQueuedCounts() noexcept;

// The queue of objects other threads handed to the calling thread; null while it has none (RefCount.cpp).
inline constinit thread_local const std::atomic<uintptr_t>* queuedToCurrent = nullptr;

// Making an object is a merge point too when something is queued, so a thread that makes objects and hands
// them over, but never sleeps, waits or yields, does not keep every one it was given back. One load and a
// test when nothing is queued. The runtime makes no object while it holds one of its own locks.
inline void mergeBeforeAllocation() noexcept
{
    const std::atomic<uintptr_t>* queue = queuedToCurrent;
    if (queue && queue->load(std::memory_order_relaxed) != 0) [[unlikely]]
        mergeQueuedCounts();
}
// The calling thread's counts end: it merges its queue for the last time and closes it, so threads that would
// queue to it merge themselves from now on. Objects it makes afterwards are shared from the start. Runs by
// itself when an operating-system thread exits; runtime threads call it before they report themselves ended.
void retireCountOwner() noexcept;

// A blocking wait is no merge point: the waiting thread holds one of the runtime's locks, so it cannot run
// destructors, yet a thread it waits for may wait in turn for a destructor in its queue (that of an object
// whose death stops the thread waited for, say). So while it waits it lends its counts: a thread that queues
// to it then settles the queue in its place, since its `local` counts cannot change until it reclaims them.
// lendCounts() is false, lending nothing, when something is queued already: merge first, without the lock.
bool lendCounts() noexcept;
void reclaimCounts() noexcept;

// A thread parked where it holds none of the runtime's locks (asleep, say) lends its counts for as long as
// this lives, so what other threads drop of its objects meanwhile dies on their side at once; it merges what
// came after, when it wakes.
class ParkedCounts {
public:
    ParkedCounts() noexcept
    {
        while (!lendCounts())
            mergeQueuedCounts();
    }
    ~ParkedCounts()
    {
        reclaimCounts();
        mergeQueuedCounts();
    }
    ParkedCounts(const ParkedCounts&) = delete;
    ParkedCounts& operator=(const ParkedCounts&) = delete;
};

// `wait`, a condition variable's wait on `lock`, with the calling thread's counts lent meanwhile. `wait`
// must count no object. Returns what it returns.
template <typename Wait> auto waitLendingCounts(std::unique_lock<std::mutex>& lock, Wait&& wait)
{
    while (!lendCounts()) {
        lock.unlock();
        mergeQueuedCounts();
        lock.lock();
    }
    struct Reclaim {
        ~Reclaim() { reclaimCounts(); }
    } reclaim;
    return wait();
}

} // namespace java::lang
