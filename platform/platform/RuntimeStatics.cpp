#include "platform/RuntimeStatics.h"
#include "PlatformServices.h"
#include "java/io/FileSystem.h"
#include "java/lang/RuntimeCondition.h"
#include "java/lang/System.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadImp.h"
#include "platform/BuildConstants.h"
#include <mutex>
#include <string>

using java::lang::Thread;
using java::lang::ThreadImp;

namespace platform {

namespace {

    // Under the pool lock: a started thread other than `except` whose run() has not returned.
    bool someThreadRunsLocked(Thread* except)
    {
        if (!Thread::ThreadImpPool)
            return false;
        for (int i = 0; i < Thread::threadPoolSize; ++i) {
            ThreadImp* record = Thread::ThreadImpPool[i];
            if (record && record->started && !record->terminated && record->owner.typed != except)
                return true;
        }
        return false;
    }

    // The ticker's own record: the tear-down runs on the ticker, so it cannot free it; main does once the
    // ticker has ended. Guarded by the pool mutex.
    ThreadImp* tickerRecord = nullptr;
    // Some application thread was still running when the tear-down went ahead without it.
    bool threadsOutlivedTearDown = false;

    bool otherThreadsRunning(Thread* self)
    {
        std::lock_guard lock(ThreadImp::poolMutex);
        return someThreadRunsLocked(self);
    }

    // On the carrier (the ticker): user threads run while the wait lasts; it looks again every 10 ms.
    bool runUserThreadsUntilTheyEnd(Thread* self, std::chrono::milliseconds limit)
    {
        using clock = std::chrono::steady_clock;
        bool limited = limit != noLimit;
        auto deadline = limited ? clock::now() + limit : clock::time_point::max();
        for (;;) {
            if (!otherThreadsRunning(self))
                return true;
            auto now = clock::now();
            if (now >= deadline)
                return false;
            auto slice = now + std::chrono::milliseconds(10);
            ThreadImp::runUserThreadsUntil(slice < deadline ? slice : deadline);
        }
    }

} // namespace

void systemStaticInit()
{
    java::lang::SystemDeviceHooks device;
    device.isIPhone = &isIPhone;
    device.isIPad = &isIPad;
    device.isRetinaDisplay = &isRetinaDisplay;
    device.getLocale = [] { return std::string(getLocale()); };
    java::lang::setSystemDeviceHooks(device);
    java::lang::System_staticInit();
}

void systemStaticDestroy() { java::lang::System_staticDestroy(); }
void systemGc() { java::lang::System::gc(); }
void destroyFileSystem() { java::io::FileSystem::destroyFileSystem(); }

void threadTidyUp()
{
    if (USES_USER_THREADING)
        Thread::tidyUp();
    else
        Thread::tidyUpNormal();
}

void clearMainThread() { java::lang::mainThread = nullptr; }

bool waitForOtherRuntimeThreads(std::chrono::milliseconds limit)
{
    if (USES_USER_THREADING && !ThreadImp::onUserThread()) {
        bool ended = runUserThreadsUntilTheyEnd(ThreadImp::currentOwner(), limit);
        std::lock_guard lock(ThreadImp::poolMutex);
        threadsOutlivedTearDown = !ended;
        return ended;
    }
    Thread* self = ThreadImp::currentOwner();
    std::unique_lock lock(ThreadImp::poolMutex);
    auto othersEnded = [&] { return !someThreadRunsLocked(self); };
    bool ended = true;
    if (limit == noLimit)
        ThreadImp::terminatedChanged.wait(lock, othersEnded);
    else
        ended = ThreadImp::terminatedChanged.wait_for(lock, limit, othersEnded);
    threadsOutlivedTearDown = !ended;
    return ended;
}

void rememberTickerRecord()
{
    Thread* self = ThreadImp::currentOwner();
    std::lock_guard lock(ThreadImp::poolMutex);
    tickerRecord = self ? self->imp : nullptr;
}

bool anyRuntimeThreadRunning()
{
    std::lock_guard lock(ThreadImp::poolMutex);
    // The tear-down drops the pool; from then on only the ticker and the threads it gave up on can run.
    if (Thread::ThreadImpPool)
        return someThreadRunsLocked(nullptr);
    return threadsOutlivedTearDown || (tickerRecord && !tickerRecord->terminated);
}

void waitForTickerEnd(std::chrono::milliseconds limit)
{
    std::unique_lock lock(ThreadImp::poolMutex);
    ThreadImp::terminatedChanged.wait_for(lock, limit, [] { return !tickerRecord || tickerRecord->terminated; });
}

void releaseEndedTicker()
{
    JavaPtr<java::lang::Runnable, true> target;
    JavaPtr<Thread, true> owner;
    {
        std::lock_guard lock(ThreadImp::poolMutex);
        if (!tickerRecord || !tickerRecord->terminated)
            return;
        target = std::move(tickerRecord->target);
        owner = std::move(tickerRecord->owner);
        tickerRecord = nullptr;
    }
    // Outside the lock: the Thread's destructor deletes the record and takes the lock itself.
    target = nullptr;
    owner = nullptr;
}

} // namespace platform
