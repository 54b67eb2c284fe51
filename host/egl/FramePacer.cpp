#include "egl/FramePacer.h"

#include <thread>

namespace host {

void FramePacer::waitForNextSlot()
{
    using namespace std::chrono;
    int hz = m_hz.load();
    if (hz <= 0) {
        m_started = false;
        return;
    }
    auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / hz));
    auto now = steady_clock::now();
    if (!m_started) {
        m_started = true;
        m_next = now + period;
        return;
    }
    if (now < m_next) {
        std::this_thread::sleep_until(m_next);
        m_next += period;
    } else {
        m_next = now + period;
    }
}

} // namespace host
