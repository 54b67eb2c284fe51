#include "loop/LoopCore.h"

#include <algorithm>
#include <cstdint>

namespace host {

LoopCore::LoopCore(InputScript script, int64_t exitAfterMs, bool fixedStep)
    : m_script(std::move(script))
    , m_exitAfterMs(exitAfterMs)
{
    if (fixedStep) {
        // Dates start where the script says, else now; either way they move with the simulated time.
        m_simulated = std::make_unique<SimulatedClock>(m_script.clockStartMs.value_or(SystemClock().wallMillis()));
        m_simulated->setIdleHook([this] { m_queue.wake(); });
        installMonotonicClock(m_simulated.get());
        m_clock = m_simulated.get();
    } else {
        if (m_script.clockStartMs)
            m_wallClock = std::make_unique<FixedClock>(*m_script.clockStartMs);
        else
            m_wallClock = std::make_unique<SystemClock>();
        m_clock = m_wallClock.get();
    }
    m_start = monotonicClock().now();
}

LoopCore::~LoopCore()
{
    if (m_simulated)
        m_simulated->setIdleHook(nullptr);
}

void LoopCore::start()
{
    m_start = monotonicClock().now();
    m_nextTiltMs = 0;
}

int64_t LoopCore::elapsedMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(monotonicClock().now() - m_start).count();
}

void LoopCore::terminateOnce(InputListener& listener)
{
    if (m_terminated)
        return;
    m_terminated = true;
    // The tear-down waits for threads that sleep on the clock while this thread, which would move it, waits
    // for them: from the terminate's instant on, time is the machine's.
    if (m_simulated) {
        m_simulated->advanceTo(m_start + std::chrono::milliseconds(m_deliveringMs));
        m_simulated->runFree();
    }
    listener.terminate();
}

void LoopCore::deliver(const ScriptEvent& event, InputListener& listener)
{
    switch (event.kind) {
    case ScriptEvent::Kind::Down:
        listener.pointerPressed(event.x, event.y);
        break;
    case ScriptEvent::Kind::Drag:
        listener.pointerDragged(event.x, event.y);
        break;
    case ScriptEvent::Kind::Up:
        listener.pointerReleased(event.x, event.y);
        break;
    case ScriptEvent::Kind::Tilt:
        setTilt(event.tiltX, event.tiltY, event.tiltZ);
        break;
    case ScriptEvent::Kind::Key:
        listener.keyPressed(event.code);
        listener.keyReleased(event.code);
        break;
    case ScriptEvent::Kind::Pause:
        listener.pause();
        break;
    case ScriptEvent::Kind::Resume:
        listener.resume();
        break;
    case ScriptEvent::Kind::Terminate:
        terminateOnce(listener);
        break;
    case ScriptEvent::Kind::Scene:
        if (m_sceneHook)
            m_sceneHook(event.text);
        break;
    }
}

std::chrono::milliseconds LoopCore::service(InputListener& listener)
{
    listener.turnStarts();
    m_queue.runPending();
    if (stepping())
        return step(listener);
    deliverDue(elapsedMs(), listener);
    int64_t next = nextDueMs(listener.wantsTilt());
    return std::chrono::milliseconds(std::clamp<int64_t>(next - elapsedMs(), 0, kIdleWaitMs));
}

void LoopCore::deliverDue(int64_t now, InputListener& listener)
{
    m_deliveringMs = now;
    while (m_nextEvent < m_script.events.size() && m_script.events[m_nextEvent].atMs <= now && !quitRequested())
        deliver(m_script.events[m_nextEvent++], listener);
    if (now >= m_nextTiltMs && !quitRequested()) {
        listener.tilt(m_tilt[0], m_tilt[1], m_tilt[2]);
        // Keep the 20 ms grid; a late loop skips samples rather than bunching them.
        m_nextTiltMs += kTiltPeriodMs * ((now - m_nextTiltMs) / kTiltPeriodMs + 1);
    }
    if (m_exitAfterMs >= 0 && now >= m_exitAfterMs)
        terminateOnce(listener);
}

int64_t LoopCore::nextDueMs(bool withTilt) const
{
    int64_t next = withTilt ? m_nextTiltMs : INT64_MAX;
    if (m_nextEvent < m_script.events.size())
        next = std::min(next, m_script.events[m_nextEvent].atMs);
    if (m_exitAfterMs >= 0 && !m_terminated)
        next = std::min(next, m_exitAfterMs);
    return next;
}

std::chrono::milliseconds LoopCore::step(InputListener& listener)
{
    using namespace std::chrono;
    // Time stands while anything it waits for is awake or posted work waits; the clock becoming idle and
    // new work both wake this loop.
    if (!m_simulated->idle() || m_queue.pendingCount() > 0)
        return milliseconds(kTiltPeriodMs);
    // Everything sleeps: what falls due next is delivered first, then time moves to it, in whole
    // milliseconds, so the threads that wake there see it.
    int64_t now = elapsedMs();
    int64_t next = nextDueMs();
    if (std::optional<MonotonicClock::Duration> wake = m_simulated->nextWake())
        next = std::min<int64_t>(next, ceil<milliseconds>(*wake - m_start).count());
    next = std::max(next, now);
    deliverDue(next, listener);
    if (stepping() && !quitRequested())
        m_simulated->advanceTo(m_start + milliseconds(next));
    // With nothing taking part, time would race on through the tilt samples: the loop then rests a little
    // between steps rather than spin.
    return milliseconds(m_simulated->held() ? 0 : 1);
}

void LoopCore::setTilt(float x, float y, float z)
{
    m_tilt[0] = x;
    m_tilt[1] = y;
    m_tilt[2] = z;
}

void LoopCore::requestQuit(int status)
{
    m_status.store(status);
    m_quit.store(true, std::memory_order_release);
    m_queue.wake();
}

void LoopCore::finish()
{
    // Nothing moves simulated time any more.
    if (m_simulated)
        m_simulated->runFree();
    m_queue.end();
}

} // namespace host
