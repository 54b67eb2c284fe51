/*
 * Shared fixture for the display tests. resetDisplay clears the Display, Canvas, Displayable and
 * MIDlet statics and every hook table, and DisplaySpine runs it before and after each test.
 * Between resets, SetUp installs frame hooks that count presented and unseen frames in FrameLog,
 * sets the output size to 320 by 480, creates the display and stores a fresh master Graphics.
 * RecordingCanvas logs each notification, paint clip and pointer event with the calling thread, so
 * tests can check both what arrived and where it ran.
 */
#pragma once
// A display with nothing current, a master Graphics and recording hooks, reset around every test. The
// canvases record what reaches them, and on which thread.
#include "PlatformGlobals.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/game/GameCanvas.h"
#include "javax/microedition/midlet/MIDlet.h"
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace displaytest {

using namespace javax::microedition::lcdui;

// One recorded call: its description and the thread it ran on.
struct Event {
    std::string what;
    std::thread::id thread;
};

class RecordingCanvas : public game::GameCanvas {
public:
    explicit RecordingCanvas(std::string name = "canvas")
        : m_name(std::move(name))
    {
    }

    void showNotify() override { record("show"); }
    void hideNotify() override { record("hide"); }
    // Records the clip rectangle as x,y,width,height, so a test can see which area a paint
    // covered.
    void paint(JavaPtr<Graphics> g) override
    {
        record("paint " + std::to_string(g->getClipX()) + "," + std::to_string(g->getClipY()) + ","
            + std::to_string(g->getClipWidth()) + "," + std::to_string(g->getClipHeight()));
    }
    void pointerPressed(int x, int y) override { record("press " + std::to_string(x) + "," + std::to_string(y)); }
    void pointerDragged(int x, int y) override { record("drag " + std::to_string(x) + "," + std::to_string(y)); }
    void pointerReleased(int x, int y) override { record("release " + std::to_string(x) + "," + std::to_string(y)); }

    // Returns a copy taken under the lock, so a test can read while another thread is still
    // recording.
    std::vector<Event> events()
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        // events() is called once, so all the names come from a single snapshot.
        for (auto& e : events())
            out.push_back(e.what);
        return out;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

    // Public so that derived fakes can log their own entries, as the core canvas hooks do through
    // FakeCoreCanvas.
    void record(std::string what)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back({ std::move(what), std::this_thread::get_id() });
    }

private:
    std::string m_name;
    std::mutex m_mutex;
    std::vector<Event> m_events;
};

inline JavaPtr<RecordingCanvas> newCanvas(std::string name = "canvas")
{
    // The canvas is built with new and then TOLVinvokeconstructor(false), the same two steps
    // newCoreCanvas uses.
    JavaPtr<RecordingCanvas> c(new RecordingCanvas(std::move(name)));
    c->TOLVinvokeconstructor(false);
    return c;
}

// What the canvases handed to the screen: frames presented, and frames closed unseen.
struct FrameLog {
    static inline std::atomic<int> presented { 0 };
    static inline std::atomic<int> closedUnseen { 0 };
};

inline void resetDisplay()
{
    // Runs in both SetUp and TearDown, so no test sees state, counters or hooks left by another.
    Display::tidyUp();
    Display::Display_staticDestroy();
    Display::numActiveTickers.store(0);
    Display::lcdUIEventInProgress.store(0);
    Canvas::midRepaint.store(0);
    Canvas::midRepaintThreaded.store(0);
    Displayable::isInterrupted.store(0);
    javax::microedition::midlet::MIDlet::quitInvoked.store(0);
    // Clears hooks such as those installScreenHooks sets, so a test that never installs them runs
    // without them.
    lcduiScreenHooks() = {};
    coreCanvasHooks() = {};
    canvasFrameHooks() = {};
    FrameLog::presented.store(0);
    FrameLog::closedUnseen.store(0);
}

class DisplaySpine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so the frame hooks installed next are not wiped by it.
        resetDisplay();
        canvasFrameHooks().flushGraphics2DOver3D = [](Graphics*) { FrameLog::presented.fetch_add(1); };
        canvasFrameHooks().closeFrame2DOver3D = [](Graphics*) { FrameLog::closedUnseen.fetch_add(1); };
        outputWidth = 320;
        outputHeight = 480;
        display = Display::getDisplay(nullptr);
        master = jnew<Graphics>();
        // Tests compare each shown canvas's getGraphics() with this object.
        Display::masterGraphics.store(master);
    }

    void TearDown() override
    {
        display = nullptr;
        master = nullptr;
        resetDisplay();
    }

    // One LCDUI tick on a thread of its own, as the shell's ticker runs it.
    static std::thread::id tickOnOtherThread()
    {
        std::thread::id id;
        std::thread ticker([&id] {
            // The id is written inside the thread and read only after join, so the caller sees the
            // finished tick and its id without a race.
            id = std::this_thread::get_id();
            Display::tickLCDUI(50);
        });
        ticker.join();
        return id;
    }

    JavaPtr<Display> display;
    JavaPtr<Graphics> master;
};

} // namespace displaytest
