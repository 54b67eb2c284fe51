/*
 * Gives the screen tests a common fixture and helpers. ScreensFixture::SetUp clears the static
 * Display, Form and touch-area state before it asks for the display, then sizes the screen, loads
 * the font (the test is skipped if that fails), points the canvas clock at TestClock and registers
 * the shell hooks. TearDown undoes this in order: it drops the display, calls released() so a
 * derived fixture lets go of its screens, and tidies the forms before it checks the pinned list.
 * Tests move time only by storing TestClock::now, and read ProbeItem's log to see which events
 * reached an item.
 */
#pragma once
// A display of 240 x 320 with the bundle's bitmap font, the screens' hooks registered and an injected clock;
// forms made in a test are released and the pinned list checked empty when it ends. Items of a recording kind
// stand in for the application's and the later item kinds.
#include "GraphicsTestSupport.h"
#include "PlatformGlobals.h"
#include "ScreensShellHooks.h"
#include "java/io/FilePaths.h"
#include "java/lang/System.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/StringItem.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace screenstest {

using namespace javax::microedition::lcdui;
using java::lang::String;

// A null String becomes "(null)", so a comparison shows a readable value and no null pointer is
// dereferenced.
inline std::string text(const JavaPtr<String>& s) { return s ? s->val() : "(null)"; }

// A static atomic millisecond counter. SetUp resets it to 100000 and installs read as the canvas
// clock, so time moves only when a test stores a new value.
struct TestClock {
    static inline std::atomic<long long> now { 100000 };
    static long long read() { return now.load(); }
};

// An item of fixed content size that records what reaches it; traverse answers as told.
class ProbeItem : public Item {
public:
    TOLV_CLASS(ProbeItem, "screenstest.ProbeItem", Item)
    int minW = 0, minH = 0, prefW = 0, prefH = 0;
    bool ownRow = false;
    // Logged first and then returned by traverse, so a test chooses whether the item keeps the
    // traversal.
    bool keepsTraversal = false;
    // One entry per event, in arrival order, such as "pressed 10,20" or "command Back".
    std::vector<std::string> log;

    static JavaPtr<ProbeItem> make(int w, int h, int layout = LAYOUT_DEFAULT, const char* label = nullptr)
    {
        JavaPtr<ProbeItem> p = jnew<ProbeItem>();
        p->prefW = p->minW = w;
        p->prefH = p->minH = h;
        p->setLayout(layout);
        // A null label leaves the item without a label.
        if (label)
            p->setLabel(jstr(label));
        return p;
    }

    int getMinContentWidth() override { return minW; }
    int getMinContentHeight() override { return minH; }
    int getPrefContentWidth(int) override { return prefW; }
    int getPrefContentHeight(int) override { return prefH; }
    bool requiresOwnRow() override { return ownRow; }
    void keyPressed(int k) override { log.push_back("keyPressed " + std::to_string(k)); }
    void keyReleased(int k) override { log.push_back("keyReleased " + std::to_string(k)); }
    void pointerPressed(int x, int y) override { log.push_back("pressed " + xy(x, y)); }
    void pointerReleased(int x, int y) override { log.push_back("released " + xy(x, y)); }
    void traverseOut() override { log.push_back("traverseOut"); }
    bool traverse(int dir, int, int, JavaPtr<JArray<int>>) override
    {
        log.push_back("traverse " + std::to_string(dir));
        return keepsTraversal;
    }
    void command(JavaPtr<Command> c) override { log.push_back("command " + text(c->getLabel())); }
    // Only the area name, the event type and the first x and y are logged. The remaining arguments
    // are ignored.
    void touchscreenAreaEvent(JavaPtr<String> name, int type, int x, int y, int, int, bool) override
    {
        log.push_back("area " + text(name) + " " + std::to_string(type) + " " + xy(x, y));
    }
    // Counts only entries that match exactly, so "traverse 1" does not count "traverse 10".
    int count(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& e : log)
            n += e == entry;
        return n;
    }

private:
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

inline JavaPtr<StringItem> textItem(const char* body, const char* label = nullptr, int layout = Item::LAYOUT_DEFAULT)
{
    // A null label is passed to the StringItem as null, and the body is always a Java string.
    JavaPtr<StringItem> s = jnew<StringItem>(label ? jstr(label) : nullptr, jstr(body));
    s->setLayout(layout);
    return s;
}

// Decided at compile time: true only when PLIMSETT_BUNDLE_DIR is defined.
inline bool bundleFontAvailable()
{
#ifdef PLIMSETT_BUNDLE_DIR
    return true;
#else
    return false;
#endif
}

// Points the app path at the bundle directory only while BitmapFontSystem::init runs, then resets
// it. The result is init's success, and false when there is no bundle directory.
inline bool loadBundleFont()
{
#ifdef PLIMSETT_BUNDLE_DIR
    setAppPathIs(PLIMSETT_BUNDLE_DIR);
    bool ok = BitmapFontSystem::init();
    setAppPathIs("");
    return ok;
#else
    return false;
#endif
}

// Destroys the font system's static data and also clears its initialised flag and first font
// height, so no font state is left for the next test.
inline void dropFont()
{
    BitmapFontSystem::BitmapFontSystem_staticDestroy();
    BitmapFontSystem::m_initialised = false;
    BitmapFontSystem::m_fontHeight[0] = 0;
}

class ScreensFixture : public ::testing::Test {
protected:
    // The static tidy-ups run before getDisplay, so the display that is returned starts from
    // cleared state. The font is loaded last among the screen settings. If it cannot be loaded,
    // GTEST_SKIP skips the test body, but TearDown still runs.
    void SetUp() override
    {
        Display::tidyUp();
        Form::tidyUp();
        TouchScreenAreaManager::destroy();
        // These in-progress counters are static. They are zeroed so that a test which stopped
        // mid-tick or mid-event cannot affect the next one.
        Display::lcdUITickInProgress.store(0);
        Display::lcdUIEventInProgress.store(0);
        Displayable::isInterrupted.store(0);
        outputWidth = 240;
        outputHeight = 320;
        display = Display::getDisplay(nullptr);
        Display::screenWidth.store(240);
        Display::screenHeight.store(320);
        if (!bundleFontAvailable() || !loadBundleFont())
            GTEST_SKIP() << "no bundle font";
        TestClock::now.store(100000);
        DisplayableCoreCanvas::m_clock = TestClock::read;
        registerScreensShellHooks();
    }

    // The order matters. The display and the test's own references (through released) must be gone
    // and the forms tidied before Form::m_pinnedForms can be expected to be empty.
    void TearDown() override
    {
        Display::tidyUp();
        display = nullptr;
        released();
        Form::tidyUp();
        EXPECT_EQ(Form::m_pinnedForms, nullptr) << "a form outlived its test";
        TouchScreenAreaManager::destroy();
        // Puts back the real millisecond clock that SetUp replaced.
        DisplayableCoreCanvas::m_clock = java::lang::System::currentTimeMillis;
        dropFont();
        Display::lcdUITickInProgress.store(0);
    }

    // Drops what the test holds; the fixture's tear-down checks the forms went.
    virtual void released() { }

    // Height of the plain small system font, which tests use as the height of one text line.
    int fontHeight() { return Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL)->getHeight(); }
    // Height of the bold small system font, used where a label's height is expected.
    int labelHeight() { return Font::getFont(Font::FACE_SYSTEM, Font::STYLE_BOLD, Font::SIZE_SMALL)->getHeight(); }
    int width(const char* s)
    {
        return Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL)->stringWidth(jstr(s));
    }
    static FormCanvas* canvasOf(const JavaPtr<Form>& f) { return f->formCanvas(); }
    // Lays the form out as the tick does.
    static void layOut(const JavaPtr<Form>& f)
    {
        // Relayout runs only when the form is flagged, and the flag is then cleared, so calling
        // layOut a second time does nothing.
        if (f->needsRelayout()) {
            f->relayout();
            f->setNeedsRelayout(false);
        }
    }
    // Makes the form current and lays it out at once, without waiting for a tick.
    void show(const JavaPtr<Form>& f)
    {
        display->setCurrent(JavaPtr<Displayable>(f));
        layOut(f);
    }
    static void pressAndRelease(const JavaPtr<Form>& f, int key)
    {
        canvasOf(f)->keyPressed(key);
        canvasOf(f)->keyReleased(key);
    }

    JavaPtr<Display> display;
};

} // namespace screenstest
