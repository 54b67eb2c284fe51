// The thread record and the operating-system thread path; the cooperative path is in UserThreads.cpp.
#include "java/lang/ThreadImp.h"
#include "BuildConstants.h"
#include "java/lang/RuntimeCondition.h"
#include "java/lang/SpareThreads.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadInternals.h"
#include "java/lang/ThreadStarts.h"
#include "java/lang/Throwable.h"
#include <atomic>
#include <cerrno>
#include <ctime>
#include <limits>
#include <sched.h>
#include <vector>

namespace java::lang {

std::mutex ThreadImp::poolMutex;
RuntimeCondition ThreadImp::terminatedChanged;
int32_t ThreadImp::numTerminatedThreads = 0;

ThreadImp*& threadinternals::currentRecord()
{
    thread_local ThreadImp* record = nullptr;
    return record;
}

// Sanitizers keep their bookkeeping on the thread's stack; the device's stack size is too small for them.
size_t threadinternals::stackBytes()
{
#ifdef PLIMSETT_SANITIZED
    size_t bytes = 4 * 1024 * 1024;
#else
    size_t bytes = THREAD_STACK_SIZE;
#endif
    return bytes < size_t(PTHREAD_STACK_MIN) ? size_t(PTHREAD_STACK_MIN) : bytes;
}

namespace {

    using threadinternals::currentRecord;
    using threadinternals::stackBytes;

    const char* currentThreadName()
    {
        ThreadImp* record = currentRecord();
        if (!record || !record->owner || !record->owner->name)
            return nullptr;
        return record->owner->name->val();
    }

    [[maybe_unused]] const bool threadNameHookInstalled = (setUncaughtThreadNameHook(&currentThreadName), true);

    // No handler: an exception that leaves run() ends the process through the uncaught-exception report, which
    // still sees this thread's record.
    void* threadStarterNormal(void* arg) noexcept
    {
        ThreadImp* record = static_cast<ThreadImp*>(arg);
        {
            std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
            record->handle = pthread_self();
            record->hasHandle = true;
        }
        currentRecord() = record;
        // The record holds target and owner until it is terminated, so neither can go away while run() runs.
        Runnable* target = record->target ? record->target.typed : static_cast<Runnable*>(record->owner.typed);
        target->run();
        // What other threads queued to this one is settled before anyone can see it ended.
        retireCountOwner();
        currentRecord() = nullptr;
        // After this the record may be freed by another thread at any moment: nothing below may touch it.
        std::lock_guard<std::mutex> guard(ThreadImp::poolMutex);
        record->terminated = true;
        ++ThreadImp::numTerminatedThreads;
        ThreadImp::terminatedChanged.notify_all();
        return nullptr;
    }

} // namespace

ThreadImp::ThreadImp(JavaPtr<Runnable, true> target, int index, JavaPtr<Thread, true> owner)
    : poolIndex(index)
    , target(std::move(target))
    , owner(std::move(owner))
{
}

ThreadImp::~ThreadImp()
{
    JavaPtr<Runnable, true> lastTarget;
    JavaPtr<Thread, true> lastOwner;
    {
        std::lock_guard<std::mutex> guard(poolMutex);
        if (Thread::ThreadImpPool && poolIndex >= 0 && poolIndex < Thread::threadPoolSize
            && Thread::ThreadImpPool[poolIndex] == this)
            Thread::ThreadImpPool[poolIndex] = nullptr;
        if (started)
            --Thread::numRunningThreads;
        lastTarget = std::move(target);
        lastOwner = std::move(owner);
    }
    // A user thread's stack is only freed once the thread has left it for good (the record is terminated).
    if (USES_USER_THREADING)
        threadinternals::releaseUserThread(*this);
    // Threads are created detached, so the handle needs no clean-up. References are released outside the lock.
}

void ThreadImp::start()
{
    {
        std::lock_guard<std::mutex> guard(poolMutex);
        if (started || terminated)
            return;
        started = true;
        ++Thread::numRunningThreads;
        if (USES_USER_THREADING && !osThread) {
            if (threadStartSeamRefuses())
                refused(EAGAIN);
            if (!threadinternals::prepareUserThread(*this))
                refused(ENOMEM);
            threadinternals::wakeScheduler();
            return;
        }
    }
    // Counted here, whether a spare or a new thread takes it, so the seam reaches every runtime thread.
    if (threadStartSeamRefuses())
        refused(EAGAIN);
    if (runOnSpareThread(&threadStarterNormal, this))
        return;
    // Default scheduling: priorities are recorded for getPriority only, since real-time policies need privileges
    // and would starve the other threads.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes());
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    int error = pthread_create(&thread, &attributes, &threadStarterNormal, this);
    pthread_attr_destroy(&attributes);
    if (error != 0)
        refused(error);
}

// Names the thread by its name and the class it runs, which tells a game thread from a ticker.
void ThreadImp::refused(int error)
{
    std::string what = "thread";
    if (owner && owner->name)
        what += std::string(" ") + owner->name->val();
    Smart* runs = target ? static_cast<Smart*>(target.typed) : static_cast<Smart*>(owner.typed);
    if (runs)
        what += std::string(" (") + runs->getClassTypeName() + ")";
    threadStartRefused(what, error);
}

void ThreadImp::startOperatingSystemThread()
{
    {
        std::lock_guard<std::mutex> guard(poolMutex);
        if (started || terminated)
            return;
        osThread = true;
    }
    start();
}

bool ThreadImp::isCurrentThread()
{
    if (USES_USER_THREADING)
        return currentRecord() == this;
    std::lock_guard<std::mutex> guard(poolMutex);
    return hasHandle && pthread_equal(handle, pthread_self());
}

Thread* ThreadImp::currentOwner()
{
    ThreadImp* record = currentRecord();
    return record ? record->owner.typed : nullptr;
}

void ThreadImp::sleep(long long ms)
{
    mergeQueuedCounts();
    // A user thread gives the processor to the others; any other thread (the carrier, threads the runtime did
    // not start) really sleeps.
    if (USES_USER_THREADING && onUserThread()) {
        long long now = monotonicMillis();
        threadinternals::userSleep(ms <= 0 ? now : (ms > noWakeUp - now ? noWakeUp - 1 : now + ms));
        return;
    }
    if (ms <= 0)
        return;
    // An absolute deadline on the monotonic clock: wall-clock changes and signals do not stretch the sleep.
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    long long seconds = ms / 1000;
    deadline.tv_nsec += static_cast<long>((ms % 1000) * 1000000);
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_nsec -= 1000000000;
        ++seconds;
    }
    constexpr time_t latest = std::numeric_limits<time_t>::max();
    if (seconds > latest - deadline.tv_sec)
        deadline.tv_sec = latest;
    else
        deadline.tv_sec += seconds;
    // Asleep, the thread counts nothing: what others drop of its objects meanwhile dies on their side.
    ParkedCounts parked;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) { }
}

void ThreadImp::yield()
{
    mergeQueuedCounts();
    if (USES_USER_THREADING && onUserThread())
        threadinternals::userSleep(monotonicMillis());
    else
        sched_yield();
}

void ThreadImp::destroyTerminatedThreads()
{
    std::vector<JavaPtr<Runnable, true>> targets;
    std::vector<JavaPtr<Thread, true>> owners;
    {
        std::lock_guard<std::mutex> guard(poolMutex);
        if (numTerminatedThreads == 0 || !Thread::ThreadImpPool)
            return;
        for (int i = 0; i < Thread::threadPoolSize; ++i) {
            ThreadImp* record = Thread::ThreadImpPool[i];
            if (!record || !record->terminated || !record->owner)
                continue;
            // Only the record holds the thread: once, or twice when the thread is its own target. The thread
            // has ended, so only its holders change the count; a holder that copies or drops its reference
            // while this reads may be missed, which at worst lets the record go early, never the Thread.
            int32_t count = record->owner.smart->refCount.load();
            bool ownTarget = record->target.smart == record->owner.smart;
            if (count == 1 || (count == 2 && ownTarget)) {
                targets.push_back(std::move(record->target));
                owners.push_back(std::move(record->owner));
            }
        }
    }
    // Targets first, so each owner's last count is the one taken from its record; releasing that destroys the
    // Thread, whose destructor deletes the record.
    targets.clear();
    owners.clear();
}

void ThreadImp::forceTerminateOfThreads()
{
    {
        std::lock_guard<std::mutex> guard(poolMutex);
        for (int i = 0; i < Thread::threadPoolSize && Thread::ThreadImpPool; ++i) {
            ThreadImp* record = Thread::ThreadImpPool[i];
            // A started record belongs to its thread until that thread marks it terminated itself.
            if (record && !record->started && !record->terminated) {
                record->terminated = true;
                ++numTerminatedThreads;
            }
        }
        terminatedChanged.notify_all();
    }
    destroyTerminatedThreads();
}

} // namespace java::lang
