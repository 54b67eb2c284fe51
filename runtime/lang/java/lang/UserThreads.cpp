// Cooperative user threads: one scheduler, entered from the carrier thread that calls iterateThreads, runs
// each user thread on its own stack until the thread gives the processor back (sleep, yield, or a wait that
// blocks it). All user threads share the carrier, so no two of them ever run at once.
//
// Locks: the pool mutex guards the pool and the records' lifetime flags; the scheduler mutex guards the
// scheduling fields and statics and is always taken last. No lock is held across a switch of contexts. A
// thread whose run() has returned is only marked terminated by the scheduler, after it has left the thread's
// stack for good, so a record (and its stack) is never freed while still in use.
#include "BuildConstants.h"
#include "java/lang/MonitorMutex.h"
#include "java/lang/RuntimeCondition.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadImp.h"
#include "java/lang/ThreadInternals.h"
#include "java/lang/UserContext.h"
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace java::lang {

UserContext* ThreadImp::mainThreadContext = nullptr;
int32_t ThreadImp::state = 4;
int32_t ThreadImp::currentlyRunningThreadIndex = -1;
int32_t ThreadImp::lastRunThreadIndex = -1;
long long ThreadImp::allSleepingUntilMS = -1;

namespace {

    using threadinternals::currentRecord;

    std::mutex schedulerMutex;
    // The carrier sleeps on it while no user thread can run. Never destroyed: a carrier may still be asleep
    // on it while the process exits.
    std::condition_variable& schedulerWake = *new std::condition_variable;
    // A thread was started or woken since the scheduler last looked.
    bool wakePending = false;
    // The user threads blocked on a channel. A blocked thread's record cannot be freed (it is not terminated),
    // so the list can be read without the pool mutex, which a notifier may already hold.
    std::vector<ThreadImp*> blockedThreads;
    std::atomic<bool (*)()> quittingQuery { nullptr };

    bool quitting()
    {
        bool (*query)() = quittingQuery.load();
        return query && query();
    }

    // Under the scheduler mutex: whether the record may run at `now`. A blocked thread runs only when its
    // time runs out; while quitting, sleepers run at once.
    bool runnable(const ThreadImp& r, long long now, bool quittingNow)
    {
        if (!r.started || r.terminated || r.finished || r.osThread)
            return false;
        if (!r.running)
            return true;
        if (r.blockedOn)
            return r.sleepUntil != -1 && r.sleepUntil <= now;
        return r.sleepUntil == -1 || r.sleepUntil <= now || quittingNow;
    }

    // The thread's way back to the scheduler, from its own stack.
    void giveBack(ThreadImp& self, bool forGood)
    {
        usercontext::leave(*self.savedContext, *ThreadImp::mainThreadContext, forGood);
    }

    void userThreadEntry() noexcept
    {
        ThreadImp* record = currentRecord();
        usercontext::arrived(*record->savedContext);
        // The record holds target and owner until it is terminated, so neither can go away while run() runs.
        Runnable* target = record->target ? record->target.typed : static_cast<Runnable*>(record->owner.typed);
        target->run();
        {
            std::lock_guard guard(schedulerMutex);
            record->finished = true;
            ThreadImp::state = 2;
        }
        giveBack(*record, true);
        // A finished thread is never resumed.
        std::abort();
    }

    // Picks the thread to run next: new threads first, in index order, then round-robin after the last one
    // run. Under both mutexes.
    ThreadImp* pickNext(long long now, bool quittingNow)
    {
        int size = Thread::threadPoolSize;
        for (int i = 0; i < size; ++i) {
            ThreadImp* r = Thread::ThreadImpPool[i];
            if (r && r->started && !r->running && runnable(*r, now, quittingNow))
                return r;
        }
        for (int k = 1; k <= size; ++k) {
            int i = ((ThreadImp::lastRunThreadIndex + k) % size + size) % size;
            ThreadImp* r = Thread::ThreadImpPool[i];
            if (r && runnable(*r, now, quittingNow))
                return r;
        }
        return nullptr;
    }

    // Step 7 of the scheduler: what the carrier may do next. Under both mutexes.
    long long nextWakeUp(long long now, bool quittingNow)
    {
        ThreadImp::allSleepingUntilMS = -1;
        bool anyStarted = false;
        long long earliest = -1;
        for (int i = 0; i < Thread::threadPoolSize; ++i) {
            ThreadImp* r = Thread::ThreadImpPool[i];
            if (!r || !r->started || r->terminated || r->finished || r->osThread)
                continue;
            anyStarted = true;
            if (runnable(*r, now, quittingNow))
                return 0;
            if (r->sleepUntil != -1 && (earliest == -1 || r->sleepUntil < earliest))
                earliest = r->sleepUntil;
        }
        if (!anyStarted)
            return -1;
        if (earliest == -1)
            return ThreadImp::noWakeUp;
        ThreadImp::allSleepingUntilMS = earliest;
        return earliest > now ? earliest - now : 0;
    }

    // After a thread gave the processor back: a finished thread's record becomes terminated now that its
    // stack is left for good. Under the pool mutex.
    bool noteReturn(ThreadImp& r)
    {
        std::lock_guard sched(schedulerMutex);
        ThreadImp::lastRunThreadIndex = r.poolIndex;
        ThreadImp::currentlyRunningThreadIndex = -1;
        ThreadImp::state = 4;
        if (!r.finished)
            return false;
        r.terminated = true;
        ++ThreadImp::numTerminatedThreads;
        return true;
    }

    bool makeSchedulerContext()
    {
        if (ThreadImp::mainThreadContext)
            return true;
        ThreadImp::mainThreadContext = new (std::nothrow) UserContext();
        return ThreadImp::mainThreadContext != nullptr;
    }

} // namespace

bool threadinternals::prepareUserThread(ThreadImp& record)
{
    size_t bytes = stackBytes();
    void* stack = usercontext::allocateStack(bytes);
    if (!stack)
        return false;
    auto* context = new (std::nothrow) UserContext();
    if (!context || !usercontext::prepare(*context, stack, bytes, &userThreadEntry)) {
        delete context;
        usercontext::freeStack(stack, bytes);
        return false;
    }
    record.stackBlock = stack;
    record.savedContext = context;
    record.identity = newMonitorIdentity();
    return true;
}

void threadinternals::releaseUserThread(ThreadImp& record)
{
    if (record.savedContext) {
        usercontext::release(*record.savedContext);
        usercontext::freeStack(record.stackBlock, record.savedContext->stackSize);
        delete record.savedContext;
    }
    record.savedContext = nullptr;
    record.stackBlock = nullptr;
}

void threadinternals::wakeScheduler()
{
    {
        std::lock_guard guard(schedulerMutex);
        wakePending = true;
        ThreadImp::allSleepingUntilMS = -1;
    }
    schedulerWake.notify_all();
}

void threadinternals::userSleep(long long untilMs)
{
    ThreadImp* self = currentRecord();
    {
        std::lock_guard guard(schedulerMutex);
        self->sleepUntil = untilMs;
        self->lastSwitchTime = ThreadImp::monotonicMillis();
        ThreadImp::state = 2;
    }
    giveBack(*self, false);
    std::lock_guard guard(schedulerMutex);
    self->sleepUntil = -1;
}

bool ThreadImp::onUserThread() { return USES_USER_THREADING && currentRecord() && currentRecord()->savedContext; }

void ThreadImp::blockUserThread(const void* channel, long long untilMs, std::unique_lock<std::mutex>& held)
{
    ThreadImp* self = currentRecord();
    {
        std::lock_guard guard(schedulerMutex);
        self->blockedOn = channel;
        self->sleepUntil = untilMs;
        self->lastSwitchTime = monotonicMillis();
        state = 2;
        blockedThreads.push_back(self);
    }
    // A notification after this unlock finds the thread listed and makes it runnable again, so none is lost.
    held.unlock();
    giveBack(*self, false);
    {
        std::lock_guard guard(schedulerMutex);
        self->blockedOn = nullptr;
        self->sleepUntil = -1;
        std::erase(blockedThreads, self);
    }
    held.lock();
}

void ThreadImp::wakeUserThreads(const void* channel)
{
    bool woke = false;
    {
        std::lock_guard guard(schedulerMutex);
        for (ThreadImp* r : blockedThreads) {
            if (r->blockedOn == channel) {
                r->blockedOn = nullptr;
                r->sleepUntil = -1;
                woke = true;
            }
        }
        if (woke) {
            wakePending = true;
            allSleepingUntilMS = -1;
        }
    }
    if (woke)
        schedulerWake.notify_all();
}

long long ThreadImp::iterateThreads()
{
    if (onUserThread())
        return 0;
    ThreadImp* chosen = nullptr;
    {
        std::lock_guard pool(poolMutex);
        std::lock_guard sched(schedulerMutex);
        state = 4;
        if (!makeSchedulerContext())
            return -2;
        if (!Thread::ThreadImpPool)
            return -1;
        bool quittingNow = quitting();
        long long now = monotonicMillis();
        if (!quittingNow && !wakePending && allSleepingUntilMS != -1 && now < allSleepingUntilMS)
            return allSleepingUntilMS - now;
        wakePending = false;
        chosen = pickNext(now, quittingNow);
        if (chosen) {
            state = chosen->running ? 1 : 0;
            chosen->running = true;
            chosen->lastSwitchTime = now;
            currentlyRunningThreadIndex = chosen->poolIndex;
        }
    }
    if (chosen) {
        // The carrier may itself be a runtime thread (the ticker); it is that again once the user thread yields.
        ThreadImp* carrier = currentRecord();
        currentRecord() = chosen;
        usercontext::enter(*mainThreadContext, *chosen->savedContext);
        currentRecord() = carrier;
        bool ended;
        {
            std::lock_guard pool(poolMutex);
            ended = noteReturn(*chosen);
            if (ended)
                terminatedChanged.notify_all();
        }
    }
    std::lock_guard pool(poolMutex);
    if (!Thread::ThreadImpPool)
        return -1;
    std::lock_guard sched(schedulerMutex);
    return nextWakeUp(monotonicMillis(), quitting());
}

void ThreadImp::runUserThreadsUntil(std::chrono::steady_clock::time_point deadline)
{
    if (onUserThread())
        return;
    for (;;) {
        long long step = iterateThreads();
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return;
        if (step == 0)
            continue;
        auto until = deadline;
        if (step > 0 && step != noWakeUp && std::chrono::milliseconds(step) < deadline - now)
            until = now + std::chrono::milliseconds(step);
        std::unique_lock lock(schedulerMutex);
        // Every user thread is parked off the carrier, so nothing counts on it while it sleeps.
        waitLendingCounts(lock, [&] { schedulerWake.wait_until(lock, until, [] { return wakePending; }); });
    }
}

void ThreadImp::maybeYield()
{
    if (!onUserThread())
        return;
    long long last;
    {
        std::lock_guard guard(schedulerMutex);
        last = currentRecord()->lastSwitchTime;
    }
    if (monotonicMillis() - last >= 100)
        yield();
}

void ThreadImp::finishUserThreads()
{
    if (onUserThread())
        return;
    for (;;) {
        long long step = iterateThreads();
        if (step == -1 || step == -2)
            break;
        if (step == noWakeUp)
            break;
        if (step > 0)
            runUserThreadsUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(step));
    }
    // Threads that wait for a notification nobody will give are given up: they are never resumed.
    {
        std::lock_guard pool(poolMutex);
        std::lock_guard sched(schedulerMutex);
        for (int i = 0; i < Thread::threadPoolSize && Thread::ThreadImpPool; ++i) {
            ThreadImp* r = Thread::ThreadImpPool[i];
            if (r && r->started && !r->terminated && !r->osThread) {
                r->terminated = true;
                ++numTerminatedThreads;
            }
        }
    }
    terminatedChanged.notify_all();
    std::lock_guard sched(schedulerMutex);
    blockedThreads.clear();
    delete mainThreadContext;
    mainThreadContext = nullptr;
    currentlyRunningThreadIndex = -1;
    lastRunThreadIndex = -1;
    allSleepingUntilMS = -1;
    state = 4;
}

void ThreadImp::setQuittingQuery(bool (*query)()) { quittingQuery.store(query); }

long long ThreadImp::monotonicMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace java::lang
