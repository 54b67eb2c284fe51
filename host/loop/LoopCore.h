#pragma once

#include "host/Clock.h"
#include "host/InputListener.h"
#include "host/InputScript.h"
#include "host/StopSignals.h"
#include "loop/MainQueue.h"
#include "loop/SimulatedClock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace host {

// What the windowed and the headless loops share: posted work, the timed script, the tilt sample every
// 20 ms, the exit-after deadline, one terminate, the quit request, and a wake-up when SIGTERM or SIGINT comes
// (host/StopSignals.h; the loop sees the stop with stopSignalled). With a fixed step the core installs
// a simulated clock and drives it: the script's times and the exit-after deadline are then simulated time.
class LoopCore {
public:
    static constexpr int64_t kTiltPeriodMs = 20;
    // The longest the loop sleeps when nothing falls due: posted work and signals wake it anyway.
    static constexpr int64_t kIdleWaitMs = 1000;

    LoopCore(InputScript script, int64_t exitAfterMs, bool fixedStep = false);
    ~LoopCore();

    MainQueue& queue() { return m_queue; }
    const Clock& clock() const { return *m_clock; }

    // Main thread, once before the first service.
    void start();
    // Main thread: runs posted work and whatever is due. Returns how long the loop may sleep.
    std::chrono::milliseconds service(InputListener& listener);
    // Delivers terminate the first time only.
    void terminateOnce(InputListener& listener);

    // The accelerometer reading sent from now on, in g (the script's tilt lines, the window's tilt keys).
    void setTilt(float x, float y, float z);
    float tilt(int axis) const { return m_tilt[axis]; }

    // Main thread: called with a scene's name when the script reaches it.
    void setSceneHook(std::function<void(const std::string&)> hook) { m_sceneHook = std::move(hook); }

    void requestQuit(int status);
    bool quitRequested() const { return m_quit.load(std::memory_order_acquire); }
    int quitStatus() const { return m_status.load(); }
    // Main thread, after the loop: later posts are refused and waiters released.
    void finish();

private:
    int64_t elapsedMs() const;
    void deliver(const ScriptEvent& event, InputListener& listener);
    // Delivers the script's events, the tilt sample and the exit-after deadline due at `now`.
    void deliverDue(int64_t now, InputListener& listener);
    // When the next of them is due; the tilt sample counts only when the listener takes it.
    int64_t nextDueMs(bool withTilt = true) const;
    bool stepping() const { return m_simulated && !m_simulated->runningFree(); }
    std::chrono::milliseconds step(InputListener& listener);

    MainQueue m_queue;
    InputScript m_script;
    size_t m_nextEvent = 0;
    int64_t m_deliveringMs = 0; // the instant whose events are being delivered
    int64_t m_exitAfterMs;
    std::unique_ptr<SimulatedClock> m_simulated; // with a fixed step
    std::unique_ptr<Clock> m_wallClock; // without one
    const Clock* m_clock;
    MonotonicClock::Duration m_start {};
    int64_t m_nextTiltMs = 0;
    float m_tilt[3] = { 0.0f, 0.0f, -1.0f }; // lying face up
    std::function<void(const std::string&)> m_sceneHook;
    bool m_terminated = false;
    std::atomic<bool> m_quit { false };
    std::atomic<int> m_status { 0 };
    // Declared last, so it is gone before the queue it wakes.
    StopSignalWaker m_stopWaker { [this] { m_queue.wake(); } };
};

} // namespace host
