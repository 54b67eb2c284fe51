/*
 * Defines the display's shared statics, the two hook tables, and the display's start-up and
 * tear-down. getDisplay creates the single Display lazily under displayMutex. Each tear-down
 * routine moves what it releases out of the statics while holding displayMutex, wakes waiters on
 * displayChanged, and drops the references after the lock. tidyUp clears the current display state
 * and then runs tidyUpLCDUI, which clears pending changes, tickers and the screen classes'
 * statics. threadedRepaintSetup and threadedRepaintTidyUp start and stop the paint thread only
 * when USES_THREADED_REPAINT is set.
 */
#include "LCDUI.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/DisplayThreadedPaint.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/BuildConstants.h"
#include "platform/ShellHooks.h"

namespace javax::microedition::lcdui {

using java::lang::Runnable;
using java::lang::Thread;

std::mutex Display::displayMutex;
java::lang::RuntimeCondition Display::displayChanged;
JavaPtr<Display> Display::myDisplay;
platform::SharedRef<Displayable> Display::myDisplayable;
platform::SharedRef<Canvas> Display::myDisplayableCanvas;
JavaPtr<Displayable> Display::myNextDisplayable;
JavaPtr<Canvas> Display::myNextDisplayableCanvas;
platform::SharedRef<Graphics> Display::masterGraphics;
std::atomic<int32_t> Display::screenWidth { 0 };
std::atomic<int32_t> Display::screenHeight { 0 };
std::atomic<int8_t> Display::setCurrentRequested { 0 };
std::atomic<int8_t> Display::needToTickLCDUI { 0 };
std::atomic<int8_t> Display::lcdUITickInProgress { 0 };
std::atomic<int8_t> Display::lcdUIEventInProgress { 0 };
std::atomic<int32_t> Display::numActiveTickers { 0 };
std::vector<JavaPtr<Ticker>> Display::tickers;
JavaPtr<JArray<JavaPtr<Runnable>>> Display::seriallyCalls;
JavaPtr<JArray<JavaPtr<Canvas>>> Display::repaintCanvasPtrs;
JavaPtr<DisplayThreadedPaint> Display::threadedRepaintRunnable;
JavaPtr<Thread> Display::threadedRepaintThread;
bool Display::changeInProgress = false;

// Function-local statics build each table on first use, so entries can be filled at start-up
// whatever the order of static initialisation across files.
LcduiScreenHooks& lcduiScreenHooks()
{
    static LcduiScreenHooks hooks;
    return hooks;
}

CoreCanvasHooks& coreCanvasHooks()
{
    static CoreCanvasHooks hooks;
    return hooks;
}

// The MIDlet argument is ignored, so every caller gets the same Display.
JavaPtr<Display> Display::getDisplay(JavaPtr<javax::microedition::midlet::MIDlet>)
{
    std::lock_guard lock(displayMutex);
    if (!myDisplay) {
        myDisplay = jnew<Display>();
        // Only fills the key tables, so it may run under the lock: nobody sees the display before them.
        LCDUI_initCanvasCore();
    }
    return myDisplay;
}

void Display::initCanvasCore() { CanvasKeyCodes::init(); }

void Display::tidyUp()
{
    JavaPtr<Displayable> displayable;
    JavaPtr<Canvas> canvas;
    JavaPtr<Display> display;
    JavaPtr<Graphics> graphics;
    JavaPtr<DisplayThreadedPaint> runnable;
    JavaPtr<Thread> thread;
    JavaPtr<JArray<JavaPtr<Canvas>>> repaintSlots;
    JavaPtr<JArray<JavaPtr<Runnable>>> queue;
    {
        std::lock_guard lock(displayMutex);
        // exchange leaves the slots null, so later getCurrent calls see no displayable.
        displayable = myDisplayable.exchange(nullptr);
        canvas = myDisplayableCanvas.exchange(nullptr);
        display = std::move(myDisplay);
        graphics = masterGraphics.exchange(nullptr);
        runnable = std::move(threadedRepaintRunnable);
        thread = std::move(threadedRepaintThread);
        repaintSlots = std::move(repaintCanvasPtrs);
        queue = std::move(seriallyCalls);
    }
    // Wakes waiters on displayChanged, such as the paint thread, so they re-check the emptied
    // state.
    displayChanged.notify_all();
    // Released in the order the display lets go of them; the last canvas gets no hideNotify.
    displayable = nullptr;
    canvas = nullptr;
    display = nullptr;
    graphics = nullptr;
    runnable = nullptr;
    thread = nullptr;
    repaintSlots = nullptr;
    queue = nullptr;
    // Pending requests, tickers and screen statics are cleared only after the current state has
    // been released.
    LCDUI_tidyUpLCDUI();
}

void Display::tidyUpLCDUI()
{
    JavaPtr<Displayable> next;
    JavaPtr<Canvas> nextCanvas;
    std::vector<JavaPtr<Ticker>> registry;
    {
        std::lock_guard lock(displayMutex);
        // Both flags are cleared first, so a tick that starts afterwards finds nothing to do.
        needToTickLCDUI.store(0);
        setCurrentRequested.store(0);
        next = std::move(myNextDisplayable);
        nextCanvas = std::move(myNextDisplayableCanvas);
        // swap leaves the registry empty and hands its entries to the local vector, which clear
        // releases after the lock.
        registry.swap(tickers);
    }
    next = nullptr;
    nextCanvas = nullptr;
    registry.clear();
    if (auto tidy = lcduiScreenHooks().formTidyUp)
        tidy();
    // The List, AlertType and Alert statics are destroyed through the shell's hooks in that order,
    // then the touch-screen areas.
    auto& statics = platform::shellHooks().statics;
    for (platform::StaticsOf which :
        { platform::StaticsOf::List, platform::StaticsOf::AlertType, platform::StaticsOf::Alert })
        platform::callHook(statics[static_cast<int>(which)].staticDestroy);
    platform::callHook(coreCanvasHooks().destroyTouchScreenAreas);
}

// Drops only the ticker registry, the repaint slots and the callSerially queue; they are released
// when the locals leave scope after the lock.
void Display::Display_staticDestroy()
{
    std::vector<JavaPtr<Ticker>> registry;
    JavaPtr<JArray<JavaPtr<Canvas>>> repaintSlots;
    JavaPtr<JArray<JavaPtr<Runnable>>> queue;
    {
        std::lock_guard lock(displayMutex);
        registry.swap(tickers);
        repaintSlots = std::move(repaintCanvasPtrs);
        queue = std::move(seriallyCalls);
    }
    displayChanged.notify_all();
}

void Display::threadedRepaintSetup()
{
    // Without threaded repaint, this and threadedRepaintTidyUp do nothing.
    if (!USES_THREADED_REPAINT)
        return;
    JavaPtr<Thread> started;
    {
        std::lock_guard lock(displayMutex);
        // A running paint thread makes a second setup do nothing; a surviving runnable or slot
        // array is reused.
        if (threadedRepaintThread)
            return;
        if (!threadedRepaintRunnable)
            threadedRepaintRunnable = jnew<DisplayThreadedPaint>();
        // Holds CANVAS_REPAINT_TOTAL slots, each empty until a canvas is queued.
        if (!repaintCanvasPtrs)
            repaintCanvasPtrs = new JArray<JavaPtr<Canvas>>(CANVAS_REPAINT_TOTAL);
        threadedRepaintThread = jnew<Thread>(JavaPtr<Runnable>(threadedRepaintRunnable));
        started = threadedRepaintThread;
    }
    // Started after the lock is released, because the new thread's run takes displayMutex itself.
    started->start();
}

void Display::threadedRepaintTidyUp()
{
    if (!USES_THREADED_REPAINT)
        return;
    JavaPtr<DisplayThreadedPaint> runnable;
    JavaPtr<Thread> thread;
    JavaPtr<JArray<JavaPtr<Canvas>>> repaintSlots;
    {
        std::lock_guard lock(displayMutex);
        // stopRequested is set before notify_all, so the woken paint loop's wait predicate sees it
        // and the loop exits.
        if (threadedRepaintRunnable)
            threadedRepaintRunnable->stopRequested.store(true);
        runnable = std::move(threadedRepaintRunnable);
        // The paint thread is not waited for: it ends at its next check.
        thread = std::move(threadedRepaintThread);
        repaintSlots = std::move(repaintCanvasPtrs);
    }
    displayChanged.notify_all();
}

} // namespace javax::microedition::lcdui

// Global entries that getDisplay and tidyUp call to reach the display's static routines.
void LCDUI_initCanvasCore() { javax::microedition::lcdui::Display::initCanvasCore(); }
void LCDUI_tidyUpLCDUI() { javax::microedition::lcdui::Display::tidyUpLCDUI(); }
