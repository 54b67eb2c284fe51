/*
 * Keeps simulated time that a driver moves only when every hold is carried by a sleeping thread.
 * Each sleeper is a stack record linked into m_sleepers while it waits. m_waiting counts the
 * carrying sleepers not yet woken. settleLocked runs after each change that may let that count
 * reach m_holds; it wakes the first waitForOthersToSleep caller, or else calls the idle hook.
 */
#include "loop/SimulatedClock.h"

#include <algorithm>
#include <thread>

namespace host {

namespace {

    // The holds the calling thread carries, and on which clock.
    thread_local const SimulatedClock* carriedClock = nullptr;
    thread_local int carried = 0;

    // carryHold and release keep this count per thread, and carries is true only for the clock
    // named by the thread's latest carryHold.
    bool carries(const SimulatedClock* clock) { return carriedClock == clock && carried > 0; }

} // namespace

SimulatedClock::SimulatedClock(int64_t wallStartMillis)
    : m_wallStartMillis(wallStartMillis)
{
}

SimulatedClock::~SimulatedClock()
{
    // Uninstalls itself only if it is the installed clock; another installed clock is left alone.
    if (&monotonicClock() == this)
        installMonotonicClock(nullptr);
}

MonotonicClock::Duration SimulatedClock::nowLocked() const
{
    if (!m_free)
        return m_now;
    // Running free, time continues from the simulated instant where runFree was called: 5 s
    // simulated plus 2 s of real time since then gives 7 s.
    return m_now + std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - m_freeSince);
}

MonotonicClock::Duration SimulatedClock::now() const
{
    std::lock_guard lock(m_mutex);
    return nowLocked();
}

int64_t SimulatedClock::wallMillis() const { return m_wallStartMillis + nowMillis(); }

void SimulatedClock::sleepUntil(Duration deadline)
{
    std::unique_lock lock(m_mutex);
    if (!m_free && deadline > m_now) {
        Sleeper self { deadline, carries(this), false };
        m_sleepers.push_back(&self);
        if (self.carrying) {
            ++m_waiting;
            settleLocked();
        }
        m_changed.wait(lock, [&] { return self.woken || m_free; });
        m_sleepers.erase(std::find(m_sleepers.begin(), m_sleepers.end(), &self));
        // A carrying sleeper woken by advanceTo was already taken off m_waiting there. Only one
        // released by runFree still counts, and it is taken off here.
        if (self.carrying && !self.woken)
            --m_waiting;
    }
    if (!m_free)
        return;
    // Running free: the rest of the wait is real time.
    Duration left = deadline - nowLocked();
    lock.unlock();
    if (left > Duration::zero())
        std::this_thread::sleep_for(left);
}

void SimulatedClock::hold()
{
    std::lock_guard lock(m_mutex);
    ++m_holds;
}

void SimulatedClock::carryHold()
{
    carriedClock = this;
    ++carried;
}

void SimulatedClock::waitForOthersToSleep()
{
    std::unique_lock lock(m_mutex);
    if (m_free || !carries(this))
        return;
    // Example: with two holds, this carrier raises m_waiting to 1. When the other carrier sleeps,
    // the count reaches 2, and settleLocked wakes this one and lowers both counts. The clock is
    // then not idle until this carrier sleeps again.
    Sleeper self { m_now, true, false, true };
    m_sleepers.push_back(&self);
    ++m_waiting;
    ++m_waitingForOthers;
    settleLocked();
    m_changed.wait(lock, [&] { return self.woken || m_free; });
    m_sleepers.erase(std::find(m_sleepers.begin(), m_sleepers.end(), &self));
    if (!self.woken) {
        --m_waiting;
        --m_waitingForOthers;
    }
}

void SimulatedClock::release()
{
    if (carries(this))
        --carried;
    std::lock_guard lock(m_mutex);
    // A release without its hold (a thread started some other way) changes nothing.
    if (m_holds == 0)
        return;
    --m_holds;
    // Fewer holds may mean every remaining one already sleeps, so settleLocked runs here too.
    settleLocked();
}

bool SimulatedClock::idle() const
{
    std::lock_guard lock(m_mutex);
    return idleLocked();
}

bool SimulatedClock::held() const
{
    std::lock_guard lock(m_mutex);
    return m_holds > 0;
}

std::optional<MonotonicClock::Duration> SimulatedClock::nextWake() const
{
    std::lock_guard lock(m_mutex);
    std::optional<Duration> next;
    // Sleepers waiting for the others have no instant of their own and are left out.
    for (const Sleeper* s : m_sleepers)
        if (s->carrying && !s->woken && !s->forOthers && (!next || s->deadline < *next))
            next = s->deadline;
    return next;
}

void SimulatedClock::advanceTo(Duration to)
{
    std::lock_guard lock(m_mutex);
    // Time never moves backward, and advanceTo does nothing once the clock runs free.
    if (m_free || to <= m_now)
        return;
    m_now = to;
    bool any = false;
    for (Sleeper* s : m_sleepers) {
        if (s->woken || s->forOthers || s->deadline > m_now)
            continue;
        s->woken = true;
        any = true;
        if (s->carrying)
            --m_waiting;
    }
    if (any)
        m_changed.notify_all();
    settleLocked();
}

void SimulatedClock::runFree()
{
    std::lock_guard lock(m_mutex);
    if (m_free)
        return;
    m_free = true;
    m_freeSince = std::chrono::steady_clock::now();
    m_changed.notify_all();
}

bool SimulatedClock::runningFree() const
{
    std::lock_guard lock(m_mutex);
    return m_free;
}

void SimulatedClock::setIdleHook(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_idleHook = std::move(hook);
}

void SimulatedClock::settleLocked()
{
    if (m_waiting < m_holds)
        return;
    // The sleepers are in the order they began to wait.
    for (Sleeper* s : m_sleepers) {
        if (!s->forOthers || s->woken)
            continue;
        s->woken = true;
        --m_waiting;
        --m_waitingForOthers;
        m_changed.notify_all();
        // Only the first such sleeper is woken. Since it no longer counts as waiting, the clock is
        // not idle and the hook is not called.
        return;
    }
    if (m_idleHook)
        m_idleHook();
}

} // namespace host
