// Weak references. Every change to a referent's list, and to a reference's `referent`, is made under the
// referent's weak-reference lock, the lock under which the referent's death clears the list; `referent` is also
// read without it, atomically, to find which lock to take.
#include "java/lang/ref/Reference.h"
#include "java/lang/ref/ReferenceLock.h"
#include <atomic>

namespace java::lang::ref {

namespace {

    std::atomic_ref<Object*> referentOf(Reference* r) { return std::atomic_ref<Object*>(r->referent); }
    std::atomic_ref<Reference*> headOf(Object* o) { return std::atomic_ref<Reference*>(o->weakRefs); }

} // namespace

Reference::~Reference() { clear(); }

// Under the referent's lock.
void Reference::unlink()
{
    if (prevRef) {
        prevRef->nextRef = nextRef;
        if (nextRef)
            nextRef->prevRef = prevRef;
    } else {
        if (nextRef)
            nextRef->prevRef = nullptr;
        headOf(referent).store(nextRef, std::memory_order_release);
    }
    prevRef = nullptr;
    nextRef = nullptr;
    referentOf(this).store(nullptr, std::memory_order_release);
}

void Reference::clear()
{
    Object* o = referentOf(this).load(std::memory_order_acquire);
    if (!o)
        return;
    // The referent may die meanwhile; its death clears this reference under the lock taken here, and the
    // lock is found by address alone.
    std::lock_guard<std::mutex> guard(weakReferenceLock(o));
    if (referent == o)
        unlink();
}

JavaPtr<Object, true> Reference::get()
{
    Object* o = referentOf(this).load(std::memory_order_acquire);
    if (!o)
        return nullptr;
    std::lock_guard<std::mutex> guard(weakReferenceLock(o));
    if (referent != o || !tryAcquireCount(o))
        return nullptr;
    return JavaPtr<Object, true>(o, adoptCount);
}

void Reference::clearAll()
{
    for (Reference* e = this; e;) {
        Reference* n = e->nextRef;
        e->unlink();
        e = n;
    }
}

void Reference::enqueueOn(Object* o)
{
    clear();
    if (!o)
        return;
    std::lock_guard<std::mutex> guard(weakReferenceLock(o));
    // From now on the object's death is decided under this lock.
    o->refCount.shared.fetch_or(RefCount::WEAK, std::memory_order_relaxed);
    nextRef = o->weakRefs;
    if (nextRef)
        nextRef->prevRef = this;
    headOf(o).store(this, std::memory_order_release);
    referentOf(this).store(o, std::memory_order_release);
}

} // namespace java::lang::ref
