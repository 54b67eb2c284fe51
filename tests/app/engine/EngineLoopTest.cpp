// The loop's passes, run one at a time on the test thread against the fake clock.
#include "EngineTestSupport.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include <chrono>
#include <thread>

namespace enginetest {
namespace {

    // Each test gets a current TestCanvas in game state 1, and start is read after currentCanvas
    // has set both last-update times to the fake clock, so every time a test passes to passAt is
    // an offset from the last update.
    class EngineLoop : public EngineFixture {
    protected:
        void SetUp() override
        {
            EngineFixture::SetUp();
            canvas = currentCanvas();
            HookCanvas::game_state.store(1);
            start = fakeNow.load();
        }

        // One pass with the clock at start + ms; the updates it ran.
        int passAt(long long ms)
        {
            // The difference in the counter is the updates this one pass ran, whatever earlier
            // passes did.
            int before = canvas->updates.load();
            fakeNow.store(start + ms);
            canvas->runOnce();
            return canvas->updates.load() - before;
        }

        JavaPtr<TestCanvas> canvas;
        long long start = 0;
    };

    struct Lateness {
        long long late; // ms past the last update's due time
        int updates;
        long long lastFixed; // relative to the start
        long long nextDueIn; // ms from this pass to the next update
    };

    // The cases show that updates owed on the grid catch up two at a time. For example, 67 ms late
    // runs two, and the last fixed time lands on 66 with the next update due at 99, 32 ms later.
    // Once more than two are owed, the pass runs two and moves the last fixed time to the pass's
    // own time. 100 ms late leaves it at 100, not at 66, so the backlog is dropped rather than run
    // later.
    TEST_F(EngineLoop, UpdatesFollowTheFixedGridAtMostTwoPerPass)
    {
        const Lateness cases[] = {
            { 0, 0, 0, 33 },
            { 32, 0, 0, 1 },
            { 33, 1, 33, 33 },
            { 40, 1, 33, 26 },
            { 67, 2, 66, 32 },
            { 99, 2, 99, 33 },
            { 100, 2, 100, 33 },
            { 5000, 2, 5000, 33 },
        };
        for (const Lateness& c : cases) {
            SCOPED_TRACE(c.late);
            // Each case starts 1000 ms past the clock's current value, so the clock never goes
            // back between cases. Both last-update times are put at that start, so every case
            // begins with the same grid.
            start = fakeNow.load() + 1000;
            HookCanvas::last_fixed_update_time_ms = HookCanvas::last_variable_update_time_ms = start;
            EXPECT_EQ(passAt(c.late), c.updates);
            EXPECT_EQ(HookCanvas::last_fixed_update_time_ms - start, c.lastFixed);
            // One ms early runs nothing, and exactly on time runs one. This pins the next due time
            // to the millisecond.
            EXPECT_EQ(passAt(c.late + c.nextDueIn - 1), 0);
            EXPECT_EQ(passAt(c.late + c.nextDueIn), 1);
        }
    }

    TEST_F(EngineLoop, AClockThatRunsBackwardsWaitsUntilItPassesTheLastUpdateAgain)
    {
        // A pass with the clock 50 ms behind the last update runs nothing and leaves the grid
        // where it was. The next update is still due 33 ms after the old last update.
        EXPECT_EQ(passAt(-50), 0);
        EXPECT_EQ(passAt(32), 0);
        EXPECT_EQ(passAt(33), 1);
    }

    TEST_F(EngineLoop, NoUpdateBeforeTheFirstShowNotify)
    {
        // Paused and not shown: the loop neither updates nor draws, however much time goes by.
        HookCanvas::app_status.store(HookCanvas::APPSTATUSFLAG_PAUSED);
        Displayable::isInterrupted.store(1);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(passAt(i * 1000), 0);
        EXPECT_EQ(canvas->frames.load(), 0);

        // Shown again: the loop's own showNotify ends the pause, and the stall costs two updates at most.
        Displayable::isInterrupted.store(0);
        EXPECT_EQ(passAt(6000), 0);
        EXPECT_EQ(HookCanvas::app_status.load() & HookCanvas::APPSTATUSFLAG_PAUSED, 0);
        // About 180 updates are owed by now, but only two run. The grid restarts at the pass's
        // time.
        EXPECT_EQ(passAt(6001), 2);
        EXPECT_EQ(HookCanvas::last_fixed_update_time_ms, start + 6001);
    }

    TEST_F(EngineLoop, AFrameFollowsEachUpdateOutsideStateZeroAndNotThePassesBetween)
    {
        // Only a pass that ran an update has anything to draw.
        passAt(10);
        EXPECT_EQ(canvas->frames.load(), 0) << "no frame before the first update";

        HookCanvas::game_state.store(0);
        // In state 0 the update still runs, and its frame is held back.
        EXPECT_EQ(passAt(33), 1);
        EXPECT_EQ(canvas->frames.load(), 0) << "no frame in state 0";

        HookCanvas::game_state.store(1);
        EXPECT_EQ(passAt(34), 0);
        EXPECT_EQ(canvas->frames.load(), 1) << "the update's frame, drawn once the state allows it";
        EXPECT_EQ(passAt(35), 0);
        EXPECT_EQ(passAt(50), 0);
        EXPECT_EQ(canvas->frames.load(), 1) << "nothing new to show between updates";
        // The second frame needs the second update, due at 66.
        EXPECT_EQ(passAt(66), 1);
        EXPECT_EQ(canvas->frames.load(), 2);
        // The fixture's present hook counts each frame the display shows. Two frames drawn means
        // two presented.
        EXPECT_EQ(displaytest::FrameLog::presented.load(), 2);

        AppMidlet::app_terminating.store(true);
        passAt(100);
        EXPECT_EQ(canvas->frames.load(), 2) << "nothing drawn once the application is terminating";
    }

    // A frame that changed a picture is followed by another on the next pass, update or not, until one
    // changes nothing: what steps with each frame keeps its pace.
    TEST_F(EngineLoop, FramesThatChangeAPictureGoOnBetweenUpdates)
    {
        int changingFrames = 3;
        // Only the first three renders report a changed picture. The pass at 33 draws frame one,
        // and the passes at 34, 35 and 36 draw frames two to four. The fourth finds nothing
        // changed, so the passes at 37 to 39 draw nothing.
        canvas->onRender = [&] {
            if (changingFrames > 0) {
                --changingFrames;
                javax::microedition::lcdui::notePictureChanged();
            }
        };
        EXPECT_EQ(passAt(33), 1);
        for (int ms = 34; ms < 40; ++ms)
            passAt(ms);
        EXPECT_EQ(canvas->frames.load(), 4) << "three changing frames and the one that found nothing new";
    }

    TEST_F(EngineLoop, APassWithNothingToDrawSleepsUntilTheNextUpdateIsDue)
    {
        EXPECT_EQ(passAt(33), 1);
        EXPECT_EQ(canvas->frames.load(), 1);
        // After a pass that drew a frame, the rest is the fixed per-render sleep.
        EXPECT_EQ(canvas->lastRestMs.load(), HookCanvas::PARAM_VZ_CORE_SLEEP_PER_RENDER) << "paced by the frame";
        passAt(40);
        // At 40 ms the next update is due at 66, so the pass rests 26 ms. At 65 it rests 1.
        EXPECT_EQ(canvas->lastRestMs.load(), 26);
        passAt(65);
        EXPECT_EQ(canvas->lastRestMs.load(), 1);
        passAt(66);
        EXPECT_EQ(canvas->frames.load(), 2);
    }

    TEST_F(EngineLoop, EachPassMeasuresTheScreen)
    {
        // The first pass picks up the 320 by 480 screen that the fixture set up. A pass after the
        // display size changes takes the new size.
        passAt(1);
        EXPECT_EQ(HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.load(), 320);
        EXPECT_EQ(HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.load(), 480);
        Display::screenWidth.store(640);
        Display::screenHeight.store(960);
        passAt(2);
        EXPECT_EQ(HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.load(), 640);
        EXPECT_EQ(HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.load(), 960);
    }

    TEST_F(EngineLoop, ARunOutVibrationIsStopped)
    {
        // Vibration ends at start + 50. The pass at 50 has not passed that time, and the one at 51
        // has, so it calls vibrate(0), which the TestCanvas counts.
        HookCanvas::vibration_end_time.store(start + 50);
        passAt(50);
        EXPECT_EQ(canvas->vibrationsStopped.load(), 0);
        passAt(51);
        EXPECT_EQ(canvas->vibrationsStopped.load(), 1);
    }

    // EnginePause uses the bare fixture, so each test makes its own canvas and picks its game
    // state.
    class EnginePause : public EngineFixture { };

    TEST_F(EnginePause, HidingTwiceStopsTheSoundsOnceAndShowingReloadsThemAndReleasesKeys)
    {
        auto canvas = currentCanvas();
        HookCanvas::game_state.store(1);
        canvas->hideNotify();
        canvas->hideNotify();
        EXPECT_EQ(HookCanvas::app_status.load(),
            HookCanvas::APPSTATUSFLAG_PAUSED | HookCanvas::APPSTATUSFLAG_INTERRUPTED_BY_UNKNOWN);
        // The second hideNotify finds the canvas already paused and repeats nothing. Sounds are
        // stopped and unloaded once each.
        EXPECT_EQ(canvas->soundsStopped.load(), 1);
        EXPECT_EQ(canvas->soundsUnloaded.load(), 1);

        HookCanvas::internal_keys_repeated.store(HookCanvas::KEYFLAG_FIRE);
        HookCanvas::internal_pointer_repeated.store(true);
        canvas->showNotify();
        EXPECT_EQ(canvas->soundsLoaded.load(), 1);
        // The show clears only the pause. The interruption flag stays set, and held keys and the
        // held finger are let go.
        EXPECT_EQ(HookCanvas::app_status.load(), HookCanvas::APPSTATUSFLAG_INTERRUPTED_BY_UNKNOWN);
        EXPECT_EQ(HookCanvas::internal_keys_repeated.load(), 0);
        EXPECT_FALSE(HookCanvas::internal_pointer_repeated.load());

        // Without a pause before it, a show loads nothing but still releases the keys.
        HookCanvas::internal_keys_repeated.store(HookCanvas::KEYFLAG_UP);
        canvas->showNotify();
        EXPECT_EQ(canvas->soundsLoaded.load(), 1);
        EXPECT_EQ(HookCanvas::internal_keys_repeated.load(), 0);
    }

    TEST_F(EnginePause, StartUpCarriesOnThroughAnInterruption)
    {
        // The game state is still 0 from the reset, so a hide during start-up sets no flag and
        // stops no sound.
        auto canvas = currentCanvas();
        canvas->hideNotify();
        EXPECT_EQ(HookCanvas::app_status.load(), 0);
        EXPECT_EQ(canvas->soundsStopped.load(), 0);
    }

    TEST_F(EnginePause, TheLoopPausesACanvasThatIsNoLongerShown)
    {
        auto canvas = currentCanvas();
        HookCanvas::game_state.store(1);
        Displayable::isInterrupted.store(1);
        fakeNow.store(fakeNow.load() + 100);
        canvas->runOnce();
        // One pass that finds the display interrupted pauses the canvas and unloads its sounds,
        // without running the update that was due.
        EXPECT_NE(HookCanvas::app_status.load() & HookCanvas::APPSTATUSFLAG_PAUSED, 0);
        EXPECT_EQ(canvas->updates.load(), 0);
        EXPECT_EQ(canvas->soundsUnloaded.load(), 1);
        // Paused, the loop looks again only now and then instead of spinning.
        fakeNow.store(fakeNow.load() + 100);
        canvas->runOnce();
        // lastRestMs records both sleep and restWhileHidden, so this holds whichever rest the
        // paused loop used.
        EXPECT_GE(canvas->lastRestMs.load(), 20);
        EXPECT_EQ(canvas->frames.load(), 0);
    }

    // A hidden loop sleeps until it is shown again or stopped, however long its limit; either ends the rest.
    TEST_F(EnginePause, AHiddenLoopRestsUntilShowNotifyOrStop)
    {
        auto canvas = currentCanvas();
        HookCanvas::game_state.store(1);
        const std::pair<const char*, std::function<void()>> wakers[] = {
            { "showNotify", [&] { canvas->showNotify(); } },
            { "stopMainThread", [&] { canvas->stopMainThread(); } },
        };
        for (const auto& [name, wake] : wakers) {
            SCOPED_TRACE(name);
            // A wake-up left by an earlier wake or iteration would end the long rest at once. A 1
            // ms rest takes it first.
            canvas->restWhileHidden(1); // takes any wake-up left over from before
            std::atomic<bool> woken { false };
            std::thread rest([&] {
                canvas->restWhileHidden(600000);
                woken.store(true);
            });
            // After 50 ms the 600000 ms rest must still be going, so only the wake call can end
            // it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(woken.load());
            wake();
            rest.join();
            EXPECT_TRUE(woken.load());
        }
    }

} // namespace
} // namespace enginetest
