#include "platform/ShellInput.h"
#include "PlatformGlobals.h"
#include "StubTicker.h"
#include "java/lang/RefCount.h"
#include "java/lang/ThreadStarts.h"
#include "platform/Orientation.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"
#include "xyz.h"
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

    // After the stop's deadline the main thread has this long to leave the loop before the program ends
    // without it.
    constexpr std::chrono::milliseconds leaveLoopWait { 500 };

    bool delivering() { return sendInputsPlease.load() != 0; }

    void endLoop()
    {
        if (host::EventLoop* loop = shellContext().loop)
            loop->requestQuit(0);
    }

} // namespace

ShellInput::~ShellInput()
{
    if (m_watchdog.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_loopLeft = true;
        }
        m_changed.notify_all();
        m_watchdog.join();
    }
}

void ShellInput::pointerPressed(int x, int y)
{
    if (!delivering())
        return;
    host::PanelPoint on = host::panelToFrame(shellContext().panel, x, y);
    m_touchOnPicture = on.inside;
    if (!on.inside)
        return;
    TouchPoint p = viewTouchToOutput(on.x, on.y);
    xyzMouseDown(p.x, p.y);
}

void ShellInput::pointerDragged(int x, int y)
{
    if (!delivering() || !m_touchOnPicture)
        return;
    host::PanelPoint on = host::panelToFrame(shellContext().panel, x, y);
    TouchPoint p = viewTouchToOutput(on.x, on.y);
    xyzMouseDragged(p.x, p.y);
}

void ShellInput::pointerReleased(int x, int y)
{
    if (!delivering() || !m_touchOnPicture)
        return;
    m_touchOnPicture = false;
    host::PanelPoint on = host::panelToFrame(shellContext().panel, x, y);
    TouchPoint p = viewTouchToOutput(on.x, on.y);
    xyzMouseUp(p.x, p.y);
}

void ShellInput::keyPressed(int code)
{
    if (delivering())
        xyzKeyPressed(code);
}

void ShellInput::keyReleased(int code)
{
    if (delivering())
        xyzKeyReleased(code);
}

void ShellInput::characterTyped(int ch)
{
    if (delivering())
        xyzCharacterTyped(ch);
}

void ShellInput::tilt(float x, float y, float z)
{
    if (delivering())
        callHook(shellHooks().devices.setTilt, x, y, z);
}

bool ShellInput::wantsTilt() const { return delivering(); }

void ShellInput::pause()
{
    sendInputsPlease.store(0);
    xyzPauseApp();
}

void ShellInput::resume()
{
    sendInputsPlease.store(1);
    xyzResumeApp();
}

void ShellInput::turnStarts() { java::lang::mergeQueuedCounts(); }

void ShellInput::terminate()
{
    sendInputsPlease.store(0);
    beginStop();
    // Watched from before the MIDlet is asked: its end may never return.
    {
        std::lock_guard lock(m_mutex);
        m_stopBegan = std::chrono::steady_clock::now();
        if (!m_tearDownDone && !m_watchdog.joinable())
            m_watchdog = java::lang::startThread("the tear-down watchdog thread", [this] { watch(); });
    }
    xyzDestroy();
    // The main thread keeps serving the loop meanwhile: the tear-down may post work to it.
    std::lock_guard lock(m_mutex);
    if (m_tearDownDone)
        endLoop();
}

void ShellInput::watch()
{
    std::unique_lock lock(m_mutex);
    const auto deadline = stopDeadline();
    m_changed.wait_until(lock, deadline, [this] { return m_tearDownDone || m_loopLeft; });
    if (m_loopLeft)
        return;
    if (!m_tearDownDone)
        endLoop();
    // Once the loop is to end, the main thread leaves it at once, unless it is still held in the MIDlet's end.
    const auto left = std::max(deadline, std::chrono::steady_clock::now()) + leaveLoopWait;
    if (m_changed.wait_until(lock, left, [this] { return m_loopLeft; }))
        return;
    // The main thread is held where nothing can free it, likely in the application's end waiting for a thread
    // blocked in the system: the stop ends the program all the same, as the README promises.
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_stopBegan);
    std::fprintf(stderr, "plimsett: the application had not ended %lld ms after the stop; ending without it\n",
        static_cast<long long>(waited.count()));
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

void ShellInput::tearDownDone()
{
    {
        std::lock_guard lock(m_mutex);
        m_tearDownDone = true;
    }
    m_changed.notify_all();
    endLoop();
}

} // namespace platform
