/*
 * Gives wall-clock milliseconds, either real or from a fixed start that moves with steady time. It
 * also holds a process-wide monotonic clock, which is the steady clock unless another has been
 * installed.
 */
#include "host/Clock.h"

#include <atomic>
#include <thread>

namespace host {

int64_t SystemClock::wallMillis() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

FixedClock::FixedClock(int64_t startMillis)
    : m_startMillis(startMillis)
    , m_origin(std::chrono::steady_clock::now())
{
}

int64_t FixedClock::wallMillis() const
{
    using namespace std::chrono;
    // Starts at the given epoch milliseconds and moves with steady time, so FixedClock(1000) reads
    // 1500 half a second later, whatever the system clock does.
    return m_startMillis + duration_cast<milliseconds>(steady_clock::now() - m_origin).count();
}

} // namespace host

namespace host {

int64_t MonotonicClock::wallMillis() const { return SystemClock().wallMillis(); }

MonotonicClock::Duration SteadyClock::now() const
{
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::sleepUntil(Duration deadline)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(deadline)));
}

namespace {

    std::atomic<MonotonicClock*> installedClock { nullptr };

} // namespace

MonotonicClock& monotonicClock()
{
    // The acquire load pairs with the release store in installMonotonicClock; with nothing
    // installed, a function-local static steady clock is returned.
    MonotonicClock* clock = installedClock.load(std::memory_order_acquire);
    if (clock)
        return *clock;
    static SteadyClock steady;
    return steady;
}

void installMonotonicClock(MonotonicClock* clock) { installedClock.store(clock, std::memory_order_release); }

} // namespace host
