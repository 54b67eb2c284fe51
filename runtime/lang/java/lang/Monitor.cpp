// Per-object monitors: a thin lock on the owner word with a first-come-first-served ticket queue behind it.
//
// Uncontended, a monitor is one compare-and-swap of the owner word to enter (null to the caller's identity) and
// one to leave (back to null); the object's mutex is not touched. A thread that finds the monitor owned takes
// the mutex, marks the owner word TICKETS_OUTSTANDING and takes a ticket, all in one hold of the mutex, so the
// owner's lock-free exit fails from then on and it leaves through the locked path, which serves the tickets.
//
// Invariants, all changed under the object's MonitorMutex: `nextTicket` is the last ticket handed out and
// `nowServing` the ticket allowed in next, so `nextTicket - nowServing` threads wait for the monitor, and while
// any do the owner word is never null (it carries TICKETS_OUTSTANDING or is MONITOR_HANDED_OVER). Leaving with
// tickets outstanding hands the monitor over (MONITOR_HANDED_OVER, `nowServing` + 1); leaving with none resets
// the owner word and both counters to 0. Only the holder of the served ticket takes a handed-over monitor, so
// order is kept. `pendingNotifies` never rises above `waitingThreads` through notify.
//
// A ticket holder spins a short while on `nowServing` before it sleeps on the condition, so a hand-over
// between two running threads costs no wake-up. The spin lasts about as long as a sleep and wake-up, timed by
// the clock: a hand-over between running threads takes well under a microsecond, a wake-up tens of them on a
// virtual machine, and a spin shorter than a wake-up lets one sleep start a convoy in which every later
// hand-over sleeps too, so that equal runs took twice as long as each other or more. A cooperative user
// thread does not spin: the owner may be on the same carrier, and waiting there gives the processor to the
// others instead of blocking the carrier.
#include "java/lang/IllegalMonitorStateException.h"
#include "java/lang/LockObject.h"
#include "java/lang/MonitorMutex.h"
#include "java/lang/Object.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadEnd.h"
#include "java/lang/ThreadImp.h"
#include <atomic>
#include <chrono>
#include <cstdint>
#include <new>

std::mutex global_mutex;

namespace java::lang {

namespace {

    constexpr uintptr_t OUTSTANDING = MonitorWord::TICKETS_OUTSTANDING;
    constexpr uintptr_t HANDED = MonitorWord::HANDED_OVER;
    // How long a ticket holder spins before it blocks: about what a sleep and wake-up cost. The clock is read
    // once per SPIN_CHECK passes.
    constexpr std::chrono::microseconds SPIN_TIME { 50 };
    constexpr int SPIN_CHECK = 64;

    std::atomic<uintptr_t> nextIdentity { 2 };
    constinit thread_local uintptr_t myIdentity = 0;

    using Lock = std::unique_lock<std::mutex>;

    uintptr_t identity()
    {
        if (USES_USER_THREADING && ThreadImp::onUserThread())
            return reinterpret_cast<uintptr_t>(ThreadImp::currentOwner()->imp->identity);
        uintptr_t id = myIdentity;
        if (id == 0)
            id = myIdentity = nextIdentity.fetch_add(2, std::memory_order_relaxed);
        return id;
    }

    inline void cpuPause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    std::atomic_ref<int32_t> served(Smart* s) { return std::atomic_ref<int32_t>(s->nowServing); }

    // Called with the mutex held, by a thread that holds `ticket`. Returns with the mutex held and the ticket
    // served.
    void awaitTicket(Smart* s, Lock& lock, int32_t ticket)
    {
        if (!(USES_USER_THREADING && ThreadImp::onUserThread())) {
            lock.unlock();
            auto until = std::chrono::steady_clock::now() + SPIN_TIME;
            for (int pass = 1; served(s).load(std::memory_order_acquire) != ticket; ++pass) {
                cpuPause();
                if (pass % SPIN_CHECK == 0 && std::chrono::steady_clock::now() >= until)
                    break;
            }
            lock.lock();
        }
        if (s->nowServing == ticket)
            return;
        MonitorMutex* m = s->monitorMutex;
        ++m->ticketSleepers;
        m->changed.wait(lock, [&] { return s->nowServing == ticket; });
        --m->ticketSleepers;
    }

    // Called with the mutex held, by a thread that does not own the monitor. Returns with the caller owning it.
    void takeTurn(Smart* s, Lock& lock, uintptr_t me)
    {
        std::atomic<uintptr_t>& word = s->monitorOwner.word;
        uintptr_t w = word.load(std::memory_order_relaxed);
        for (;;) {
            if (w == 0) {
                if (word.compare_exchange_weak(w, me, std::memory_order_acquire, std::memory_order_relaxed))
                    return;
                continue;
            }
            if (w & OUTSTANDING)
                break; // marked already, or handed over
            if (word.compare_exchange_weak(w, w | OUTSTANDING, std::memory_order_relaxed, std::memory_order_relaxed))
                break;
        }
        int32_t ticket = s->nextTicket + 1;
        std::atomic_ref<int32_t>(s->nextTicket).store(ticket, std::memory_order_relaxed);
        awaitTicket(s, lock, ticket);
        // Whoever comes later takes a ticket under the mutex held here and finds the mark already set. The last
        // ticket holder starts the counters again from 0, as a locked exit would, since its own exit is free.
        if (s->nextTicket != s->nowServing) {
            word.store(me | OUTSTANDING, std::memory_order_relaxed);
            return;
        }
        served(s).store(0, std::memory_order_relaxed);
        std::atomic_ref<int32_t>(s->nextTicket).store(0, std::memory_order_relaxed);
        word.store(me, std::memory_order_relaxed);
    }

    // Called with the mutex held, by the owner (or a block handed to another thread). True on a hand-over.
    bool leave(Smart* s)
    {
        if (s->nowServing != s->nextTicket) {
            s->monitorOwner.word.store(HANDED, std::memory_order_relaxed);
            served(s).store(s->nowServing + 1, std::memory_order_release);
            return true;
        }
        served(s).store(0, std::memory_order_relaxed);
        std::atomic_ref<int32_t>(s->nextTicket).store(0, std::memory_order_relaxed);
        s->monitorOwner.word.store(0, std::memory_order_release);
        return false;
    }

    void wakeTicketHolders(MonitorMutex* m, bool handedOver, int32_t sleepers)
    {
        if (handedOver && sleepers > 0)
            m->changed.notify_all();
    }

    void checkOwner(Smart* s)
    {
        if (s->monitorOwner.load(std::memory_order_relaxed) != monitorIdentity())
            throw IllegalMonitorStateException();
    }

    // A few blocks per thread: nested blocks rarely go deeper.
    constexpr int CACHED_BLOCKS = 4;
    struct LockObjectCache {
        void* blocks[CACHED_BLOCKS];
        int count;
        bool closed; // the thread is ending: blocks go straight back to the allocator
    };
    constinit thread_local LockObjectCache lockCache {};

} // namespace

void closeLockObjectCache() noexcept
{
    for (int i = 0; i < lockCache.count; ++i)
        ::operator delete(lockCache.blocks[i]);
    lockCache.count = 0;
    lockCache.closed = true;
}

void* newMonitorIdentity() { return reinterpret_cast<void*>(nextIdentity.fetch_add(2, std::memory_order_relaxed)); }

void* monitorIdentity() { return reinterpret_cast<void*>(identity()); }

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

JavaPtr<LockObject, true> Smart::startSync()
{
    uintptr_t me = identity();
    createMutex();
    std::atomic<uintptr_t>& word = monitorOwner.word;
    uintptr_t w = word.load(std::memory_order_relaxed);
    if ((w & ~OUTSTANDING) == me)
        return nullptr;
    if (w != 0 || !word.compare_exchange_strong(w, me, std::memory_order_acquire, std::memory_order_relaxed)) {
        // A merge point: the thread may wait here, and holds none of the runtime's locks yet.
        mergeQueuedCounts();
        Lock lock(monitorMutex->mutex);
        takeTurn(this, lock, me);
    }
    // The block is this thread's alone until it is returned: its count is taken without a locked instruction.
    LockObject* held = new LockObject();
    countNewObject(held);
    held->lockedObject = JavaPtr<Smart, true>(this);
    return JavaPtr<LockObject, true>(held, adoptCount);
}

LockObject::~LockObject()
{
    if (!lockedObject)
        return;
    Smart* s = lockedObject.smart;
    std::atomic<uintptr_t>& word = s->monitorOwner.word;
    uintptr_t w = word.load(std::memory_order_relaxed);
    if (!(w & OUTSTANDING) && word.compare_exchange_strong(w, 0, std::memory_order_release, std::memory_order_relaxed))
        return;
    // Tickets are outstanding. Entering made the mutex, on this thread or on one that handed this LockObject
    // over; lockedObject still keeps the object, and with it the mutex, alive here.
    MonitorMutex* m = s->monitorMutex;
    bool handedOver;
    int32_t sleepers;
    {
        std::lock_guard<std::mutex> guard(m->mutex);
        handedOver = leave(s);
        sleepers = m->ticketSleepers;
    }
    wakeTicketHolders(m, handedOver, sleepers);
}

void* LockObject::operator new(std::size_t size)
{
    LockObjectCache& cache = lockCache;
    if (size == sizeof(LockObject) && cache.count > 0)
        return cache.blocks[--cache.count];
    return ::operator new(size);
}

void LockObject::operator delete(void* block, std::size_t size) noexcept
{
    LockObjectCache& cache = lockCache;
    if (size == sizeof(LockObject) && !cache.closed && cache.count < CACHED_BLOCKS) {
        if (cache.count == 0)
            giveBackAtThreadEnd();
        cache.blocks[cache.count++] = block;
        return;
    }
    ::operator delete(block);
}

void Object::wait() { wait(0, 0); }

void Object::wait(long long millis) { wait(millis, 0); }

void Object::wait(long long millis, int nanos)
{
    // The owner made the mutex when it entered.
    checkOwner(this);
    mergeQueuedCounts();
    uintptr_t me = identity();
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
