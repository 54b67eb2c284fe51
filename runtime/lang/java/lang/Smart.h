#pragma once
// The root of every class. It holds the reference count, the monitor state and the weak-reference list.
//
// Counting invariants: a count is only ever raised while it is not REF_COUNT_DYING, and the release that takes
// it to zero marks the object dying before it clears weak references and destroys it, so an object is
// destroyed exactly once even when its destructor makes and drops references to itself.
#include "ClassIdentity.h"
#include <atomic>
#include <cstdint>

template <class T, bool B>
class JavaPtr;

namespace java::lang {

class LockObject;
struct MonitorMutex;
namespace ref {
    class Reference;
}

inline constexpr int32_t REF_COUNT_DYING = -9999;
inline void* const MONITOR_HANDED_OVER = reinterpret_cast<void*>(~uintptr_t(0));

// The owner word of a monitor: the owning thread's identity, null when free, MONITOR_HANDED_OVER during a
// hand-over. Identities are even; bit 0 set on an owner means tickets are outstanding behind it, so its exit
// must take the locked path and hand the monitor over. Readers see the owner without that bit.
class MonitorWord {
public:
    static constexpr uintptr_t TICKETS_OUTSTANDING = 1;
    static constexpr uintptr_t HANDED_OVER = ~uintptr_t(0);

    std::atomic<uintptr_t> word { 0 };

    void* load(std::memory_order order = std::memory_order_seq_cst) const noexcept
    {
        uintptr_t w = word.load(order);
        return reinterpret_cast<void*>(w == HANDED_OVER ? w : w & ~TICKETS_OUTSTANDING);
    }
};

class Smart {
public:
    std::atomic<int32_t> refCount { 0 };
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
    Smart& operator=(const Smart&) noexcept { return *this; }
    virtual ~Smart();

    virtual const char* getClassTypeName();
    virtual void* castAsTypeID(int typeID);

    // Enters this object's monitor: the only reference to a new LockObject, or null when the caller owns the
    // monitor already.
    JavaPtr<LockObject, true> startSync();
    void createMutex();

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

// Tag of the JavaPtr constructor that takes over a count already taken, instead of taking one.
struct AdoptCount {
    explicit AdoptCount() = default;
};
inline constexpr AdoptCount adoptCount {};

// Takes one count on an object no other thread can reach yet (just allocated, not yet handed out), so a plain
// add is enough. The reference that owns this count is made with AdoptCount.
inline void countNewObject(Smart* s)
{
    s->refCount.store(s->refCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// Death of an object whose count reached zero: mark it dying, clear its weak references, destroy it.
void releaseToZero(Smart* s);

// The three counting functions. Each takes the address of a reference's `smart` slot.
inline Smart** m_RtypeSetAndAcquire(Smart** slot, Smart* smart, void* typed)
{
    if (!typed) {
        *slot = nullptr;
        return slot;
    }
    *slot = smart;
    if (smart && smart->refCount.load(std::memory_order_relaxed) != REF_COUNT_DYING)
        smart->refCount.fetch_add(1, std::memory_order_relaxed);
    return slot;
}

inline void m_RtypeRelease(Smart** slot)
{
    Smart* s = *slot;
    *slot = nullptr;
    if (s && s->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        releaseToZero(s);
}

// Reference assignment dst = src. The new object is counted before the old one is released: releasing the
// old object may destroy the only holder of the new one (as in `node = node->next`). When both already name
// the same object its count stays as it is, so neither is touched.
inline void assign(void* dst, void* src, Smart** dstSlot, Smart* newSmart)
{
    if (dst == src || newSmart == *dstSlot)
        return;
    if (newSmart && newSmart->refCount.load(std::memory_order_relaxed) != REF_COUNT_DYING)
        newSmart->refCount.fetch_add(1, std::memory_order_relaxed);
    Smart* old = *dstSlot;
    *dstSlot = newSmart;
    if (old && old->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        releaseToZero(old);
}

} // namespace java::lang
