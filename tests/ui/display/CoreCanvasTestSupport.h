#pragma once
// A core canvas under test: a stand-in for the form canvas (it offers every event to the core canvas first
// and records what falls through), a Screen and a Ticker standing in for the high-level screens, a recording
// command listener, an injected clock, and a display with the generated bundle font.
#include "GraphicsTestSupport.h"
#include "PlatformGlobals.h"
#include "java/io/FilePaths.h"
#include "java/lang/System.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/CommandListener.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvasScreenHooks.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace coretest {

using namespace javax::microedition::lcdui;
using java::lang::String;

inline std::string text(const JavaPtr<String>& s) { return s ? s->val() : "(null)"; }

// The injected clock of buffering and key repeat.
struct TestClock {
    static inline std::atomic<long long> now { 100000 };
    static long long read() { return now.load(); }
};

class TestScreen : public Displayable {
public:
    TOLV_CLASS(TestScreen, "javax.microedition.lcdui.Screen", Displayable)
};

class TestTicker : public java::lang::Object {
public:
    TOLV_CLASS(TestTicker, "javax.microedition.lcdui.Ticker", java::lang::Object)
    JavaPtr<String> text;
    long long total = 0;
};

inline JavaPtr<Ticker> asTicker(const JavaPtr<TestTicker>& t)
{
    return castByTypeId<Ticker>(t, TestTicker::TOLVclassTypeID);
}

// Records what reaches the listener, with the thread it ran on.
class RecordingListener : public java::lang::Object, public CommandListener {
public:
    TOLV_CLASS(RecordingListener, "coretest.RecordingListener", java::lang::Object, CommandListener)
    std::vector<std::string> fired;
    void commandAction(JavaPtr<Command> c, JavaPtr<Displayable>) override { fired.push_back(text(c->getLabel())); }
};

// Stands in for the form canvas: each event goes to the core canvas first; what it declines is recorded.
class TestFormCanvas : public DisplayableCoreCanvas {
public:
    TOLV_CLASS(TestFormCanvas, "coretest.TestFormCanvas", DisplayableCoreCanvas)

    void keyPressed(int k) override { fallThrough(handleKeyPressed(k), "keyPressed " + std::to_string(k)); }
    void keyReleased(int k) override { fallThrough(handleKeyReleased(k), "keyReleased " + std::to_string(k)); }
    void keyRepeated(int k) override { fallThrough(handleKeyRepeated(k), "keyRepeated " + std::to_string(k)); }
    void pointerPressed(int x, int y) override { fallThrough(handlePointerPressed(x, y), "pressed " + xy(x, y)); }
    void pointerReleased(int x, int y) override { fallThrough(handlePointerReleased(x, y), "released " + xy(x, y)); }
    void pointerDragged(int x, int y) override { fallThrough(handlePointerDragged(x, y), "dragged " + xy(x, y)); }
    void sizeChanged(int w, int h) override { record("sizeChanged " + xy(w, h)); }
    // Content first, then the chrome, as the form canvas paints.
    void paint(JavaPtr<Graphics> g) override
    {
        Busy busy(this);
        DisplayableCoreCanvas::paint(g);
    }

    // Set when two threads were ever inside the canvas's handlers or paint at once.
    std::atomic<bool> overlapped { false };

    std::vector<std::string> log()
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    std::vector<std::thread::id> threads()
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    void clearLog()
    {
        std::lock_guard lock(m_mutex);
        m_log.clear();
        m_threads.clear();
    }
    void record(std::string what)
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(std::move(what));
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> area()
    {
        JavaPtr<JArray<int>> out = new JArray<int>(4);
        getUnreservedArea(out);
        return { out->span()[0], out->span()[1], out->span()[2], out->span()[3] };
    }

private:
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    struct Busy {
        TestFormCanvas* c;
        explicit Busy(TestFormCanvas* canvas)
            : c(canvas)
        {
            if (c->m_active.fetch_add(1) > 0 && c->m_activeThread.load() != std::this_thread::get_id())
                c->overlapped = true;
            c->m_activeThread = std::this_thread::get_id();
        }
        ~Busy() { c->m_active.fetch_sub(1); }
    };
    // What the core canvas declined is handled inside the canvas, as the form canvas does.
    void fallThrough(bool consumed, std::string what)
    {
        if (consumed)
            return;
        InputScope inside(this);
        Busy busy(this);
        record(std::move(what));
    }
    std::atomic<int> m_active { 0 };
    std::atomic<std::thread::id> m_activeThread;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::vector<std::thread::id> m_threads;
};

inline JavaPtr<Command> command(const char* label, int type, int priority, const char* longLabel = nullptr)
{
    return jnew<Command>(jstr(label), longLabel ? jstr(longLabel) : nullptr, type, priority);
}

inline bool bundleFontAvailable()
{
#ifdef PLIMSETT_BUNDLE_DIR
    return true;
#else
    return false;
#endif
}

inline void loadBundleFont()
{
#ifdef PLIMSETT_BUNDLE_DIR
    setAppPathIs(PLIMSETT_BUNDLE_DIR);
    ASSERT_TRUE(BitmapFontSystem::init());
    setAppPathIs("");
#endif
}

inline void resetKeyboard()
{
    OnScreenKeyboard::OnScreenKeyboard_staticDestroy();
    OnScreenKeyboard::m_initialised = false;
    OnScreenKeyboard::m_isShown = false;
    OnScreenKeyboard::m_shiftDepressed = false;
    OnScreenKeyboard::m_capsDepressed = false;
    OnScreenKeyboard::m_bottomY = 0;
    OnScreenKeyboard::m_mode = OnScreenKeyboard::MODE_UNSHIFTED;
    OnScreenKeyboard::m_keyPressIndex = -1;
    OnScreenKeyboard::m_highlightKeyPressed = false;
    OnScreenKeyboard::m_currKeysBottomY = 0;
}

// A display of width x height with nothing current, the bundle font loaded, and the tickers' hooks.
class CoreCanvasFixture : public ::testing::Test {
protected:
    void SetUp() override { setUpDisplay(240, 320); }

    void setUpDisplay(int width, int height)
    {
        Display::tidyUp();
        TouchScreenAreaManager::destroy();
        resetKeyboard();
        Display::lcdUITickInProgress.store(0);
        Display::lcdUIEventInProgress.store(0);
        Displayable::isInterrupted.store(0);
        outputWidth = width;
        outputHeight = height;
        display = Display::getDisplay(nullptr);
        Display::screenWidth.store(width);
        Display::screenHeight.store(height);
        loadBundleFont();
        TestClock::now.store(100000);
        DisplayableCoreCanvas::m_clock = TestClock::read;
        auto& hooks = coreCanvasScreenHooks();
        hooks = {};
        hooks.tickerDrawableString = [](Ticker* t) { return reinterpret_cast<TestTicker*>(t)->text; };
        hooks.tickerTotalTickedTimeMS = [](Ticker* t) { return reinterpret_cast<TestTicker*>(t)->total; };
    }

    void TearDown() override
    {
        Display::tidyUp();
        screen = nullptr;
        canvas = nullptr;
        display = nullptr;
        TouchScreenAreaManager::destroy();
        resetKeyboard();
        coreCanvasScreenHooks() = {};
        DisplayableCoreCanvas::m_clock = java::lang::System::currentTimeMillis;
        BitmapFontSystem::BitmapFontSystem_staticDestroy();
        BitmapFontSystem::m_initialised = false;
        BitmapFontSystem::m_fontHeight[0] = 0;
        Display::lcdUITickInProgress.store(0);
    }

    // A screen drawn by a new test canvas; current when asked (the first change of screen is immediate).
    void makeScreen(bool current = true)
    {
        screen = jnew<TestScreen>();
        canvas = JavaPtr<TestFormCanvas>(new TestFormCanvas());
        canvas->TOLVinvokeconstructor(screen.get());
        screen->setCorrespondingCanvas(canvas.get());
        if (current)
            display->setCurrent(JavaPtr<Displayable>(screen));
        else
            canvas->reLayout();
    }

    int fontHeight() { return Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL)->getHeight(); }
    int softBar() { return fontHeight() + 4; }

    // Paints the chrome into a fresh surface, as the form canvas's paint ends.
    displaytest::Surface paintChrome(uint32_t fill = displaytest::kWhite)
    {
        displaytest::Surface s(Display::screenWidth.load(), Display::screenHeight.load(), fill);
        canvas->paint(s.g);
        return s;
    }

    JavaPtr<Display> display;
    JavaPtr<TestScreen> screen;
    JavaPtr<TestFormCanvas> canvas;
};

} // namespace coretest
