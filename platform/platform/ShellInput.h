#pragma once
#include "host/InputListener.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// The main loop's events carried into the shell's entry points: touches, keys and tilt while input delivery
// is on, and the lifecycle events.
class ShellInput final : public host::InputListener {
public:
    ~ShellInput() override;

    void pointerPressed(int x, int y) override;
    void pointerDragged(int x, int y) override;
    void pointerReleased(int x, int y) override;
    void keyPressed(int code) override;
    void keyReleased(int code) override;
    void characterTyped(int ch) override;
    void tilt(float x, float y, float z) override;
    // Only while input is delivered: a paused application takes no samples.
    bool wantsTilt() const override;
    void pause() override;
    void resume() override;
    // Asks the MIDlet to destroy itself, then lets the loop end once the tear-down is over, or at the stop's
    // deadline (StubTicker.h); a program whose main thread is still held in the application's end a little
    // after that is ended without it, with a line that says so.
    void terminate() override;
    // A merge point of the main thread's counts.
    void turnStarts() override;

    // Any thread: the ticker's tear-down is over; the loop ends with status 0.
    void tearDownDone();

private:
    // The watchdog thread of a stop.
    void watch();

    // A touch that went down on the device's screen beside the picture belongs to no one.
    bool m_touchOnPicture = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_tearDownDone = false;
    bool m_loopLeft = false;
    std::chrono::steady_clock::time_point m_stopBegan;
    std::thread m_watchdog;
};

} // namespace platform
