#pragma once

#include "host/Clock.h"

#include <atomic>

namespace host {

// Spaces presentations at a fixed rate so a drawing loop that never blocks does not spin.
// A late frame starts a new schedule instead of letting the next frames catch up in a burst.
class FramePacer {
public:
    explicit FramePacer(int hz = 60) { setRate(hz); }
    // 0 or less: no waiting.
    void setRate(int hz) { m_hz.store(hz); }
    int rate() const { return m_hz.load(); }
    // Called after each presentation by the one presenting thread.
    void waitForNextSlot();

private:
    std::atomic<int> m_hz { 60 };
    bool m_started = false;
    MonotonicClock::Duration m_next {};
};

} // namespace host
