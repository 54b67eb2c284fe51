#pragma once
#include "JavaPtr.h"

namespace java::lang {

// Held by a synchronized block; destroying it leaves the monitor of lockedObject.
class LockObject : public virtual Smart {
public:
    JavaPtr<Smart, true> lockedObject;

    LockObject() { refCount.store(0, std::memory_order_relaxed); }
    ~LockObject() override;
};

} // namespace java::lang
