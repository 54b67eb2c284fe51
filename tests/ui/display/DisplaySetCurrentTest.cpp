/*
 * Checks how the display changes its current displayable. The first setCurrent shows the canvas at
 * once, on the caller's thread. Later requests wait until Display::tickLCDUI runs, and the last
 * one before a tick wins. Each test starts from the DisplaySpine fixture, so a master Graphics
 * exists and the canvases record show and hide with the thread they ran on. Alert tests call
 * installScreenHooks, which lets the display read and write the fakes' next and shownCount fields.
 * The file also covers isShown while interrupted, argument checks, capability queries and tidyUp.
 */
#include "DisplayScreenFakes.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/NullPointerException.h"

namespace displaytest {
namespace {

    using Names = std::vector<std::string>;

    class DisplaySetCurrent : public DisplaySpine { };

    TEST_F(DisplaySetCurrent, FirstChangeTakesEffectAtOnceOnTheCallersThread)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);

        EXPECT_EQ(display->getCurrent(), canvas);
        EXPECT_EQ(Display::myDisplayableCanvas.load(), canvas);
        EXPECT_EQ(canvas->getGraphics(), master);
        auto events = canvas->events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].what, "show");
        EXPECT_EQ(events[0].thread, std::this_thread::get_id());
        // setCurrentRequested stays 0 because the first change leaves nothing pending for a tick.
        EXPECT_EQ(Display::setCurrentRequested.load(), 0);
        EXPECT_TRUE(canvas->isShown());
    }

    TEST_F(DisplaySetCurrent, LaterChangeWaitsForTheTickWhichNotifiesOnItsOwnThread)
    {
        auto first = newCanvas();
        auto second = newCanvas();
        display->setCurrent(first);
        // Clearing the first canvas's show event leaves only what the second change causes.
        first->clear();

        display->setCurrent(second);
        // Until a tick runs, the request touches neither canvas: no notifications, and second has
        // no Graphics yet.
        EXPECT_EQ(display->getCurrent(), first);
        EXPECT_TRUE(first->events().empty());
        EXPECT_TRUE(second->events().empty());
        EXPECT_FALSE(second->isShown());
        EXPECT_EQ(second->getGraphics(), nullptr);

        // The tick runs on a thread of its own, so the checks below prove hide and show are
        // delivered on the ticking thread, not the caller's.
        std::thread::id ticker = tickOnOtherThread();
        EXPECT_EQ(display->getCurrent(), second);
        ASSERT_EQ(first->names(), Names { "hide" });
        ASSERT_EQ(second->names(), Names { "show" });
        EXPECT_EQ(first->events()[0].thread, ticker);
        EXPECT_EQ(second->events()[0].thread, ticker);
        EXPECT_EQ(second->getGraphics(), master);
        // A canvas keeps the master Graphics after it stops being current.
        EXPECT_EQ(first->getGraphics(), master);
        EXPECT_FALSE(first->isShown());
        EXPECT_TRUE(second->isShown());
    }

    TEST_F(DisplaySetCurrent, LastRequestBeforeATickWins)
    {
        auto first = newCanvas();
        auto second = newCanvas();
        auto third = newCanvas();
        display->setCurrent(first);
        display->setCurrent(second);
        display->setCurrent(third);
        // One tick applies only the last pending request: second is skipped entirely and gets
        // neither show nor hide.
        Display::tickLCDUI(50);

        EXPECT_EQ(display->getCurrent(), third);
        EXPECT_TRUE(second->events().empty());
        EXPECT_EQ(third->names(), Names { "show" });
        // The pending request is spent: another tick changes nothing.
        third->clear();
        Display::tickLCDUI(50);
        EXPECT_TRUE(third->events().empty());
    }

    TEST_F(DisplaySetCurrent, NullAndTheCurrentOneDoNothingButDoNotCancelAPendingChange)
    {
        auto first = newCanvas();
        auto second = newCanvas();
        display->setCurrent(first);
        // Neither null nor the canvas that is already current leaves a request pending.
        display->setCurrent(nullptr);
        display->setCurrent(first);
        EXPECT_EQ(Display::setCurrentRequested.load(), 0);

        display->setCurrent(second);
        // first is still current while second is pending, so this call is ignored rather than
        // cancelling second.
        display->setCurrent(first);
        Display::tickLCDUI(50);
        EXPECT_EQ(display->getCurrent(), second);
    }

    TEST_F(DisplaySetCurrent, TickWithTheApplicationsCanvasCurrentDoesNothing)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        canvas->clear();
        // With a plain canvas current, three ticks send it nothing and present no frame, and
        // needToTickLCDUI stays 0.
        for (int i = 0; i < 3; ++i)
            Display::tickLCDUI(50);
        EXPECT_TRUE(canvas->events().empty());
        EXPECT_EQ(FrameLog::presented.load(), 0);
        EXPECT_EQ(Display::needToTickLCDUI.load(), 0);
    }

    TEST_F(DisplaySetCurrent, IsShownIsFalseWhileInterrupted)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        // isShown reads the interrupted flag on each call, so it flips back as soon as the flag is
        // cleared.
        Displayable::isInterrupted.store(1);
        EXPECT_FALSE(canvas->isShown());
        Displayable::isInterrupted.store(0);
        EXPECT_TRUE(canvas->isShown());
    }

    TEST_F(DisplaySetCurrent, AlertReturnsToTheCanvasCurrentWhenItWasShown)
    {
        installScreenHooks();
        auto canvas = newCanvas();
        auto alertCanvas = newCanvas("alert");
        auto alert = newScreenDrawnBy<FakeAlert>(alertCanvas);
        display->setCurrent(canvas);

        // The alert's next is set to the current canvas at once, before the tick makes the alert
        // current.
        display->setCurrent(alert);
        EXPECT_EQ(alert->next, canvas);
        Display::tickLCDUI(50);
        EXPECT_EQ(display->getCurrent(), alert);
        // The display draws the alert through its corresponding canvas, so that canvas becomes
        // myDisplayableCanvas.
        EXPECT_EQ(Display::myDisplayableCanvas.load(), alertCanvas);
        EXPECT_EQ(alert->shownCount.load(), 1);
        EXPECT_TRUE(alert->isShown());
        // An alert is a Screen, so the display now needs its tick.
        EXPECT_EQ(Display::needToTickLCDUI.load(), 1);
    }

    TEST_F(DisplaySetCurrent, AlertArgumentsAreCheckedInOrder)
    {
        installScreenHooks();
        auto canvas = newCanvas();
        auto alert = newScreenDrawnBy<FakeAlert>(newCanvas("alert"));
        auto otherAlert = newScreenDrawnBy<FakeAlert>(newCanvas("other"));
        auto asAlert = [](const JavaPtr<FakeAlert>& a) { return castByTypeId<Alert>(a, ALERT_TYPE_ID); };

        // Nothing current: the alert would have nowhere to return to.
        EXPECT_THROW(display->setCurrent(alert), java::lang::NullPointerException);
        // The failed call leaves nothing current.
        EXPECT_EQ(display->getCurrent(), nullptr);
        // Each call below breaks one rule. alert->next stays null afterwards, so no failed call
        // changed the alert.
        EXPECT_THROW(display->setCurrent(nullptr, otherAlert), java::lang::IllegalArgumentException);
        EXPECT_THROW(display->setCurrent(asAlert(alert), otherAlert), java::lang::IllegalArgumentException);
        EXPECT_THROW(display->setCurrent(nullptr, canvas), java::lang::NullPointerException);
        EXPECT_THROW(display->setCurrent(asAlert(alert), nullptr), java::lang::NullPointerException);
        EXPECT_EQ(alert->next, nullptr);

        // With an alert and a displayable, the alert becomes current and its next is the
        // displayable given.
        display->setCurrent(asAlert(alert), canvas);
        EXPECT_EQ(alert->next, canvas);
        EXPECT_EQ(display->getCurrent(), alert);
        // Another alert would take the current alert as its next displayable.
        EXPECT_THROW(display->setCurrent(otherAlert), java::lang::IllegalArgumentException);
    }

    TEST_F(DisplaySetCurrent, SetCurrentItemNeedsAnItemInAForm)
    {
        // A null item raises NullPointerException.
        JavaPtr<Item> noItem;
        EXPECT_THROW(display->setCurrentItem(noItem), java::lang::NullPointerException);
        // An object standing for an item that no form holds.
        auto loose = jnew<FakeTicker>();
        // The FakeTicker is cast to Item only to pass an object that no form holds, which raises
        // IllegalStateException.
        EXPECT_THROW(display->setCurrentItem(castByTypeId<Item>(loose, FakeTicker::TOLVclassTypeID)),
            java::lang::IllegalStateException);
    }

    TEST_F(DisplaySetCurrent, CapabilityQueries)
    {
        const int colors[] = { 0xCCCCCC, 0x000000, 0x0000CC, 0xFFFFFF, 0x666666, 0x0000FF };
        // Indexes 0 to 5 return the table entries in order. 6 and -1 fall outside the table and
        // return 0.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(display->getColor(i), colors[i]) << i;
        EXPECT_EQ(display->getColor(6), 0);
        EXPECT_EQ(display->getColor(-1), 0);
        EXPECT_EQ(display->getBorderStyle(true), Graphics::SOLID);
        EXPECT_EQ(display->getBorderStyle(false), Graphics::DOTTED);
        EXPECT_EQ(display->getBestImageWidth(Display::LIST_ELEMENT), 12);
        EXPECT_EQ(display->getBestImageHeight(Display::CHOICE_GROUP_ELEMENT), 12);
        EXPECT_EQ(display->getBestImageWidth(Display::ALERT), 320);
        EXPECT_EQ(display->getBestImageHeight(Display::ALERT), 320);
        // 0 and 4 are rejected as element types and throw.
        EXPECT_THROW(display->getBestImageWidth(0), java::lang::IllegalArgumentException);
        EXPECT_THROW(display->getBestImageHeight(4), java::lang::IllegalArgumentException);
        EXPECT_TRUE(display->isColor());
        EXPECT_EQ(display->numColors(), 16777216);
        EXPECT_EQ(display->numAlphaLevels(), 256);
        // vibrate returns true even for 0 and -1, while flashBacklight returns false.
        EXPECT_TRUE(display->vibrate(0));
        EXPECT_TRUE(display->vibrate(-1));
        EXPECT_FALSE(display->flashBacklight(100));
    }

    TEST_F(DisplaySetCurrent, TidyUpForgetsEverythingAndANewDisplayStartsAfresh)
    {
        auto canvas = newCanvas();
        display->setCurrent(canvas);
        // A change is left pending when tidyUp runs, so the test can check that tidyUp clears it.
        display->setCurrent(newCanvas());
        Display::tidyUp();

        EXPECT_EQ(display->getCurrent(), nullptr);
        EXPECT_EQ(Display::setCurrentRequested.load(), 0);
        EXPECT_EQ(Display::masterGraphics.load(), nullptr);
        EXPECT_FALSE(canvas->isShown());
        // The last canvas is let go without a hideNotify.
        EXPECT_EQ(canvas->names(), Names { "show" });
        // After tidyUp, getDisplay builds a new Display, then returns that same object on later
        // calls.
        JavaPtr<Display> again = Display::getDisplay(nullptr);
        EXPECT_NE(again, display);
        EXPECT_EQ(Display::getDisplay(nullptr), again);
    }

} // namespace
} // namespace displaytest
