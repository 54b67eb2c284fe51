#pragma once
#include "java/lang/RuntimeCondition.h"
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

// The one process-wide lock: it guards only the lazy creation of per-object monitor mutexes. Constant-initialised,
// so it exists before any code runs.
extern std::mutex global_mutex;

namespace java::lang {

// A thread inside wait(), queued in the order the waits began. A notification goes to threads queued when it is
// given, never to one that begins waiting later.
struct MonitorWaiter {
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::time_point NO_LIMIT = Clock::time_point::max();

    MonitorWaiter* next = nullptr;
    MonitorWaiter* prev = nullptr;
    Clock::time_point deadline = NO_LIMIT;
    bool notified = false;
    // Taken off the queue by a notification that found its time limit passed.
    bool ranOut = false;
};

// For tests: when set, a thread whose timed wait ran out calls it before it leaves the waiters, without the
// object's mutex, standing there as a thread held up past its limit (by load, or a signal handler) would.
using WaitRanOutHook = void (*)();
inline constinit WaitRanOutHook heldAfterWaitRanOut = nullptr;

// The per-object lock behind a monitor, made the first time the object is used as one. `changed` is signalled
// whenever the ticket being served or the pending notifications change and somebody may be asleep on it.
// `ticketSleepers` counts the threads blocked on `changed` for their ticket, so a hand-over to a thread that is
// still spinning wakes nobody.
//
// The waiters form one queue, oldest first, whose notified members are always a prefix: `notify` marks the oldest
// waiter not yet notified, `notifyAll` marks them all, and a new waiter joins at the end. So the object's
// `pendingNotifies` is the number of notified waiters that have not yet left. A waiter whose time limit has
// passed waits no more, though its thread may not yet have run to leave the queue: a notification that meets
// it takes it off the queue, and off the object's `waitingThreads`, for its thread, and goes on to the next.
//
// A monitor may be biased to the thread that entered it first: `bias` is that thread's identity, and while it
// stands the thread enters and leaves with plain stores to `biasHeld` and the owner word (Monitor.cpp).
// `biasTried` is set once the monitor was offered for biasing; `ownerInside` is set under the mutex when a
// revocation found the biased owner inside, so its exit must serve the tickets taken meanwhile.
struct MonitorMutex {
    std::mutex mutex;
    RuntimeCondition changed;
    int32_t ticketSleepers = 0;
    bool ownerInside = false;
    MonitorWaiter* firstWaiter = nullptr;
    MonitorWaiter* lastWaiter = nullptr;
    MonitorWaiter* firstUnnotified = nullptr;
    // Read at every entry and exit, and written only while one thread has the monitor to itself: a cache line
    // apart from the mutex and the condition, which contending threads write.
    alignas(64) std::atomic<uintptr_t> bias { 0 };
    std::atomic<int32_t> biasHeld { 0 };
    std::atomic<bool> biasTried { false };

    void joinWaiters(MonitorWaiter* w) noexcept
    {
        w->prev = lastWaiter;
        (lastWaiter ? lastWaiter->next : firstWaiter) = w;
        lastWaiter = w;
        if (!firstUnnotified)
            firstUnnotified = w;
    }

    void leaveWaiters(MonitorWaiter* w) noexcept
    {
        if (firstUnnotified == w)
            firstUnnotified = w->next;
        (w->prev ? w->prev->next : firstWaiter) = w->next;
        (w->next ? w->next->prev : lastWaiter) = w->prev;
        w->next = w->prev = nullptr;
    }

    // Marks the oldest waiter still waiting and not yet notified; false when there is none. Waiters it meets whose
    // limit has passed leave the queue and `waiting`, the object's count of waiting threads.
    bool notifyOne(int32_t& waiting) noexcept
    {
        MonitorWaiter::Clock::time_point now {};
        bool clockRead = false;
        while (MonitorWaiter* w = firstUnnotified) {
            if (w->deadline != MonitorWaiter::NO_LIMIT) {
                if (!clockRead) {
                    now = MonitorWaiter::Clock::now();
                    clockRead = true;
                }
                if (w->deadline <= now) {
                    leaveWaiters(w);
                    w->ranOut = true;
                    --waiting;
                    continue;
                }
            }
            w->notified = true;
            firstUnnotified = w->next;
            return true;
        }
        return false;
    }

    void notifyEvery(int32_t& waiting) noexcept
    {
        while (notifyOne(waiting)) { }
    }
};

// The calling operating-system thread's identity, 0 until monitorIdentity() first gives it one.
inline constinit thread_local uintptr_t threadMonitorIdentity = 0;

// The calling thread's monitor identity: distinct for every thread the process ever runs, even, never null and
// never MONITOR_HANDED_OVER, so threads the runtime did not start (the main thread) lock correctly too. A
// cooperative user thread has its own, given when it starts.
void* monitorIdentity();
// A fresh identity, never given before.
void* newMonitorIdentity();

} // namespace java::lang
