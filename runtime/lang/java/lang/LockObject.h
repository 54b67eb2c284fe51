#pragma once
#include "JavaPtr.h"
#include <cstddef>

namespace java::lang {

// Held by a synchronized block; destroying it leaves the monitor of lockedObject. Blocks come from a small
// per-thread cache, so entering a monitor allocates nothing once a thread has run its first block.
class LockObject : public virtual Smart {
public:
    JavaPtr<Smart, true> lockedObject;

    LockObject() { refCount.store(0, std::memory_order_relaxed); }
    ~LockObject() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

} // namespace java::lang
