#include "loop/LoopCore.h"

#include <algorithm>

namespace host {

LoopCore::LoopCore(InputScript script, int64_t exitAfterMs)
    : m_script(std::move(script))
    , m_exitAfterMs(exitAfterMs)
{
    if (m_script.clockStartMs)
        m_clock = std::make_unique<FixedClock>(*m_script.clockStartMs);
    else
        m_clock = std::make_unique<SystemClock>();
    m_start = std::chrono::steady_clock::now();
}

void LoopCore::start()
{
    m_start = std::chrono::steady_clock::now();
    m_nextTiltMs = 0;
}

int64_t LoopCore::elapsedMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - m_start).count();
}

void LoopCore::terminateOnce(InputListener& listener)
{
    if (m_terminated)
        return;
    m_terminated = true;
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
    }
}

std::chrono::milliseconds LoopCore::service(InputListener& listener)
{
    listener.turnStarts();
    m_queue.runPending();
    int64_t now = elapsedMs();
    while (m_nextEvent < m_script.events.size() && m_script.events[m_nextEvent].atMs <= now && !quitRequested())
        deliver(m_script.events[m_nextEvent++], listener);
    if (now >= m_nextTiltMs && !quitRequested()) {
        listener.tilt(m_tilt[0], m_tilt[1], m_tilt[2]);
        // Keep the 20 ms grid; a late loop skips samples rather than bunching them.
        m_nextTiltMs += kTiltPeriodMs * ((now - m_nextTiltMs) / kTiltPeriodMs + 1);
    }
    if (m_exitAfterMs >= 0 && now >= m_exitAfterMs)
        terminateOnce(listener);

    int64_t next = m_nextTiltMs;
    if (m_nextEvent < m_script.events.size())
        next = std::min(next, m_script.events[m_nextEvent].atMs);
    if (m_exitAfterMs >= 0 && !m_terminated)
        next = std::min(next, m_exitAfterMs);
    return std::chrono::milliseconds(std::clamp<int64_t>(next - elapsedMs(), 0, kTiltPeriodMs));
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

void LoopCore::finish() { m_queue.end(); }

} // namespace host
