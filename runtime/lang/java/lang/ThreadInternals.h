#pragma once
// What the two thread implementations (operating-system threads, cooperative user threads) share inside the
// language layer.
#include <cstddef>

namespace java::lang {

class ThreadImp;

namespace threadinternals {

    // The record of the runtime thread the calling code runs as: set by an operating-system thread for its
    // whole life, and by the scheduler on its carrier while a user thread runs.
    ThreadImp*& currentRecord();

    // Stack bytes of a runtime thread.
    size_t stackBytes();

    // User threads: prepares a started record to be run by the scheduler; false when its stack or context
    // cannot be had. Called under the pool mutex.
    bool prepareUserThread(ThreadImp& record);
    // User threads: frees a record's stack and context.
    void releaseUserThread(ThreadImp& record);
    // User threads: the scheduler may have a thread to run, or an earlier wake-up.
    void wakeScheduler();
    // From a user thread: gives the processor back until `untilMs` (monotonic; the current time = just yield).
    void userSleep(long long untilMs);

} // namespace threadinternals

} // namespace java::lang
