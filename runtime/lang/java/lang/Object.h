#pragma once
#include "JavaPtr.h"
#include "java/lang/ObjectBlocks.h"

namespace java::lang {

class String;
class Class;

class Object : public virtual Smart {
public:
    // Threads now inside wait() on this object, and notifications not yet taken by one of them.
    int32_t waitingThreads = 0;
    int32_t pendingNotifies = 0;

    Object() { refCount.store(0, std::memory_order_relaxed); }
    Object(const Object&) noexcept
        : Smart()
    {
    }
    ~Object() override = default;

    // A thread makes its objects in the blocks of objects it freed, when it kept some of that size
    // (ObjectBlocks.h), after merging what other threads handed back to it (RefCount.h). Over-aligned classes go
    // to the allocator's aligned forms.
    static void* operator new(size_t size)
    {
        mergeBeforeAllocation();
        return blocks::take(size);
    }
    static void operator delete(void* p, size_t size) noexcept { blocks::give(p, size); }
    static void* operator new(size_t size, std::align_val_t align)
    {
        mergeBeforeAllocation();
        return ::operator new(size, align);
    }
    static void operator delete(void* p, size_t size, std::align_val_t align) noexcept
    {
        ::operator delete(p, size, align);
    }

    virtual bool equals(JavaPtr<Object, true> other);
    virtual int hashCode();
    virtual JavaPtr<String, true> toString();
    TOLV_CLASS(Object, "java.lang.Object", Smart)

    Object* TOLVinvokeconstructor() { return this; }

    JavaPtr<Class, true> getClass();
    void wait();
    void wait(long long millis);
    void wait(long long millis, int nanos);
    void notify();
    void notifyAll();
};

} // namespace java::lang

// Creation: allocation with the layout constructor, then the constructor body with the given arguments. The
// count of the returned reference is taken before the body runs, while no other thread can reach the object,
// so it needs no locked instruction; it also keeps references the body makes and drops from destroying the
// object under construction.
template <class K, class... Args> JavaPtr<K, true> jnew(Args&&... args)
{
    K* k = new K();
    java::lang::countNewObject(k);
    try {
        k->TOLVinvokeconstructor(std::forward<Args>(args)...);
    } catch (...) {
        delete k; // nobody holds the half-made object yet
        throw;
    }
    return JavaPtr<K, true>(k, java::lang::adoptCount);
}
