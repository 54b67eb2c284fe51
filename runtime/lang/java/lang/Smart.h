#pragma once
// The root of every class. It holds the reference count, the monitor state and the weak-reference list.
//
// Counting invariants: the release that takes a count to zero marks the object dying (REF_COUNT_DYING) before
// it clears weak references and destroys it. References the destructor makes and drops move the count around
// that value, never back to zero, so an object is destroyed exactly once. How counts are kept: RefCount.h.
#include "ClassIdentity.h"
#include "java/lang/RefCount.h"
#include <atomic>
#include <cstdint>

template <class T, bool B> class JavaPtr;

namespace java::lang {

class LockObject;
struct MonitorMutex;
namespace ref {
    class Reference;
}

inline constexpr int32_t REF_COUNT_DYING = -9999;
// The shared word of an object being destroyed: merged, at REF_COUNT_DYING (RefCount.h).
inline constexpr int32_t DYING_WORD = RefCount::MERGED + REF_COUNT_DYING * RefCount::ONE;
inline void* const MONITOR_HANDED_OVER = reinterpret_cast<void*>(~uintptr_t(0));

// The owner word of a monitor: the owning thread's identity, null when free, MONITOR_HANDED_OVER during a
// hand-over. Identities are even; bit 0 set on an owner means tickets are outstanding behind it, so its exit
// must take the locked path and hand the monitor over. BIASED_FREE marks a monitor that is free but biased to
// a thread, which alone may take it without a locked instruction; nobody else may take it from that value.
// Readers see the owner without the bit, and null for a biased free monitor.
class MonitorWord {
public:
    static constexpr uintptr_t TICKETS_OUTSTANDING = 1;
    static constexpr uintptr_t BIASED_FREE = 2;
    static constexpr uintptr_t HANDED_OVER = ~uintptr_t(0);

    std::atomic<uintptr_t> word { 0 };

    void* load(std::memory_order order = std::memory_order_seq_cst) const noexcept
    {
        uintptr_t w = word.load(order);
        if (w == HANDED_OVER)
            return MONITOR_HANDED_OVER;
        w &= ~TICKETS_OUTSTANDING;
        return reinterpret_cast<void*>(w == BIASED_FREE ? 0 : w);
    }
};

// Tag of the JavaPtr constructor that takes over a count already taken, instead of taking one, and of the
// constructor of an object born with its maker's count.
struct AdoptCount {
    explicit AdoptCount() = default;
};
inline constexpr AdoptCount adoptCount {};

class Smart {
public:
    RefCount refCount;
    int32_t arrayDimensions = 0;
    MonitorWord monitorOwner;
    int32_t nowServing = 0;
    int32_t nextTicket = 0;
    MonitorMutex* monitorMutex = nullptr;
    ref::Reference* weakRefs = nullptr;

    Smart() = default;
    // A copy is only ever made by the exception mechanism. It starts pinned at one count, so a handler that
    // holds the caught object in a counted reference never deletes storage the language runtime owns. The
    // monitor and the weak-reference list belong to the original and are not copied.
    Smart(const Smart&) noexcept
        : refCount(1)
    {
    }
    // Born with one count, which the reference its maker makes with AdoptCount takes over. The count is shared
    // from the start, owned by no thread (a synchronized block's, LockObject.h).
    explicit Smart(AdoptCount) noexcept
        : refCount(bornShared, 1)
    {
    }
    Smart& operator=(const Smart&) noexcept { return *this; }
    virtual ~Smart()
    {
        if (monitorMutex) [[unlikely]]
            freeMutex();
    }

    virtual const char* getClassTypeName();
    virtual void* castAsTypeID(int typeID);

    // Enters this object's monitor: the only reference to a new LockObject, or null when the caller owns the
    // monitor already. In line, in LockObject.h, which every synchronized block includes.
    inline JavaPtr<LockObject, true> startSync();
    void createMutex();
    void freeMutex() noexcept;

    static constexpr const char* TOLVclassName = "java.lang.Smart";
    static constexpr int32_t TOLVclassTypeID = ::tolv::typeIdOf("java.lang.Smart");
    static constexpr bool TOLVaccepts(int id) { return id == TOLVclassTypeID; }
    static void* TOLVwalk(Smart* p, int id) { return id == TOLVclassTypeID ? p : nullptr; }
    static void* castAsTypeIDS(Smart* p, int id)
    {
        if (!p)
            return id == TOLVclassTypeID ? nullptr : reinterpret_cast<void*>(~uintptr_t(0));
        return TOLVwalk(p, id);
    }
    static inline const bool TOLVregistered = ::tolv::registerTypeId(TOLVclassName, TOLVclassTypeID);
};

// One count more: plain on the owner's thread, atomic elsewhere. Counting a dying object moves its count
// around REF_COUNT_DYING, far from zero, so it needs no test here.
inline void acquireCount(Smart* s)
{
    RefCount& c = s->refCount;
    if (c.owner.load(std::memory_order_relaxed) == currentCountOwner) [[likely]]
        c.local.store(c.local.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    else
        c.shared.fetch_add(RefCount::ONE, std::memory_order_relaxed);
}

// Takes one count on an object no other thread can reach yet (just allocated, not yet handed out). The
// reference that owns this count is made with AdoptCount.
inline void countNewObject(Smart* s) { acquireCount(s); }

// One count less. The owner's count reaching zero is merged with the shared one, which may be the death.
inline void releaseCount(Smart* s)
{
    RefCount& c = s->refCount;
    if (c.owner.load(std::memory_order_relaxed) == currentCountOwner) [[likely]] {
        // Released: a thread that sees the owner's count fall to the last reference and destroys the object
        // comes after everything the owner did with it (a plain store on x86).
        int32_t left = c.local.load(std::memory_order_relaxed) - 1;
        c.local.store(left, std::memory_order_release);
        if (left == 0)
            mergeZeroLocal(s);
        return;
    }
    releaseShared(s);
}

// The release of a synchronized block's reference (JavaPtr's destructor): in line, in LockObject.h.
inline void releaseBlock(Smart** slot, LockObject* block) noexcept;

// Death of an object whose merged count reached zero: mark it dying, clear its weak references, destroy it.
// `seen` is the shared word the death was decided on.
void releaseToZero(Smart* s, int32_t seen) noexcept;

// The three counting functions. Each takes the address of a reference's `smart` slot.
inline Smart** m_RtypeSetAndAcquire(Smart** slot, Smart* smart, void* typed)
{
    if (!typed) {
        *slot = nullptr;
        return slot;
    }
    *slot = smart;
    if (smart)
        acquireCount(smart);
    return slot;
}

inline void m_RtypeRelease(Smart** slot)
{
    Smart* s = *slot;
    *slot = nullptr;
    if (s)
        releaseCount(s);
}

// Reference assignment dst = src. The new object is counted before the old one is released: releasing the
// old object may destroy the only holder of the new one (as in `node = node->next`). When both already name
// the same object its count stays as it is, so neither is touched.
inline void assign(void* dst, void* src, Smart** dstSlot, Smart* newSmart)
{
    if (dst == src || newSmart == *dstSlot)
        return;
    if (newSmart)
        acquireCount(newSmart);
    Smart* old = *dstSlot;
    *dstSlot = newSmart;
    if (old)
        releaseCount(old);
}

} // namespace java::lang
