#pragma once
// The one display: the screen size, the master Graphics, the current displayable and the canvas that draws
// it, pending changes of screen, the ticker registry and the callSerially queue.
//
// Threads: the application's threads call setCurrent and callSerially, the ticker thread runs the LCDUI tick
// and carries out changes of screen, the main thread delivers input to the current canvas. displayMutex
// guards every static below that has no holder or atomic of its own. It is never held while the display calls
// out (showNotify, hideNotify, paint, a runnable, any hook) nor while the last reference to an object may be
// dropped: objects leave the guarded statics under the lock and are released after it.
#include "JArray.h"
#include "java/lang/Runnable.h"
#include "java/lang/RuntimeCondition.h"
#include "java/lang/Thread.h"
#include "platform/SharedRef.h"
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace javax::microedition::midlet {
class MIDlet;
}

namespace javax::microedition::lcdui {

class Alert;
class Canvas;
class Displayable;
class DisplayThreadedPaint;
class Graphics;
class Item;
class Ticker;

class Display : public java::lang::Object {
public:
    static constexpr int32_t COLOR_BACKGROUND = 0;
    static constexpr int32_t COLOR_FOREGROUND = 1;
    static constexpr int32_t COLOR_HIGHLIGHTED_BACKGROUND = 2;
    static constexpr int32_t COLOR_HIGHLIGHTED_FOREGROUND = 3;
    static constexpr int32_t COLOR_BORDER = 4;
    static constexpr int32_t COLOR_HIGHLIGHTED_BORDER = 5;
    static constexpr int32_t LIST_ELEMENT = 1;
    static constexpr int32_t CHOICE_GROUP_ELEMENT = 2;
    static constexpr int32_t ALERT = 3;

    static std::mutex displayMutex;
    // Signalled under displayMutex when the repaint slots or the threaded-repaint state change.
    static java::lang::RuntimeCondition displayChanged;

    static JavaPtr<Display> myDisplay; // guarded
    static platform::SharedRef<Displayable> myDisplayable;
    static platform::SharedRef<Canvas> myDisplayableCanvas;
    static JavaPtr<Displayable> myNextDisplayable; // guarded
    static JavaPtr<Canvas> myNextDisplayableCanvas; // guarded
    static platform::SharedRef<Graphics> masterGraphics;
    static std::atomic<int32_t> screenWidth;
    static std::atomic<int32_t> screenHeight;
    static std::atomic<int8_t> setCurrentRequested;
    static std::atomic<int8_t> needToTickLCDUI;
    static std::atomic<int8_t> lcdUITickInProgress;
    static std::atomic<int8_t> lcdUIEventInProgress;
    static std::atomic<int32_t> numActiveTickers;
    // Grows by one slot at a time and never shrinks; an empty slot is a null reference.
    static std::vector<JavaPtr<Ticker>> tickers; // guarded
    static JavaPtr<JArray<JavaPtr<java::lang::Runnable>>> seriallyCalls; // guarded
    static JavaPtr<JArray<JavaPtr<Canvas>>> repaintCanvasPtrs; // guarded
    static JavaPtr<DisplayThreadedPaint> threadedRepaintRunnable; // guarded
    static JavaPtr<java::lang::Thread> threadedRepaintThread; // guarded

    Display();
    ~Display() override;
    TOLV_CLASS(Display, "javax.microedition.lcdui.Display", java::lang::Object)

    virtual void callSerially(JavaPtr<java::lang::Runnable> r);
    virtual bool flashBacklight(int duration);
    virtual int getBestImageHeight(int imageType);
    virtual int getBestImageWidth(int imageType);
    virtual int getBorderStyle(bool highlighted);
    virtual int getColor(int colorSpecifier);
    virtual JavaPtr<Displayable> getCurrent();
    virtual bool isColor();
    virtual int numAlphaLevels();
    virtual int numColors();
    virtual void setCurrent(JavaPtr<Alert> alert, JavaPtr<Displayable> nextDisplayable);
    virtual void setCurrent(JavaPtr<Displayable> nextDisplayable);
    virtual void setCurrentItem(JavaPtr<Item> item);
    virtual bool vibrate(int duration);
    virtual void setCurrentLCDUI(JavaPtr<Displayable> nextDisplayable);
    virtual void setCurrentNonLCDUI(JavaPtr<Displayable> nextDisplayable);

    static JavaPtr<Display> getDisplay(JavaPtr<javax::microedition::midlet::MIDlet> midlet);
    static void fulfilSetCurrentRequest();
    static void tickLCDUI(long long ms);
    static void addTicker(JavaPtr<Ticker> ticker);
    static void initCanvasCore();
    static void tidyUp();
    static void tidyUpLCDUI();
    static void Display_staticDestroy();
    static void threadedRepaintSetup();
    static void threadedRepaintTidyUp();
    static void tidyUpPF();
    static void updateScreenDimensions();

private:
    // A change of screen is being carried out (guarded): a second one waits for the next tick, so
    // notifications of two changes never interleave.
    static bool changeInProgress;
};

} // namespace javax::microedition::lcdui
