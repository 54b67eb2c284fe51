// Input on the core canvas: buffering during a tick and replay in order, the full buffer, key repeat on an
// injected clock, soft keys and the popup menu by key and by touch, scroll arrows and box, the keyboard
// toggle, and the delivery of commands.
#include "CoreCanvasTestSupport.h"
#include "Eventually.h"

namespace {

using namespace coretest;
using Strings = std::vector<std::string>;

constexpr int SOFT_LEFT = -6, SOFT_RIGHT = -7, KEY_UP = -1, KEY_DOWN = -2, KEY_FIRE = -5;

class CoreCanvasInput : public CoreCanvasFixture {
protected:
    void withCommands()
    {
        makeScreen();
        listener = jnew<RecordingListener>();
        screen->setCommandListener(JavaPtr<CommandListener>(listener));
        screen->addCommand(command("Ok", Command::SCREEN, 1));
        screen->addCommand(command("Help", Command::HELP, 2));
        screen->addCommand(command("Back", Command::BACK, 3));
        canvas->clearLog();
    }
    void tap(int key)
    {
        canvas->keyPressed(key);
        canvas->keyReleased(key);
    }
    void touch(int x, int y)
    {
        canvas->pointerPressed(x, y);
        canvas->pointerReleased(x, y);
    }
    // A paint registers the chrome's touch areas.
    void paint() { paintChrome(); }
    int w() { return Display::screenWidth.load(); }
    int h() { return Display::screenHeight.load(); }

    JavaPtr<RecordingListener> listener;
};

TEST_F(CoreCanvasInput, EventsDuringATickAreReplayedInOrderAfterIt)
{
    makeScreen();
    canvas->clearLog();
    Display::lcdUITickInProgress.store(1);
    canvas->pointerPressed(5, 6);
    canvas->keyPressed(50);
    canvas->pointerDragged(7, 8);
    canvas->keyReleased(50);
    EXPECT_TRUE(canvas->log().empty());
    EXPECT_EQ(canvas->m_numBufferedEvents, 4);
    Display::lcdUITickInProgress.store(0);
    // Once one event waits, later ones wait behind it even between ticks.
    canvas->pointerReleased(9, 9);
    EXPECT_TRUE(canvas->log().empty());
    canvas->replayBufferedEvents();
    EXPECT_EQ(
        canvas->log(), (Strings { "pressed 5,6", "keyPressed 50", "dragged 7,8", "keyReleased 50", "released 9,9" }));
    EXPECT_EQ(canvas->m_numBufferedEvents, 0);
    // Nothing waits and no tick runs: handled at once.
    canvas->pointerPressed(1, 1);
    EXPECT_EQ(canvas->log().back(), "pressed 1,1");
}

// The 21st event is not buffered: it is handled at once on the arriving thread, after the 20 waiting ones,
// which that thread replays first.
TEST_F(CoreCanvasInput, TheTwentyFirstEventIsHandledAtOnceAfterTheWaitingOnes)
{
    makeScreen();
    canvas->clearLog();
    Display::lcdUITickInProgress.store(1);
    for (int i = 0; i < 20; ++i)
        canvas->pointerDragged(i, 0);
    EXPECT_TRUE(canvas->log().empty());
    canvas->pointerDragged(20, 0);
    Strings log = canvas->log();
    ASSERT_EQ(log.size(), 21u);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(log[i], "dragged " + std::to_string(i) + ",0");
    EXPECT_EQ(canvas->m_numBufferedEvents, 0);
    canvas->replayBufferedEvents(); // the tick's replay finds nothing left
    Display::lcdUITickInProgress.store(0);
    EXPECT_EQ(canvas->log().size(), 21u);
}

TEST_F(CoreCanvasInput, KeyRepeatOnTheInjectedClock)
{
    makeScreen();
    canvas->clearLog();
    long long t0 = TestClock::now;
    canvas->keyPressed(50);
    auto tickAt = [&](long long t) {
        TestClock::now = t0 + t;
        canvas->tick(50);
    };
    tickAt(1000);
    EXPECT_EQ(canvas->log(), (Strings { "keyPressed 50" }));
    tickAt(1001);
    tickAt(1101); // exactly 100 ms later: not yet
    tickAt(1102);
    tickAt(1150);
    tickAt(900); // the clock going back never fires
    EXPECT_EQ(canvas->log(), (Strings { "keyPressed 50", "keyRepeated 50", "keyRepeated 50" }));
    canvas->keyReleased(50);
    tickAt(5000);
    EXPECT_EQ(canvas->log().back(), "keyReleased 50");
    EXPECT_FALSE(canvas->m_keyRepeating);
}

TEST_F(CoreCanvasInput, SoftKeysActOnReleaseAndTheMenuNavigates)
{
    withCommands();
    // Pressing a soft key only shows it pressed; other keys go to the subclass but still start the timer.
    canvas->keyPressed(SOFT_LEFT);
    EXPECT_TRUE(canvas->m_backSoftkeyPressed);
    EXPECT_TRUE(canvas->needsRepaint());
    EXPECT_TRUE(listener->fired.empty());
    canvas->keyReleased(SOFT_LEFT);
    EXPECT_EQ(listener->fired, (Strings { "Back" }));
    EXPECT_FALSE(canvas->m_backSoftkeyPressed);

    tap(SOFT_RIGHT);
    EXPECT_TRUE(canvas->m_popupMenuOpen);
    EXPECT_EQ(canvas->m_popupMenuHighlight, 0);
    tap(KEY_UP); // wraps to the last entry
    EXPECT_EQ(canvas->m_popupMenuHighlight, 1);
    tap(KEY_DOWN);
    EXPECT_EQ(canvas->m_popupMenuHighlight, 0);
    tap(KEY_DOWN);
    tap(KEY_FIRE);
    EXPECT_FALSE(canvas->m_popupMenuOpen);
    EXPECT_EQ(listener->fired, (Strings { "Back", "Help" }));

    tap(SOFT_RIGHT);
    tap(SOFT_LEFT); // closes without a command
    EXPECT_FALSE(canvas->m_popupMenuOpen);
    tap(SOFT_RIGHT);
    tap(SOFT_RIGHT); // Select
    EXPECT_EQ(listener->fired, (Strings { "Back", "Help", "Ok" }));
    // LEFT or RIGHT leave the open menu alone and go to the subclass.
    tap(SOFT_RIGHT);
    canvas->clearLog();
    tap(-3);
    EXPECT_EQ(canvas->log(), (Strings { "keyPressed -3", "keyReleased -3" }));
    EXPECT_TRUE(canvas->m_popupMenuOpen);
}

TEST_F(CoreCanvasInput, AHeldKeyDoesNothingOnReleaseAndOnlyTheHeldKeyCounts)
{
    withCommands();
    canvas->keyPressed(SOFT_LEFT);
    TestClock::now += 1001;
    canvas->tick(50);
    canvas->keyReleased(SOFT_LEFT);
    EXPECT_TRUE(listener->fired.empty());
    // A quick press right after a repeating one starts afresh.
    tap(SOFT_LEFT);
    EXPECT_EQ(listener->fired, (Strings { "Back" }));
    // Releasing a key other than the one last pressed changes nothing.
    canvas->keyPressed(SOFT_LEFT);
    canvas->keyReleased(SOFT_RIGHT);
    EXPECT_EQ(listener->fired.size(), 1u);
    EXPECT_TRUE(canvas->m_backSoftkeyPressed);
}

TEST_F(CoreCanvasInput, SoftKeysAndMenuEntriesByTouch)
{
    withCommands();
    paint();
    int bottom = h() - 2;
    touch(10, bottom);
    EXPECT_EQ(listener->fired, (Strings { "Back" }));

    // Sliding off the forward soft key un-highlights it; releasing outside does nothing.
    canvas->pointerPressed(w() - 10, bottom);
    EXPECT_TRUE(canvas->m_forwardSoftkeyPressed);
    canvas->pointerDragged(w() - 10, 100);
    EXPECT_FALSE(canvas->m_forwardSoftkeyPressed);
    canvas->pointerReleased(w() - 10, 100);
    EXPECT_FALSE(canvas->m_popupMenuOpen);

    touch(w() - 10, bottom);
    ASSERT_TRUE(canvas->m_popupMenuOpen);
    paint(); // registers the entries
    int eh = fontHeight() + 4;
    int entry1Y = h() - 4 - canvas->m_popupMenuHeight - fontHeight() + 5 + eh + 2;
    int entryX = w() - canvas->m_popupMenuWidth + 4;
    canvas->clearLog();
    // Elsewhere, an open menu swallows the touch.
    touch(5, 50);
    EXPECT_TRUE(canvas->log().empty());
    canvas->pointerPressed(entryX, entry1Y);
    EXPECT_EQ(canvas->m_popupMenuHighlight, 1);
    canvas->pointerReleased(5, 50); // released outside the entry: nothing
    EXPECT_TRUE(canvas->m_popupMenuOpen);
    touch(entryX, entry1Y);
    EXPECT_FALSE(canvas->m_popupMenuOpen);
    EXPECT_EQ(listener->fired, (Strings { "Back", "Help" }));
}

TEST_F(CoreCanvasInput, ScrollArrowsAndBox)
{
    makeScreen();
    canvas->setVerticalScrollbarVisible(true);
    canvas->setVerticalHeight(1000);
    paint();
    touch(w() - 5, h() - 5); // down arrow
    EXPECT_EQ(canvas->getVerticalScrollPos(), 10);
    touch(w() - 5, h() - 5);
    touch(w() - 5, 3); // up arrow
    EXPECT_EQ(canvas->getVerticalScrollPos(), 10);
    paint(); // the box's area follows the position
    int tl = h() - 22;
    EXPECT_EQ(canvas->m_scrollTrackLength, tl);
    int by = 11 + 10 * tl / 1000;
    canvas->pointerPressed(w() - 7, by + 2);
    EXPECT_TRUE(canvas->m_draggingScrollBox);
    canvas->pointerDragged(w() - 7, by + 32);
    EXPECT_EQ(canvas->getVerticalScrollPos(), 10 + 1000 * 30 / tl);
    canvas->pointerDragged(w() - 7, by + 5000);
    EXPECT_EQ(canvas->getVerticalScrollPos(), 1000 - h());
    canvas->pointerReleased(w() - 7, by + 5000);
    EXPECT_FALSE(canvas->m_draggingScrollBox);
}

// A visible height of 22 pixels leaves a track of no length: the box cannot be dragged (and nothing divides
// by zero).
TEST_F(CoreCanvasInput, ABoxOnATrackOfNoLengthDoesNotMove)
{
    setUpDisplay(100, 22);
    makeScreen();
    canvas->setVerticalScrollbarVisible(true);
    canvas->setVerticalHeight(200);
    paint();
    ASSERT_EQ(canvas->m_scrollTrackLength, 0);
    // The box is 0 pixels high at the track's top: y 11.
    canvas->pointerPressed(95, 11);
    ASSERT_TRUE(canvas->m_draggingScrollBox);
    canvas->pointerDragged(95, 15);
    EXPECT_EQ(canvas->getVerticalScrollPos(), 0);
}

TEST_F(CoreCanvasInput, KeyboardToggle)
{
    makeScreen();
    screen->addCommand(command("Ok", Command::OK, 1));
    paint();
    int bar = h() - softBar();
    int toggleX = w() / 2, toggleY = h() - softBar() / 2;
    canvas->pointerPressed(toggleX, toggleY);
    EXPECT_TRUE(canvas->m_keyboardTogglePressed);
    canvas->pointerDragged(toggleX, 10);
    EXPECT_FALSE(canvas->m_keyboardTogglePressed);
    canvas->pointerReleased(toggleX, 10); // released anywhere: it still toggles
    EXPECT_TRUE(OnScreenKeyboard::isShown());
    EXPECT_EQ(canvas->area()[3], bar - 115);
    paint();
    touch(toggleX, toggleY);
    EXPECT_FALSE(OnScreenKeyboard::isShown());
    EXPECT_EQ(canvas->area()[3], bar);

    // Not while a date or time editor has its areas up.
    paint();
    TouchScreenAreaManager::registerArea(
        0, 0, 1, 1, jstr("editor"), canvas->m_touchListener, TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY);
    touch(toggleX, toggleY);
    EXPECT_FALSE(OnScreenKeyboard::isShown());
}

// The form canvas's own stand-ins: a Form whose highlighted item has commands, and an IMPLICIT List.
class TestForm : public TestScreen {
public:
    TOLV_CLASS(TestForm, "javax.microedition.lcdui.Form", TestScreen)
};
class TestList : public TestScreen {
public:
    TOLV_CLASS(TestList, "javax.microedition.lcdui.List", TestScreen)
};
class TestItem : public java::lang::Object {
public:
    TOLV_CLASS(TestItem, "javax.microedition.lcdui.Item", java::lang::Object)
};

Strings delivered;

TEST_F(CoreCanvasInput, CommandsReachTheListTheListenerAndTheHighlightedItem)
{
    delivered.clear();
    static JavaPtr<TestItem> item;
    item = jnew<TestItem>();
    auto& hooks = coreCanvasScreenHooks();
    hooks.listSelectFocusedImplicit = [](List*) { delivered.push_back("list select"); };
    hooks.formHighlightedItem = [](Form*) { return castByTypeId<Item>(item, TestItem::TOLVclassTypeID); };
    hooks.itemCommandAction
        = [](Item*, JavaPtr<Command> c) { delivered.push_back("item listener " + text(c->getLabel())); };
    hooks.itemCommand = [](Item*, JavaPtr<Command> c) { delivered.push_back("item command " + text(c->getLabel())); };

    JavaPtr<TestForm> form = jnew<TestForm>();
    canvas = JavaPtr<TestFormCanvas>(new TestFormCanvas());
    canvas->TOLVinvokeconstructor(form.get());
    form->setCorrespondingCanvas(canvas.get());
    display->setCurrent(JavaPtr<Displayable>(form));
    listener = jnew<RecordingListener>();
    form->setCommandListener(JavaPtr<CommandListener>(listener));
    auto screenCmd = command("Screen", Command::SCREEN, 1);
    auto itemCmd = command("Item", Command::ITEM, 1);
    form->addCommand(screenCmd);
    auto items = new JArray<JavaPtr<Command>>(1);
    items->span()[0] = itemCmd;
    canvas->setFormItemCommands(items, nullptr);

    canvas->triggerCommand(screenCmd);
    canvas->triggerCommand(itemCmd);
    canvas->triggerCommand(nullptr);
    EXPECT_EQ(listener->fired, (Strings { "Screen" }));
    EXPECT_EQ(delivered, (Strings { "item command Screen", "item listener Item", "item command Item" }));

    // Any command triggered while a List is current first selects its focused element.
    delivered.clear();
    JavaPtr<TestList> list = jnew<TestList>();
    auto listCanvas = JavaPtr<TestFormCanvas>(new TestFormCanvas());
    listCanvas->TOLVinvokeconstructor(list.get());
    list->setCorrespondingCanvas(listCanvas.get());
    Display::tidyUp();
    display = Display::getDisplay(nullptr);
    display->setCurrent(JavaPtr<Displayable>(list));
    listCanvas->triggerCommand(screenCmd);
    EXPECT_EQ(delivered, (Strings { "list select" }));
    item = nullptr;
}

// The shell's main thread sends touches while the ticker thread ticks, repaints and replays: every event is
// handled once, in order, and never beside a paint on the other thread.
using ThreadsCoreCanvas = CoreCanvasInput;

TEST_F(ThreadsCoreCanvas, TouchesDuringTicks)
{
    displaytest::Surface master(240, 320);
    Display::masterGraphics.store(master.g);
    makeScreen();
    screen->addCommand(command("Ok", Command::OK, 1));
    canvas->clearLog();
    std::atomic<bool> stop { false };
    std::thread ticker([&] {
        while (!stop) {
            canvas->setNeedsRepaint();
            Display::tickLCDUI(50);
        }
    });
    const int n = 400;
    for (int i = 0; i < n; ++i)
        canvas->pointerDragged(i, 40);
    // Whatever still waits is replayed by the next ticks.
    testsupport::eventually([&] { return canvas->log().size() >= size_t(n); });
    stop = true;
    ticker.join();
    Strings log = canvas->log();
    ASSERT_EQ(log.size(), size_t(n));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(log[i], "dragged " + std::to_string(i) + ",40");
    EXPECT_FALSE(canvas->overlapped);
    Display::masterGraphics.store(nullptr);
}

} // namespace

namespace {

TEST(CoreCanvasExtendedChars, CodesAndCharacters)
{
    javax::microedition::lcdui::CanvasKeyCodes::init();
    using C = javax::microedition::lcdui::DisplayableCoreCanvas;
    EXPECT_EQ(C::getExtendedCharForCode(1999), 0);
    EXPECT_EQ(C::getExtendedCharForCode(2035), 0);
    EXPECT_EQ(C::getExtendedCharForCode(2000), '#');
    EXPECT_EQ(C::getExtendedCharForCode(2032), 0xA3);
    EXPECT_EQ(C::getExtendedCharForCode(2034), '@');
    EXPECT_EQ(C::getExtendedCodeForChar('\n'), 2002);
    EXPECT_EQ(C::getExtendedCodeForChar(0xA3), 2032);
    EXPECT_EQ(C::getExtendedCodeForChar('a'), -9999);
    EXPECT_EQ(C::getExtendedCodeForChar(0), -9999);
}

} // namespace
