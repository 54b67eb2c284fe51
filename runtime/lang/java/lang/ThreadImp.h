#pragma once
#include "java/lang/Runnable.h"
#include <condition_variable>
#include <mutex>
#include <pthread.h>

namespace java::lang {

class Thread;

// A thread's runtime record, kept in Thread's pool. The record holds its Thread and the target, so a started
// thread lives on after its creator drops it; destroyTerminatedThreads breaks that cycle once the thread is done.
class ThreadImp {
public:
    int32_t poolIndex;
    // run() has returned (or the thread could not be created). Set once, by the thread itself.
    bool terminated = false;
    // start() was called; never cleared.
    bool started = false;
    JavaPtr<Runnable, true> target;
    JavaPtr<Thread, true> owner;
    // Cooperative threads only; unused with operating-system threads.
    void* savedContext = nullptr;
    void* stackBlock = nullptr;
    bool running = false;
    long long lastSwitchTime = 0;
    long long sleepUntil = -1;
    pthread_t handle {};
    bool hasHandle = false;
    // The operating system refused the thread; it was never counted as running.
    bool startFailed = false;

    // Guards the pool, its size, every record's flags and the thread counters. Never held while a counted
    // reference is released, so destructors that make or free threads cannot deadlock on it.
    static std::mutex poolMutex;
    // Signalled whenever a record becomes terminated; join waits on it.
    static std::condition_variable terminatedChanged;
    static int32_t numTerminatedThreads;
    // Cooperative scheduler state, kept for that path's declarations; unused with operating-system threads.
    static void* mainThreadContext;
    static int32_t state;
    static int32_t currentlyRunningThreadIndex;
    static int32_t lastRunThreadIndex;
    static long long allSleepingUntilMS;

    ThreadImp(JavaPtr<Runnable, true> target, int index, JavaPtr<Thread, true> owner);
    ~ThreadImp();
    ThreadImp(const ThreadImp&) = delete;
    ThreadImp& operator=(const ThreadImp&) = delete;

    void start();
    bool isCurrentThread();
    // The Thread whose run() the calling thread is executing, or null on a thread the runtime did not start.
    static Thread* currentOwner();

    static void sleep(long long ms);
    static void yield();
    static void destroyTerminatedThreads();
    // Marks every record terminated and frees what it can. Only safe once no runtime thread runs.
    static void forceTerminateOfThreads();
    // The cooperative scheduler's step: -1, no cooperative thread exists in this build.
    static long long iterateThreads();
    static void maybeYield();
};

// Test seam: replaces pthread_create for the next thread starts (null restores it), so a refused thread can be
// shown to end up not alive.
using ThreadCreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
void setThreadCreateFunction(ThreadCreateFunction create);

} // namespace java::lang
