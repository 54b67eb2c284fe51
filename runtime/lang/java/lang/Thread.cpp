/*
 * Implements Thread on top of a growable pool of ThreadImp records. Each constructor form claims a
 * slot and creates the record under ThreadImp::poolMutex. start hands off to the record, while
 * isAlive, join and activeCount read records under that same mutex. Finished threads' records are
 * reclaimed by ThreadImp::destroyTerminatedThreads, which each new thread, tidyUpNormal and
 * iterateThreads call. The Thread destructor deletes its own record and keeps numTerminatedThreads
 * in step.
 */
#include "java/lang/Thread.h"
#include "BuildConstants.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/RuntimeCondition.h"
#include "java/lang/ThreadImp.h"
#include <cstdlib>

namespace java::lang {

ThreadImp** Thread::ThreadImpPool = nullptr;
int32_t Thread::threadPoolSize = 0;
std::atomic<int32_t> Thread::numRunningThreads { 0 };
JavaPtr<Thread, true> mainThread;

namespace {

    // The caller holds poolMutex. A missing record counts as not alive, and so does one never
    // started.
    bool aliveLocked(ThreadImp* record) { return record && record->started && !record->terminated; }

} // namespace

Thread::~Thread()
{
    ThreadImp* record = imp;
    if (!record)
        return;
    {
        std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
        // Keeps the terminated count in step, so destroyTerminatedThreads can skip its scan once
        // nothing terminated remains.
        if (record->terminated)
            --ThreadImp::numTerminatedThreads;
        imp = nullptr;
    }
    // Deleted after the lock is released, because ~ThreadImp locks poolMutex itself.
    delete record;
}

Thread* Thread::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    // With no target the Thread is its own Runnable, so a subclass's run() is the one called.
    initialiseTarget(JavaPtr<Runnable, true>(this), nullptr);
    return this;
}

Thread* Thread::TOLVinvokeconstructor(JavaPtr<String, true> name)
{
    Object::TOLVinvokeconstructor();
    initialiseTarget(JavaPtr<Runnable, true>(this), name);
    return this;
}

Thread* Thread::TOLVinvokeconstructor(JavaPtr<Runnable, true> target)
{
    Object::TOLVinvokeconstructor();
    initialiseTarget(target, nullptr);
    return this;
}

Thread* Thread::TOLVinvokeconstructor(JavaPtr<Runnable, true> target, JavaPtr<String, true> name)
{
    Object::TOLVinvokeconstructor();
    initialiseTarget(target, name);
    return this;
}

void Thread::initialiseTarget(JavaPtr<Runnable, true> target, JavaPtr<String, true> givenName)
{
    priority = NORM_PRIORITY;
    // Reclaims finished threads first, so their slots are free for this one.
    ThreadImp::destroyTerminatedThreads();
    int slot;
    {
        std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
        slot = findUnusedSlot();
        slotIndex = slot;
        // The record's counts on this thread and its target never drop to zero here, so nothing is destroyed
        // under the pool lock.
        imp = new ThreadImp(target, slot, JavaPtr<Thread, true>(this));
        ThreadImpPool[slot] = imp;
    }
    // Built outside the lock. A thread in slot 3 without a given name is "Thread-3".
    name = givenName ? givenName : jstr("Thread-") + static_cast<long long>(slot);
}

// The caller holds the pool mutex.
int Thread::findUnusedSlot()
{
    for (int i = 0; i < threadPoolSize; ++i) {
        if (!ThreadImpPool[i])
            return i;
    }
    // Grows by exactly one entry; running out of memory aborts the process.
    void* grown = realloc(ThreadImpPool, (size_t(threadPoolSize) + 1) * sizeof(ThreadImp*));
    if (!grown)
        abort();
    ThreadImpPool = static_cast<ThreadImp**>(grown);
    ThreadImpPool[threadPoolSize] = nullptr;
    return threadPoolSize++;
}

JavaPtr<String, true> Thread::toString()
{
    // For example "Thread[worker,5,main]"; a null name reads "null", and the group text is fixed.
    return jstr("Thread[") + JavaPtr<Object, true>(name) + JavaPtr<Object, true>(jstr(","))
        + static_cast<long long>(priority) + JavaPtr<Object, true>(jstr(",main]"));
}

void Thread::interrupt() { }

void Thread::run() { }

void Thread::start()
{
    if (imp)
        imp->start();
}

void Thread::setPriority(int p)
{
    // Only 1 to 10 are accepted: 0 or 11 throw, and the priority is unchanged.
    if (p < MIN_PRIORITY || p > MAX_PRIORITY)
        throw IllegalArgumentException();
    priority = p;
}

int Thread::getPriority() { return priority; }

JavaPtr<String, true> Thread::getName() { return name; }

bool Thread::isAlive()
{
    std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
    return aliveLocked(imp);
}

void Thread::join()
{
    mergeQueuedCounts();
    {
        // The wait lends this thread's counts (RuntimeCondition); what was queued as it ended is merged below.
        std::unique_lock<std::mutex> lock(ThreadImp::poolMutex);
        ThreadImp::terminatedChanged.wait(lock, [this] { return !aliveLocked(imp); });
    }
    mergeQueuedCounts();
}

void Thread::join(long long millis)
{
    // Zero or a negative value waits with no limit.
    if (millis <= 0) {
        join();
        return;
    }
    mergeQueuedCounts();
    {
        std::unique_lock<std::mutex> lock(ThreadImp::poolMutex);
        // Returns at the deadline or when the thread ends, whichever comes first.
        ThreadImp::terminatedChanged.wait_for(
            lock, std::chrono::milliseconds(millis), [this] { return !aliveLocked(imp); });
    }
    mergeQueuedCounts();
}

int Thread::activeCount()
{
    std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
    int n = 0;
    for (int i = 0; i < threadPoolSize; ++i)
        n += ThreadImpPool[i] != nullptr;
    return n;
}

JavaPtr<Thread, true> Thread::currentThread()
{
    if (Thread* t = ThreadImp::currentOwner())
        return JavaPtr<Thread, true>(t);
    return mainThread;
}

void Thread::sleep(long long ms) { ThreadImp::sleep(ms); }

void Thread::yield() { ThreadImp::yield(); }

void Thread::tidyUpNormal()
{
    ThreadImp::destroyTerminatedThreads();
    std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
    // Only the array goes. Records still in use keep living, and ~ThreadImp checks for a null
    // pool.
    free(ThreadImpPool);
    ThreadImpPool = nullptr;
    threadPoolSize = 0;
}

void Thread::tidyUp()
{
    // User threads run until none is left (or none can ever run again) before their records go.
    if (USES_USER_THREADING)
        ThreadImp::finishUserThreads();
    tidyUpNormal();
}

void Thread::iterateThreads()
{
    // A started thread is left alone until it marks itself terminated: freeing its record earlier would pull
    // the record from under the running thread.
    ThreadImp::yield();
    ThreadImp::destroyTerminatedThreads();
}

} // namespace java::lang
