#pragma once
// A canvas on a display with nothing else current, a clock the test moves, and the engine's statics back at
// their load-time values around every test. The canvas stands in for the quiz half: it counts what the loop
// calls and keeps what each update saw.
#include "../../ui/display/DisplaySpineFixture.h"
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "java/lang/LockObject.h"
#include "java/lang/System.h"
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace enginetest {

using javax::microedition::lcdui::Display;
using javax::microedition::lcdui::Displayable;
using javax::microedition::lcdui::Graphics;

inline std::atomic<long long> fakeNow { 0 };
inline long long fakeClock() { return fakeNow.load(); }

// What one fixed update saw of the latched input.
struct Seen {
    bool pointerPressed;
    bool pointerRepeated;
    int keysPressed;
    int keysRepeated;
    bool operator==(const Seen&) const = default;
};

class TestCanvas : public HookCanvas {
public:
    std::atomic<int> updates { 0 };
    std::atomic<int> frames { 0 };
    std::atomic<int> passes { 0 };
    std::atomic<int> loads { 0 };
    std::atomic<int> soundsLoaded { 0 };
    std::atomic<int> soundsUnloaded { 0 };
    std::atomic<int> soundsStopped { 0 };
    std::atomic<int> vibrationsStopped { 0 };
    // Run inside the update or the load, on the thread that runs it.
    std::function<void()> onUpdate;
    std::function<void()> onLoad;
    // Run inside each frame's render.
    std::function<void()> onRender;
    // What the last pass asked to sleep, in ms.
    std::atomic<int> lastRestMs { -1 };

    void fixedRateUpdate() override
    {
        JavaPtr<java::lang::LockObject, true> sync = startSync();
        {
            std::lock_guard lock(m_mutex);
            m_seen.push_back(
                { pointer_pressed.load(), pointer_repeated.load(), keys_pressed.load(), keys_repeated.load() });
        }
        updates.fetch_add(1);
        if (onUpdate)
            onUpdate();
    }
    void render(JavaPtr<Graphics>) override
    {
        frames.fetch_add(1);
        if (onRender)
            onRender();
    }
    void startLoading() override
    {
        loads.fetch_add(1);
        if (onLoad)
            onLoad();
    }
    void sleep(int ms) override
    {
        passes.fetch_add(1);
        lastRestMs.store(ms);
        HookCanvas::sleep(ms);
    }
    void restWhileHidden(int limitMs) override
    {
        passes.fetch_add(1);
        lastRestMs.store(limitMs);
        HookCanvas::restWhileHidden(limitMs);
    }
    void loadSounds() override { soundsLoaded.fetch_add(1); }
    void unloadSounds() override { soundsUnloaded.fetch_add(1); }
    void stopAllSounds() override { soundsStopped.fetch_add(1); }
    bool vibrate(int ms) override
    {
        if (ms == 0)
            vibrationsStopped.fetch_add(1);
        return true;
    }

    std::vector<Seen> seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

inline void resetEngineStatics()
{
    HookCanvas::HookCanvas_globalStaticDestroy();
    AppMidlet::AppMidlet_globalStaticDestroy();
    AppMidlet::app_terminating.store(false);
    HookCanvas::game_state.store(0);
    HookCanvas::previous_game_state.store(0);
    HookCanvas::app_status.store(HookCanvas::APPSTATUSFLAG_PAUSED);
    HookCanvas::last_fixed_update_time_ms = 0;
    HookCanvas::last_variable_update_time_ms = 0;
    HookCanvas::render_after_update = false;
    HookCanvas::redraw_pending = false;
    HookCanvas::loading_progress.store(0);
    for (auto* keys : { &HookCanvas::keys_pressed, &HookCanvas::keys_repeated, &HookCanvas::internal_keys_pressed,
             &HookCanvas::internal_keys_repeated })
        keys->store(0);
    for (auto* pointer : { &HookCanvas::pointer_pressed, &HookCanvas::pointer_repeated,
             &HookCanvas::internal_pointer_pressed, &HookCanvas::internal_pointer_repeated })
        pointer->store(false);
    for (auto* regions : { &HookCanvas::regions_pressed, &HookCanvas::regions_repeated,
             &HookCanvas::internal_regions_pressed, &HookCanvas::internal_regions_repeated })
        regions->store(0);
    HookCanvas::pointer_xy.store({ 0, 0 });
    HookCanvas::internal_pointer_released = false;
    HookCanvas::internal_touch_held_back = false;
    HookCanvas::internal_touch_down_y = HookCanvas::internal_touch_reach = HookCanvas::internal_release_reach = 0;
    HookCanvas::pointer_reach.store(0);
    HookCanvas::internal_keypress_buffer.store(0);
    HookCanvas::cheats_triggered.store(0);
    HookCanvas::random_seed.store(0);
    HookCanvas::random_seed_high = 0;
    HookCanvas::random_seed_low = 0;
    HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(0);
    HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(0);
    HookCanvas::DEVICE_FAMILY.store(HookCanvas::DEVICE_IPOD_TOUCH);
    HookCanvas::vibration_end_time.store(0);
    HookCanvas::m_clock = &fakeClock;
    fakeNow.store(1'000'000);
}

// The finger's part in one update, through the event side and the latch as the loop sees it: down at (x, y),
// pressed there or moved there, or lifted at (x, y); a negative y keeps the finger where it is.
inline void touchAndLatch(HookCanvas& canvas, bool down, int x = -1, int y = -1)
{
    const bool given = y >= 0;
    if (!given) {
        const HookCanvas::PointerPosition p = HookCanvas::pointer_xy.load();
        x = p.x;
        y = p.y;
    }
    const bool wasDown = HookCanvas::internal_pointer_repeated.load();
    if (down && !wasDown)
        canvas.pointerPressed(x, y);
    else if (down)
        canvas.pointerDragged(x, y);
    else if (wasDown || given)
        canvas.pointerReleased(x, y);
    canvas.latchInputs();
}

// The display, the master Graphics and the engine statics, fresh for every test and cleared after it.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        displaytest::resetDisplay();
        javax::microedition::lcdui::canvasFrameHooks().flushGraphics2DOver3D
            = [](Graphics*) { displaytest::FrameLog::presented.fetch_add(1); };
        outputWidth = 320;
        outputHeight = 480;
        display = Display::getDisplay(nullptr);
        master = jnew<Graphics>();
        Display::masterGraphics.store(master);
        resetEngineStatics();
    }

    void TearDown() override
    {
        resetEngineStatics();
        HookCanvas::m_clock = &java::lang::System::currentTimeMillis;
        display = nullptr;
        master = nullptr;
        displaytest::resetDisplay();
    }

    // A test canvas made current; its pause ended and its clocks at the fake clock's time.
    JavaPtr<TestCanvas> currentCanvas()
    {
        JavaPtr<TestCanvas> canvas = jnew<TestCanvas>();
        display->setCurrent(canvas);
        HookCanvas::app_status.store(0);
        HookCanvas::last_fixed_update_time_ms = HookCanvas::last_variable_update_time_ms = fakeNow.load();
        return canvas;
    }

    JavaPtr<Display> display;
    JavaPtr<Graphics> master;
};

} // namespace enginetest
