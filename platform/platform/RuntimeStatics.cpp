#include "platform/RuntimeStatics.h"
#include "PlatformServices.h"
#include "java/io/FileSystem.h"
#include "java/lang/System.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadImp.h"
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

void threadTidyUp() { Thread::tidyUpNormal(); }

void clearMainThread() { java::lang::mainThread = nullptr; }

bool waitForOtherRuntimeThreads(std::chrono::milliseconds limit)
{
    Thread* self = ThreadImp::currentOwner();
    std::unique_lock lock(ThreadImp::poolMutex);
    bool ended = ThreadImp::terminatedChanged.wait_for(lock, limit, [&] { return !someThreadRunsLocked(self); });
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
