#pragma once
// Helpers for monitor tests: the monitor's fields as the monitor itself reads them, and a monitor kept by the
// calling thread.
#include "java/lang/LockObject.h"
#include "java/lang/MonitorMutex.h"
#include "java/lang/Object.h"
#include <gtest/gtest.h>
#include <mutex>

namespace monitortest {

struct MonitorState {
    void* owner;
    int32_t nowServing;
    int32_t nextTicket;
    int32_t waitingThreads;
    int32_t pendingNotifies;
};

// Reads the monitor's fields the way the monitor itself does: under the object's mutex.
inline MonitorState stateOf(java::lang::Object* o)
{
    o->createMutex();
    std::lock_guard<std::mutex> guard(o->monitorMutex->mutex);
    return { o->monitorOwner.load(), o->nowServing, o->nextTicket, o->waitingThreads, o->pendingNotifies };
}

inline void expectFree(java::lang::Object* o)
{
    MonitorState s = stateOf(o);
    EXPECT_EQ(s.owner, nullptr);
    EXPECT_EQ(s.nowServing, 0);
    EXPECT_EQ(s.nextTicket, 0);
    EXPECT_EQ(s.waitingThreads, 0);
    EXPECT_EQ(s.pendingNotifies, 0);
}

// Enters and leaves once: the first thread to take a monitor gets it biased to itself, so its later blocks are
// entered and left in line. False when the monitor did not become this thread's.
inline bool keepMonitor(java::lang::Object* o)
{
    {
        JavaPtr<java::lang::LockObject> first = o->startSync();
    }
    return o->monitorMutex->bias.load() == reinterpret_cast<uintptr_t>(java::lang::monitorIdentity());
}

enum class Wake { one, all };

inline void wakeWith(java::lang::Object* o, Wake how) { how == Wake::one ? o->notify() : o->notifyAll(); }

inline const char* nameOf(Wake how) { return how == Wake::one ? "notify" : "notifyAll"; }

} // namespace monitortest
