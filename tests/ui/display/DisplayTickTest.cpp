/*
 * Tests the LCDUI tick: tickers attached to displayables, the shared ticker registry, ticking of
 * the current screen, repaint and input replay on a core canvas, and the flags that hold a tick
 * back. The fixture runs the spine setup first and then installs the screen hooks, and
 * registrySlots reads the ticker table under the same mutex Display guards it with. Each test
 * builds its objects through the fixture helpers, drives Display::tickLCDUI directly with a 50 ms
 * step and then reads Display's static counters.
 */
#include "DisplayScreenFakes.h"

namespace displaytest {
namespace {

    using Names = std::vector<std::string>;

    class DisplayTick : public DisplaySpine {
    protected:
        void SetUp() override
        {
            DisplaySpine::SetUp();
            installScreenHooks();
        }

        // Counts every slot, emptied ones included, so it measures the registry's size rather than
        // the live tickers that numActiveTickers counts.
        size_t registrySlots()
        {
            std::lock_guard lock(Display::displayMutex);
            return Display::tickers.size();
        }
    };

    TEST_F(DisplayTick, ATickerOnTheNewDisplayableMakesTheTickRunAndAdvanceIt)
    {
        auto ticker = newTicker();
        auto canvas = newCanvas();
        canvas->setTicker(asTicker(ticker));
        display->setCurrent(canvas);
        // A canvas that carries a ticker raises the tick flag as it becomes current, so the ticks
        // below run.
        EXPECT_EQ(Display::needToTickLCDUI.load(), 1);

        Display::tickLCDUI(50);
        Display::tickLCDUI(50);
        // Two 50 ms ticks: 50 + 50 = 100 ms on the ticker.
        EXPECT_EQ(ticker->totalMs.load(), 100);
        // The application's canvas is never painted by the tick.
        EXPECT_EQ(canvas->names(), Names { "show" });
    }

    TEST_F(DisplayTick, ATickerSetOnTheCurrentCanvasIsNotAdvanced)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        auto ticker = newTicker();
        // The ticker arrives after setCurrent, so the tick below is expected to leave its total at
        // 0.
        canvas->setTicker(asTicker(ticker));
        Display::tickLCDUI(50);
        EXPECT_EQ(ticker->totalMs.load(), 0);
    }

    TEST_F(DisplayTick, RegistryKeepsOneSlotPerTickerGrowsByOneAndDropsUnreferencedOnes)
    {
        auto a = newTicker();
        // Constructing a ticker registers it, as b and c show below by reaching 3 slots without an
        // add, so this explicit add must not take a second slot.
        LCDUI_DisplayAddTicker(asTicker(a));
        EXPECT_EQ(registrySlots(), 1u);
        EXPECT_EQ(Display::numActiveTickers.load(), 1);
        auto b = newTicker();
        auto c = newTicker();
        EXPECT_EQ(registrySlots(), 3u);
        EXPECT_EQ(Display::numActiveTickers.load(), 3);

        // Only a tick that runs drops a ticker nobody else holds; a pending change makes it run.
        b = nullptr;
        display->setCurrent(newScreenDrawnBy<FakeScreen>(newCanvas()));
        // Releasing the last reference and requesting a change do not remove the ticker; only the
        // tick does.
        EXPECT_EQ(Display::numActiveTickers.load(), 3);
        Display::tickLCDUI(50);
        EXPECT_EQ(Display::numActiveTickers.load(), 2);
        // The one tick advances each surviving ticker by its 50 ms.
        EXPECT_EQ(a->totalMs.load(), 50);
        EXPECT_EQ(c->totalMs.load(), 50);

        // The freed slot is reused before the registry grows.
        auto d = newTicker();
        // d takes the slot b left, so the registry stays at 3.
        EXPECT_EQ(registrySlots(), 3u);
        a = nullptr;
        c = nullptr;
        d = nullptr;
        Display::tickLCDUI(50);
        // With no references left, a single running tick drops all three tickers.
        EXPECT_EQ(Display::numActiveTickers.load(), 0);
    }

    TEST_F(DisplayTick, ACurrentScreenIsTickedEveryPass)
    {
        auto screen = newScreenDrawnBy<FakeScreen>(newCanvas());
        display->setCurrent(screen);
        EXPECT_EQ(Display::needToTickLCDUI.load(), 1);
        Display::tickLCDUI(50);
        Display::tickLCDUI(50);
        // Ticked on both passes: 2 x 50 = 100 ms.
        EXPECT_EQ(screen->tickedMs.load(), 100);
    }

    TEST_F(DisplayTick, CoreCanvasIsRepaintedWhenItAsksAndItsInputReplayedEveryTick)
    {
        auto core = newCoreCanvas();
        auto screen = newScreenDrawnBy<FakeScreen>(core);
        display->setCurrent(screen);
        // Cleared after setCurrent so only the tick's events are recorded.
        core->clear();

        Display::tickLCDUI(50);
        EXPECT_EQ(core->names(), Names { "replay" });
        core->clear();
        core->wantsRepaint.store(true);
        Display::tickLCDUI(50);
        // When repaint is asked for, it comes before the replay.
        EXPECT_EQ(core->names(), (Names { "core repaint", "replay" }));
    }

    TEST_F(DisplayTick, ActiveTickersMakeTheCoreCanvasRepaint)
    {
        // The ticker is never attached, but being registered and active is enough to make the tick
        // repaint the core canvas.
        auto ticker = newTicker();
        auto core = newCoreCanvas();
        display->setCurrent(newScreenDrawnBy<FakeScreen>(core));
        core->clear();
        Display::tickLCDUI(50);
        EXPECT_EQ(core->names(), (Names { "core repaint", "replay" }));
    }

    TEST_F(DisplayTick, NoTickWhileAFormHandlesAnEventOrAnotherTickRuns)
    {
        auto first = newCanvas();
        auto second = newCanvas();
        display->setCurrent(first);
        display->setCurrent(second);

        // With an event in progress the tick does nothing, so the pending change to second stays
        // waiting.
        Display::lcdUIEventInProgress.store(1);
        Display::tickLCDUI(50);
        EXPECT_EQ(display->getCurrent(), first);
        Display::lcdUIEventInProgress.store(0);

        Display::lcdUITickInProgress.store(1);
        Display::tickLCDUI(50);
        EXPECT_EQ(display->getCurrent(), first);
        Display::lcdUITickInProgress.store(0);

        // With both flags clear the pending change is carried out, and the tick leaves its own
        // in-progress flag back at 0.
        Display::tickLCDUI(50);
        EXPECT_EQ(display->getCurrent(), second);
        EXPECT_EQ(Display::lcdUITickInProgress.load(), 0);
    }

} // namespace
} // namespace displaytest
