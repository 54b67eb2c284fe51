// Choice groups, gauges, a list and an alert used from the application's thread while input arrives on
// another and the LCDUI tick lays out, ticks, times out and paints on a third (run under ThreadSanitizer by
// make tsan).
#include "ChoiceTestSupport.h"
#include "GraphicsTestSupport.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include <atomic>
#include <thread>

namespace {

using namespace screenstest;

// Paints into a 240×320 software surface in place of the frame hooks, and clears the form, list
// and alert when the fixture is released.
class ThreadsChoices : public ChoicesFixture {
protected:
    void SetUp() override
    {
        ChoicesFixture::SetUp();
        // A skipped setup returns before the frame hooks are saved or replaced.
        if (IsSkipped())
            return;
        // Frames are painted in software and go nowhere.
        savedFrames = canvasFrameHooks();
        canvasFrameHooks() = {};
        surface = std::make_unique<displaytest::Surface>(240, 320);
        Display::masterGraphics.store(surface->g);
    }
    void TearDown() override
    {
        // Clears the master graphics so that no later tick draws through this fixture's surface.
        Display::masterGraphics.store(nullptr);
        // The hooks are restored only when the surface was made, so a skipped test never writes
        // back an empty saved copy.
        if (surface)
            canvasFrameHooks() = savedFrames;
        ChoicesFixture::TearDown();
    }
    void released() override
    {
        form = nullptr;
        list = nullptr;
        alert = nullptr;
    }
    // Ticks every 50 ms of an injected clock until stopped.
    void runTicker(std::atomic<bool>& stop)
    {
        // Advances the injected clock by 50 ms before each tick so that timed state moves on, and
        // yields to give the other two threads turns.
        while (!stop.load()) {
            TestClock::now += 50;
            Display::tickLCDUI(50);
            std::this_thread::yield();
        }
    }

    CanvasFrameHooks savedFrames;
    std::unique_ptr<displaytest::Surface> surface;
    JavaPtr<Form> form;
    JavaPtr<List> list;
    JavaPtr<Alert> alert;
};

TEST_F(ThreadsChoices, GroupsAndGaugesChangeWhileTheFormIsUsed)
{
    form = jnew<Form>(jstr("Race"));
    JavaPtr<ChoiceGroup> group
        = jnew<ChoiceGroup>(jstr("Pick"), Choice::EXCLUSIVE, strings({ "a", "b", "c" }), nullptr);
    JavaPtr<Gauge> slider = jnew<Gauge>(jstr("Level"), true, 20, 5);
    JavaPtr<Gauge> busy = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING);
    form->append(group);
    form->append(slider);
    form->append(busy);
    JavaPtr<StateRecorder> recorder = jnew<StateRecorder>();
    form->setItemStateListener(recorder);
    show(form);
    FormCanvas* canvas = canvasOf(form);

    std::atomic<bool> stop { false };
    std::thread ticker([&] { runTicker(stop); });
    std::thread application([&] {
        // The group grows by one item each pass and loses one once it holds more than 6, so its
        // size stays bounded. The selected index is always taken modulo the current size, and the
        // slider's value runs over 0 to 20 while its maximum is reset now and then to between 10
        // and 39.
        for (int i = 0; i < 300; ++i) {
            group->append(jstr("more"), nullptr);
            group->setSelectedIndex(i % group->size(), true);
            if (group->size() > 6)
                group->deleteJ(i % group->size());
            slider->setValue(i % 21);
            if (i % 40 == 0)
                slider->setMaxValue(10 + i % 30);
            busy->setValue(i % 2 ? Gauge::CONTINUOUS_RUNNING : Gauge::INCREMENTAL_UPDATING);
        }
    });
    // Input arrives on the test's own thread: five keys in turn, plus taps at x 40 and y from 50
    // to 199.
    const int keys[] = { CanvasKeyCodes::KEY_DOWN, CanvasKeyCodes::KEY_FIRE, CanvasKeyCodes::KEY_RIGHT,
        CanvasKeyCodes::KEY_UP, CanvasKeyCodes::KEY_LEFT };
    for (int i = 0; i < 300; ++i) {
        canvas->keyPressed(keys[i % 5]);
        canvas->keyReleased(keys[i % 5]);
        canvas->pointerPressed(40, 50 + i % 150);
        canvas->pointerReleased(40, 50 + i % 150);
    }
    // The application thread is joined before the ticker is stopped, so ticks keep racing the
    // changes to the end.
    application.join();
    stop.store(true);
    ticker.join();

    // One last tick, with no other thread running, lets any pending layout finish before
    // needsRelayout is checked.
    Display::tickLCDUI(50);
    EXPECT_EQ(group->getSelectedIndex() >= 0, true);
    EXPECT_TRUE(group->isSelected(group->getSelectedIndex()));
    // An EXCLUSIVE group must end with exactly one selected flag; the call returns the number of
    // flags set.
    int set = group->getSelectedFlags(new JArray<bool>(group->size()));
    EXPECT_EQ(set, 1);
    EXPECT_LE(slider->getValue(), slider->getMaxValue());
    EXPECT_FALSE(form->needsRelayout());
}

TEST_F(ThreadsChoices, AListAndAnAlertTakeTurnsOnScreen)
{
    list = jnew<List>(jstr("Menu"), Choice::IMPLICIT, strings({ "one", "two", "three" }), nullptr);
    JavaPtr<CommandRecorder> listener = jnew<CommandRecorder>();
    list->setCommandListener(listener);
    display->setCurrent(JavaPtr<Displayable>(list));
    FormCanvas* listCanvas = list->m_form->formCanvas();
    alert = jnew<Alert>(jstr("Note"), jstr("shown for a while"), nullptr, AlertType::INFO);
    // 200 ms is four 50 ms ticks.
    alert->setTimeout(200);

    std::atomic<bool> stop { false };
    std::thread ticker([&] { runTicker(stop); });
    std::thread application([&] {
        for (int i = 0; i < 100; ++i) {
            // Every tenth pass shows the alert, with the list named as the displayable to return
            // to.
            if (i % 10 == 0)
                display->setCurrent(alert, JavaPtr<Displayable>(list));
            alert->setString(i % 2 ? jstr("odd") : jstr("even"));
            list->set(i % 3, jstr("renamed"), nullptr);
            list->setSelectedIndex(i % 3, true);
        }
    });
    for (int i = 0; i < 200; ++i) {
        listCanvas->keyPressed(CanvasKeyCodes::KEY_DOWN);
        listCanvas->keyReleased(CanvasKeyCodes::KEY_DOWN);
        listCanvas->keyPressed(CanvasKeyCodes::KEY_FIRE);
        listCanvas->keyReleased(CanvasKeyCodes::KEY_FIRE);
    }
    application.join();
    stop.store(true);
    ticker.join();
    // Long enough for the last alert to be shown, time out and hand the screen back.
    for (int i = 0; i < 10; ++i) {
        TestClock::now += 50;
        Display::tickLCDUI(50);
    }
    EXPECT_EQ(Display::myDisplayable.load().get(), static_cast<Displayable*>(list.get()));
    EXPECT_GE(list->getSelectedIndex(), 0);
}

} // namespace
