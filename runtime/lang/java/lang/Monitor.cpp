// Per-object monitors: a first-come-first-served ticket lock in the object's root part.
//
// Invariants, all under the object's MonitorMutex: `nextTicket` is the last ticket handed out and `nowServing`
// the ticket allowed in next, so `nextTicket - nowServing` threads wait for the monitor. Leaving with tickets
// outstanding hands the monitor over (owner MONITOR_HANDED_OVER, `nowServing` + 1); leaving with none resets
// owner and both counters to 0. `pendingNotifies` never rises above `waitingThreads` through notify. Waiters
// block on the mutex's condition, which is signalled after every change a waiter could be waiting for; a
// cooperative user thread waiting there gives the processor to the others instead of blocking its carrier.
// `monitorOwner` is written only under the mutex; the ownership checks of wait and notify read it without.
#include "java/lang/IllegalMonitorStateException.h"
#include "java/lang/LockObject.h"
#include "java/lang/MonitorMutex.h"
#include "java/lang/Object.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadImp.h"
#include <atomic>
#include <chrono>
#include <cstdint>

std::mutex global_mutex;

namespace java::lang {

namespace {

    std::atomic<uintptr_t> nextIdentity { 1 };

    using Lock = std::unique_lock<std::mutex>;

    // Called with the mutex held. Returns with the caller owning the monitor.
    void takeTurn(Smart* s, Lock& lock, void* me)
    {
        void* owner = s->monitorOwner.load(std::memory_order_relaxed);
        if (owner != nullptr && owner != me) {
            int32_t ticket = ++s->nextTicket;
            s->monitorMutex->changed.wait(lock, [&] { return s->nowServing == ticket; });
        }
        s->monitorOwner.store(me, std::memory_order_relaxed);
    }

    // Called with the mutex held, by the owner.
    void leave(Smart* s)
    {
        if (s->nowServing != s->nextTicket) {
            s->monitorOwner.store(MONITOR_HANDED_OVER, std::memory_order_relaxed);
            ++s->nowServing;
        } else {
            s->monitorOwner.store(nullptr, std::memory_order_relaxed);
            s->nowServing = 0;
            s->nextTicket = 0;
        }
    }

    void checkOwner(Smart* s)
    {
        if (s->monitorOwner.load(std::memory_order_relaxed) != monitorIdentity())
            throw IllegalMonitorStateException();
    }

} // namespace

void* newMonitorIdentity() { return reinterpret_cast<void*>(nextIdentity.fetch_add(1, std::memory_order_relaxed)); }

void* monitorIdentity()
{
    if (USES_USER_THREADING && ThreadImp::onUserThread())
        return ThreadImp::currentOwner()->imp->identity;
    thread_local void* const identity = newMonitorIdentity();
    return identity;
}

// Double-checked: once made, the mutex never changes for the object's life, so only its first use needs the
// process-wide lock. The pointer is published with release and read with acquire.
void Smart::createMutex()
{
    if (std::atomic_ref<MonitorMutex*>(monitorMutex).load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> guard(global_mutex);
    std::atomic_ref<MonitorMutex*> made(monitorMutex);
    if (!made.load(std::memory_order_relaxed))
        made.store(new MonitorMutex(), std::memory_order_release);
}

LockObject* Smart::startSync()
{
    void* me = monitorIdentity();
    createMutex();
    Lock lock(monitorMutex->mutex);
    if (monitorOwner.load(std::memory_order_relaxed) == me)
        return nullptr;
    takeTurn(this, lock, me);
    LockObject* held = new LockObject();
    held->lockedObject = JavaPtr<Smart, true>(this);
    return held;
}

LockObject::~LockObject()
{
    if (!lockedObject)
        return;
    // Entering made the mutex, on this thread or on one that handed this LockObject over.
    Smart* s = lockedObject.smart;
    bool handedOver;
    {
        std::lock_guard<std::mutex> guard(s->monitorMutex->mutex);
        handedOver = s->nowServing != s->nextTicket;
        leave(s);
    }
    // Only a hand-over changes what a waiter waits for: with no ticket outstanding nobody waits for a turn, and
    // leaving never touches the notifications that waiters in wait() wait for. lockedObject still keeps the
    // object, and with it the mutex, alive here.
    if (handedOver)
        s->monitorMutex->changed.notify_all();
}

void Object::wait() { wait(0, 0); }

void Object::wait(long long millis) { wait(millis, 0); }

void Object::wait(long long millis, int nanos)
{
    // The owner made the mutex when it entered.
    checkOwner(this);
    void* me = monitorIdentity();
    MonitorMutex* m = monitorMutex;
    Lock lock(m->mutex);
    leave(this);
    ++waitingThreads;
    m->changed.notify_all();

    // The time limit is the low 32 bits of millis plus whole milliseconds of nanos; 0 means none, and a negative
    // limit has already run out.
    int32_t limit = static_cast<int32_t>(static_cast<uint32_t>(millis) + static_cast<uint32_t>(nanos / 1000000));
    auto notified = [&] { return pendingNotifies != 0; };
    if (limit == 0)
        m->changed.wait(lock, notified);
    else
        m->changed.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(limit), notified);

    if (pendingNotifies != 0)
        --pendingNotifies;
    --waitingThreads;
    takeTurn(this, lock, me);
}

void Object::notify()
{
    checkOwner(this);
    {
        std::lock_guard<std::mutex> guard(monitorMutex->mutex);
        if (pendingNotifies < waitingThreads)
            ++pendingNotifies;
    }
    monitorMutex->changed.notify_all();
}

void Object::notifyAll()
{
    checkOwner(this);
    {
        std::lock_guard<std::mutex> guard(monitorMutex->mutex);
        pendingNotifies = waitingThreads;
    }
    monitorMutex->changed.notify_all();
}

} // namespace java::lang
