#include "egl/FramePacer.h"

namespace host {

void FramePacer::waitForNextSlot()
{
    using namespace std::chrono;
    int hz = m_hz.load();
    if (hz <= 0) {
        m_started = false;
        return;
    }
    // The process's clock, so a run on simulated time presents at the same rate in simulated time.
    MonotonicClock& clock = monotonicClock();
    auto period = duration_cast<MonotonicClock::Duration>(duration<double>(1.0 / hz));
    auto now = clock.now();
    if (!m_started) {
        m_started = true;
        m_next = now + period;
        return;
    }
    if (now < m_next) {
        clock.sleepUntil(m_next);
        m_next += period;
    } else {
        m_next = now + period;
    }
}

} // namespace host
