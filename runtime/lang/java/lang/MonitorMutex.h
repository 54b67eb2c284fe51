#pragma once
#include "java/lang/RuntimeCondition.h"
#include <cstdint>
#include <mutex>

// The one process-wide lock: it guards only the lazy creation of per-object monitor mutexes. Constant-initialised,
// so it exists before any code runs.
extern std::mutex global_mutex;

namespace java::lang {

// The per-object lock behind a monitor, made the first time the object is used as one. `changed` is signalled
// whenever the ticket being served or the pending notifications change and somebody may be asleep on it.
// `ticketSleepers` counts the threads blocked on `changed` for their ticket, so a hand-over to a thread that is
// still spinning wakes nobody.
struct MonitorMutex {
    std::mutex mutex;
    RuntimeCondition changed;
    int32_t ticketSleepers = 0;
};

// The calling thread's monitor identity: distinct for every thread the process ever runs, even, never null and
// never MONITOR_HANDED_OVER, so threads the runtime did not start (the main thread) lock correctly too. A
// cooperative user thread has its own, given when it starts.
void* monitorIdentity();
// A fresh identity, never given before.
void* newMonitorIdentity();

} // namespace java::lang
