#pragma once

#include "host/Clock.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace host {

// Simulated time for scripted runs. Time starts at 0 and moves only when a driver (the headless loop)
// advances it, which it does only while the clock is idle: every hold is carried by a thread asleep on the
// clock. So each thread that takes part finishes what is due at one instant before the next one begins,
// however slow the machine. A carrier that changes what the others read waits for them to sleep first
// (waitForOthersToSleep), so they see its work whole or not at all. Threads that take no hold may sleep on
// it too; time does not wait for them.
// runFree() hands time back to the machine for the tear-down, from where it stands.
class SimulatedClock final : public MonotonicClock, public Clock {
public:
    // Wall time at simulated time 0.
    explicit SimulatedClock(int64_t wallStartMillis);
    ~SimulatedClock() override;

    Duration now() const override;
    void sleepUntil(Duration deadline) override;
    bool isSimulated() const override { return true; }
    int64_t wallMillis() const override;
    void hold() override;
    void carryHold() override;
    void release() override;
    void waitForOthersToSleep() override;

    // The driver's side.
    // True when no hold is awake: time may move on.
    bool idle() const;
    // Whether anything takes part at all.
    bool held() const;
    // The earliest instant a carrier of a hold sleeps until; none when no carrier sleeps.
    std::optional<Duration> nextWake() const;
    // Moves time forward to `to` and wakes the sleepers it reaches. The woken no longer count as waiting
    // from here on, so the clock is not idle again until they have slept once more.
    void advanceTo(Duration to);
    // From now on time follows the steady clock and sleeps are real.
    void runFree();
    bool runningFree() const;
    // Called, under the clock's lock, whenever the clock becomes idle; must not call the clock.
    void setIdleHook(std::function<void()> hook);

private:
    struct Sleeper {
        Duration deadline;
        bool carrying;
        bool woken;
        bool forOthers = false; // woken by the others' sleep, not by time
    };
    bool idleLocked() const { return m_waiting >= m_holds && m_waitingForOthers == 0; }
    // Once every hold sleeps: wakes the first that waits for the others, else tells the driver.
    void settleLocked();
    Duration nowLocked() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Duration m_now { 0 };
    int64_t m_wallStartMillis;
    int m_holds = 0;
    int m_waiting = 0; // carriers asleep and not yet woken
    int m_waitingForOthers = 0; // of those, the ones in waitForOthersToSleep
    std::vector<Sleeper*> m_sleepers;
    bool m_free = false;
    std::chrono::steady_clock::time_point m_freeSince;
    std::function<void()> m_idleHook;
};

} // namespace host
