#pragma once

#include <chrono>
#include <cstdint>

namespace host {

// Wall-clock milliseconds since 1970.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t wallMillis() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t wallMillis() const override;
};

// Starts at a fixed instant and advances with the monotonic clock, so scripted runs repeat their dates.
class FixedClock final : public Clock {
public:
    explicit FixedClock(int64_t startMillis);
    int64_t wallMillis() const override;

private:
    int64_t m_startMillis;
    std::chrono::steady_clock::time_point m_origin;
};

// The time that paces the program: the game loop's updates and sleeps, the ticker, frame presentation and
// the input script measure and wait with it. Normally the steady clock; a run on simulated time installs
// a clock whose time moves on only when everything it waits for has gone to sleep on it, so what happens
// at each instant does not depend on how fast the machine is (loop/SimulatedClock.h).
class MonotonicClock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~MonotonicClock() = default;
    // Time since an arbitrary origin of this clock.
    virtual Duration now() const = 0;
    virtual void sleepUntil(Duration deadline) = 0;
    void sleepFor(Duration length) { sleepUntil(now() + length); }
    int64_t nowMillis() const { return std::chrono::duration_cast<std::chrono::milliseconds>(now()).count(); }

    // Whether time is this clock's own rather than the machine's.
    virtual bool isSimulated() const { return false; }
    // Milliseconds since 1970 as this clock tells them.
    virtual int64_t wallMillis() const;

    // Work that simulated time waits for (the real clock ignores these). hold() may be taken on one thread
    // for a thread about to start, which then calls carryHold(): while it carries its hold, that thread's
    // sleeps on the clock count as waiting for time. release() ends the hold, on the carrying thread when
    // there is one. Time stands still while any hold is neither released nor asleep.
    virtual void hold() { }
    virtual void carryHold() { }
    virtual void release() { }
    // For a carrier about to change what the others read (a load): sleeps until every other hold sleeps on
    // the clock, then goes on alone, with time where it stood and nobody else woken until it sleeps or
    // releases. Beside the others it would race them within the instant, and the machine's speed would decide
    // what they see. Those that wait so go one at a time, in the order they began to wait.
    virtual void waitForOthersToSleep() { }
};

class SteadyClock final : public MonotonicClock {
public:
    Duration now() const override;
    void sleepUntil(Duration deadline) override;
};

// The clock the process paces itself with: the steady clock unless another is installed.
MonotonicClock& monotonicClock();
// Null puts the steady clock back. Install before the threads that use it start.
void installMonotonicClock(MonotonicClock* clock);

} // namespace host
