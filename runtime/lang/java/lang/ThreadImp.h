#pragma once
#include "java/lang/Runnable.h"
#include <chrono>
#include <mutex>
#include <pthread.h>

namespace java::lang {

class Thread;
class RuntimeCondition;
struct UserContext;

// A thread's runtime record, kept in Thread's pool. The record holds its Thread and the target, so a started
// thread lives on after its creator drops it; destroyTerminatedThreads breaks that cycle once the thread is done.
class ThreadImp {
public:
    int32_t poolIndex;
    // run() has returned. Set once, by the thread itself.
    bool terminated = false;
    // start() was called; never cleared.
    bool started = false;
    JavaPtr<Runnable, true> target;
    JavaPtr<Thread, true> owner;
    // Cooperative threads only; unused with operating-system threads. The scheduling fields (running,
    // finished, times, blockedOn) are guarded by the scheduler's mutex.
    UserContext* savedContext = nullptr;
    void* stackBlock = nullptr;
    bool running = false;
    // run() has returned on the thread's own stack; the scheduler marks the record terminated once it has
    // left that stack for good, so the stack is never freed under it.
    bool finished = false;
    long long lastSwitchTime = 0;
    long long sleepUntil = -1;
    // What a blocked user thread waits for (a condition or a monitor); null when it is not blocked.
    const void* blockedOn = nullptr;
    // The user thread's monitor identity, given when it starts.
    void* identity = nullptr;
    pthread_t handle {};
    bool hasHandle = false;
    // With user threads: this one runs on an operating-system thread of its own all the same (the ticker,
    // which carries the user threads' scheduler). The scheduler never runs it.
    bool osThread = false;

    // Guards the pool, its size, every record's flags and the thread counters. Never held while a counted
    // reference is released, so destructors that make or free threads cannot deadlock on it.
    static std::mutex poolMutex;
    // Signalled whenever a record becomes terminated; join waits on it.
    static RuntimeCondition terminatedChanged;
    static int32_t numTerminatedThreads;
    // Cooperative scheduler state, under the scheduler's mutex: the scheduler's own context, made on first
    // use; state 0 a new thread is being entered, 1 a thread is being resumed, 2 a thread gave the processor
    // back, 4 idle; the running and last-run pool indices; the earliest wake-up when every thread sleeps.
    static UserContext* mainThreadContext;
    static int32_t state;
    static int32_t currentlyRunningThreadIndex;
    static int32_t lastRunThreadIndex;
    static long long allSleepingUntilMS;

    ThreadImp(JavaPtr<Runnable, true> target, int index, JavaPtr<Thread, true> owner);
    ~ThreadImp();
    ThreadImp(const ThreadImp&) = delete;
    ThreadImp& operator=(const ThreadImp&) = delete;

    // A thread the system refuses ends the program (ThreadStarts.h): start returns only once it runs.
    void start();
    // Starts the thread on an operating-system thread of its own, whichever kind the build's threads are.
    void startOperatingSystemThread();
    bool isCurrentThread();
    // The Thread whose run() the calling thread is executing, or null on a thread the runtime did not start.
    static Thread* currentOwner();

    static void sleep(long long ms);
    static void yield();
    static void destroyTerminatedThreads();
    // Marks every record terminated and frees what it can. Only safe once no runtime thread runs.
    static void forceTerminateOfThreads();
    // One step of the cooperative scheduler on the calling (carrier) thread: runs one user thread until it
    // gives the processor back. Returns 0 when a thread can run at once, the milliseconds until the earliest
    // wake-up, noWakeUp when the remaining threads wait to be notified, -1 when no started thread is left,
    // -2 when the scheduler's context cannot be made. Never called from a user thread.
    static long long iterateThreads();
    static constexpr long long noWakeUp = 0x7fffffffffffffffLL;
    // The carrier's loop: runs user threads until the deadline, sleeping whenever none can run (until the
    // earliest wake-up, a start or a notification), so it never spins.
    static void runUserThreadsUntil(std::chrono::steady_clock::time_point deadline);
    // From a user thread: yields unless its last switch was less than 100 ms ago.
    static void maybeYield();

    // Cooperative threads: whether the caller runs on one; blocking a user thread until wakeUserThreads names
    // its channel or the monotonic time `untilMs` (-1 = none) passes. `held` is released while blocked and
    // locked again before the return.
    static bool onUserThread();
    static void blockUserThread(const void* channel, long long untilMs, std::unique_lock<std::mutex>& held);
    static void wakeUserThreads(const void* channel);
    // The tear-down: runs the user threads until none is left or none can run any more; those that can never
    // run again are given up (terminated without being resumed). Then frees the scheduler's context.
    static void finishUserThreads();
    // The scheduler runs sleeping threads at once while this answers true (the MIDlet has quit).
    static void setQuittingQuery(bool (*quitting)());

    // Milliseconds of the monotonic clock that the scheduler's times use.
    static long long monotonicMillis();

private:
    [[noreturn]] void refused(int error);
};

} // namespace java::lang
