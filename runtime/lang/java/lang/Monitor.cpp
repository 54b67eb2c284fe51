// Per-object monitors: a thin lock on the owner word with a first-come-first-served ticket queue behind it.
//
// A monitor biased to a thread (below) costs that thread no locked instruction. Otherwise, uncontended, a monitor
// is one compare-and-swap of the owner word to enter (null to the caller's identity) and one to leave (back to
// null); the object's mutex is not touched. A thread that finds the monitor owned takes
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
//
// Biased monitors. Most monitors are only ever entered by one thread, again and again. The first thread to take
// a monitor, when nobody queues behind it, gets it biased to itself: from then on it enters by setting
// `biasHeld` and leaves by clearing it, with plain stores and a compiler barrier, and no locked instruction. The
// owner word keeps showing the owner while it is inside and BIASED_FREE while it is not, so no other thread can
// take the monitor by compare-and-swap meanwhile. Another thread that wants the monitor revokes the bias, once
// and for good, under the mutex: it clears `bias`, then forces a memory barrier on every running thread of the
// process (membarrier), and only then reads `biasHeld`. The owner sets `biasHeld` before it checks `bias`, so
// either the owner sees the revocation and backs off through the mutex, or the revoker sees the owner inside
// (`ownerInside`): it takes a ticket, and the owner, whose exit then sees the revocation, leaves through the
// mutex and serves it. A thread that waits on the monitor, or drops a block its owner handed it, ends the bias
// too. Where that barrier is not to be had, monitors are never biased. The biased owner's usual entry and exit
// are in line (LockObject.h); they come here only when the bias changed under them.
//
// Notifications go to the threads waiting when they are given, oldest first (MonitorMutex.h): a thread that
// begins to wait later, the notifier itself included, never takes one meant for those before it, nor does one
// whose time limit has passed.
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
#include <linux/membarrier.h>
#include <new>
#include <sys/syscall.h>
#include <unistd.h>

std::mutex global_mutex;

namespace java::lang {

namespace {

    constexpr uintptr_t OUTSTANDING = MonitorWord::TICKETS_OUTSTANDING;
    constexpr uintptr_t HANDED = MonitorWord::HANDED_OVER;
    // How long a ticket holder spins before it blocks: about what a sleep and wake-up cost. The clock is read
    // once per SPIN_CHECK passes.
    constexpr std::chrono::microseconds SPIN_TIME { 50 };
    constexpr int SPIN_CHECK = 64;

    // Identities are even and above BIASED_FREE.
    std::atomic<uintptr_t> nextIdentity { 4 };

    using Lock = std::unique_lock<std::mutex>;

    uintptr_t identity()
    {
        if (USES_USER_THREADING && ThreadImp::onUserThread())
            return reinterpret_cast<uintptr_t>(ThreadImp::currentOwner()->imp->identity);
        uintptr_t id = threadMonitorIdentity;
        if (id == 0)
            id = threadMonitorIdentity = nextIdentity.fetch_add(2, std::memory_order_relaxed);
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

    // ThreadSanitizer does not model fences, and GCC warns of each one it builds under it. They still order
    // memory as written; the tool only misses the order they add, which could make it report a race, never hide
    // one.
    inline void fence(std::memory_order order)
    {
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtsan"
#endif
        std::atomic_thread_fence(order);
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }

    bool registerBarrier() { return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0; }

    // Whether monitors may be biased: the process can force a barrier on its running threads.
    bool biasing()
    {
        static const bool registered = registerBarrier();
        return registered;
    }

    void revokerBarrier()
    {
        fence(std::memory_order_seq_cst);
        syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
        fence(std::memory_order_seq_cst);
    }

    // Called with the mutex held, by a thread other than the biased owner. After it, nobody enters by the bias;
    // either the owner is out and the word is free, or `ownerInside` says the owner leaves through the mutex.
    void revokeBias(Smart* s, MonitorMutex* m)
    {
        m->bias.store(0, std::memory_order_relaxed);
        revokerBarrier();
        if (m->biasHeld.load(std::memory_order_acquire))
            m->ownerInside = true;
        else
            s->monitorOwner.word.store(0, std::memory_order_relaxed);
    }

    // Called with the mutex held, when the current hold came through the bias and ends here or turns into a
    // plain one: by a thread other than the owner that drops the owner's block, by the owner whose bias was
    // revoked, or by the owner entering wait. Nobody enters by the bias afterwards.
    void endBiasedHold(MonitorMutex* m)
    {
        m->bias.store(0, std::memory_order_relaxed);
        m->biasHeld.store(0, std::memory_order_relaxed);
        m->ownerInside = false;
    }

    // Called by a thread that took a free monitor by compare-and-swap: the first such entry offers the monitor
    // to this thread for biasing, unless somebody is queued for it already.
    void offerBias(Smart* s, MonitorMutex* m, uintptr_t me)
    {
        if (!biasing())
            return;
        std::lock_guard<std::mutex> guard(m->mutex);
        if (m->biasTried.exchange(true, std::memory_order_relaxed))
            return;
        if (s->monitorOwner.word.load(std::memory_order_relaxed) != me)
            return;
        m->biasHeld.store(1, std::memory_order_relaxed);
        m->bias.store(me, std::memory_order_relaxed);
    }

    void wakeTicketHolders(MonitorMutex* m, bool handedOver, int32_t sleepers)
    {
        if (handedOver && sleepers > 0)
            m->changed.notify_all();
    }

    // Called with the mutex held, by a thread that does not own the monitor. Returns with the caller owning it.
    void takeTurn(Smart* s, Lock& lock, uintptr_t me)
    {
        MonitorMutex* m = s->monitorMutex;
        if (m->bias.load(std::memory_order_relaxed) != 0)
            revokeBias(s, m);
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

    // A wait's time limit in milliseconds: millis plus the whole milliseconds of nanos. 0 means none and a
    // negative limit has run out already. A limit too far off for the clock to count to is none either: it
    // would outlast the process.
    constexpr long long LONGEST_WAIT_MS = 1LL << 40; // about 35 years

    long long waitLimit(long long millis, int nanos)
    {
        long long limit;
        if (__builtin_add_overflow(millis, nanos / 1000000, &limit))
            return millis > 0 ? 0 : -1;
        return limit > LONGEST_WAIT_MS ? 0 : limit;
    }

    // When a wait with a limit (not 0) ends. A limit that has run out already ends it now; no other limit is
    // longer than LONGEST_WAIT_MS, so the clock's nanoseconds cannot overflow.
    MonitorWaiter::Clock::time_point deadlineAfter(long long limit)
    {
        MonitorWaiter::Clock::time_point now = MonitorWaiter::Clock::now();
        return limit < 0 ? now : now + std::chrono::milliseconds(limit);
    }

    void checkOwner(Smart* s)
    {
        if (s->monitorOwner.load(std::memory_order_relaxed) != monitorIdentity())
            throw IllegalMonitorStateException();
    }

} // namespace

void closeLockObjectCache() noexcept
{
    LockObjectCache& cache = lockObjectCache;
    for (int i = 0; i < cache.count; ++i) {
        blocks::raise(cache.blocks[i], sizeof(LockObject));
        ::operator delete(cache.blocks[i]);
    }
    cache.count = 0;
    cache.state = LockObjectCache::CLOSED;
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

// The biased owner's usual entry is in line (LockObject.h); it comes here when the bias was revoked after it
// set `biasHeld`, and every other entry comes here from the start.
JavaPtr<LockObject, true> enterMonitor(Smart* s, bool biasRevoked)
{
    uintptr_t me = identity();
    MonitorMutex* m = std::atomic_ref<MonitorMutex*>(s->monitorMutex).load(std::memory_order_acquire);
    if (!m) [[unlikely]] {
        s->createMutex();
        m = s->monitorMutex;
    }
    std::atomic<uintptr_t>& word = s->monitorOwner.word;
    uintptr_t w = word.load(std::memory_order_acquire);
    if (!biasRevoked && (w & ~OUTSTANDING) == me)
        return nullptr;
    if (biasRevoked || m->bias.load(std::memory_order_relaxed) == me) {
        if (biasRevoked || !monitor::enterBiased(s, m, me)) {
            // Revoked before this thread got in. If the revoker counted it inside, it leaves as an owner would,
            // serving the ticket taken meanwhile, and queues behind it.
            mergeQueuedCounts();
            Lock lock(m->mutex);
            bool counted = m->ownerInside;
            endBiasedHold(m);
            if (counted && leave(s))
                wakeTicketHolders(m, true, m->ticketSleepers);
            takeTurn(s, lock, me);
        }
    } else if (w == 0 && word.compare_exchange_strong(w, me, std::memory_order_acquire, std::memory_order_relaxed)) {
        if (!m->biasTried.load(std::memory_order_relaxed)) [[unlikely]]
            offerBias(s, m, me);
    } else {
        // A merge point: the thread may wait here, and holds none of the runtime's locks yet.
        mergeQueuedCounts();
        Lock lock(m->mutex);
        takeTurn(s, lock, me);
    }
    return LockObject::holding(s);
}

// The biased owner's usual exit is in line (LockObject.h); it comes here when the bias was revoked after it
// cleared `biasHeld`, and every other exit comes here from the start.
void leaveMonitor(Smart* s, bool biasRevoked) noexcept
{
    MonitorMutex* m = s->monitorMutex;
    std::atomic<uintptr_t>& word = s->monitorOwner.word;
    bool handedOver;
    int32_t sleepers;
    if (biasRevoked || m->biasHeld.load(std::memory_order_relaxed)) {
        // Entered through the bias. Its owner leaves with plain stores, unless the bias was revoked meanwhile.
        bool out = biasRevoked;
        uintptr_t me = identity();
        if (!out && m->bias.load(std::memory_order_relaxed) == me) {
            if (monitor::leaveBiased(s, m, me))
                return;
            out = true;
        }
        std::lock_guard<std::mutex> guard(m->mutex);
        // Revoked with the owner inside, or dropped by another thread: leave as the owner, serving the tickets.
        // Revoked after the owner got out: the revoker has freed the word already, and may own it now.
        bool held = !out || m->ownerInside;
        endBiasedHold(m);
        // Whoever sees the word change sees the bias gone.
        fence(std::memory_order_release);
        handedOver = held && leave(s);
        sleepers = m->ticketSleepers;
    } else {
        uintptr_t w = word.load(std::memory_order_relaxed);
        if (!(w & OUTSTANDING)
            && word.compare_exchange_strong(w, 0, std::memory_order_release, std::memory_order_relaxed))
            return;
        // Tickets are outstanding.
        std::lock_guard<std::mutex> guard(m->mutex);
        handedOver = leave(s);
        sleepers = m->ticketSleepers;
    }
    wakeTicketHolders(m, handedOver, sleepers);
}

void deleteLockObjectBlock(void* block, std::size_t size) noexcept
{
    LockObjectCache& cache = lockObjectCache;
    if (size == sizeof(LockObject) && cache.state != LockObjectCache::CLOSED
        && cache.count < LockObjectCache::CACHED_BLOCKS) {
        if (cache.state == LockObjectCache::UNARMED) {
            giveBackAtThreadEnd();
            cache.state = LockObjectCache::OPEN;
        }
        cache.blocks[cache.count++] = block;
        blocks::bury(block, size);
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
    long long limit = waitLimit(millis, nanos);
    MonitorWaiter self;
    if (limit != 0)
        self.deadline = deadlineAfter(limit);
    MonitorMutex* m = monitorMutex;
    Lock lock(m->mutex);
    if (m->biasHeld.load(std::memory_order_relaxed))
        endBiasedHold(m); // a monitor waited on is shared: it holds plainly from now on
    leave(this);
    ++waitingThreads;
    m->joinWaiters(&self);
    m->changed.notify_all();

    auto notified = [&] { return self.notified; };
    if (limit == 0) {
        m->changed.wait(lock, notified);
    } else if (!m->changed.wait_until(lock, self.deadline, notified) && heldAfterWaitRanOut) [[unlikely]] {
        lock.unlock();
        heldAfterWaitRanOut();
        lock.lock();
    }

    // A notification that found this wait's limit passed has taken it off the waiters already.
    if (!self.ranOut) {
        m->leaveWaiters(&self);
        --waitingThreads;
    }
    if (self.notified)
        --pendingNotifies;
    takeTurn(this, lock, me);
}

void Object::notify()
{
    checkOwner(this);
    MonitorMutex* m = monitorMutex;
    {
        std::lock_guard<std::mutex> guard(m->mutex);
        m->notifyOne(waitingThreads);
        if (pendingNotifies < waitingThreads)
            ++pendingNotifies;
    }
    m->changed.notify_all();
}

void Object::notifyAll()
{
    checkOwner(this);
    MonitorMutex* m = monitorMutex;
    {
        std::lock_guard<std::mutex> guard(m->mutex);
        m->notifyEvery(waitingThreads);
        pendingNotifies = waitingThreads;
    }
    m->changed.notify_all();
}

} // namespace java::lang
