#include "javax/microedition/lcdui/DisplayThreadedPaint.h"
#include "java/lang/Thread.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/midlet/MIDlet.h"
#include "platform/BuildConstants.h"
#include <chrono>

namespace javax::microedition::lcdui {

using java::lang::Runnable;
using java::lang::Thread;

namespace {

    // The quit flag is set without a word to the display, so an idle paint thread looks at it this often.
    constexpr std::chrono::milliseconds quitCheckPeriod { 50 };

    bool quitting() { return javax::microedition::midlet::MIDlet::quitInvoked.load(std::memory_order_acquire) != 0; }

    // Under displayMutex.
    bool anyRepaintQueued()
    {
        auto& slots = Display::repaintCanvasPtrs;
        if (!slots)
            return false;
        int slotCount = std::min<int>(CANVAS_REPAINT_TOTAL, slots->length);
        for (int i = 0; i < slotCount; ++i) {
            if (slots->span()[i])
                return true;
        }
        return false;
    }

    // Takes the canvas out of slot i; marks the paint thread as painting when there is one.
    JavaPtr<Canvas> takeQueuedCanvas(int i)
    {
        std::lock_guard lock(Display::displayMutex);
        auto& slots = Display::repaintCanvasPtrs;
        if (!slots || i >= slots->length)
            return nullptr;
        JavaPtr<Canvas> canvas = std::move(slots->span()[i]);
        if (canvas)
            Canvas::midRepaintThreaded.store(1);
        return canvas;
    }

} // namespace

DisplayThreadedPaint::~DisplayThreadedPaint() = default;

void DisplayThreadedPaint::run()
{
    while (!stopRequested.load() && !quitting()) {
        bool painted = false;
        for (int i = 0; i < CANVAS_REPAINT_TOTAL; ++i) {
            if (JavaPtr<Canvas> canvas = takeQueuedCanvas(i)) {
                canvas->repaintReal(0, 0, canvas->getWidth(), canvas->getHeight());
                painted = true;
            }
        }
        bool queueExists;
        {
            std::lock_guard lock(Display::displayMutex);
            Canvas::midRepaintThreaded.store(0);
            queueExists = Display::seriallyCalls != nullptr;
        }
        Display::displayChanged.notify_all();
        if (painted && queueExists) {
            JavaPtr<Thread> queueThread = jnew<Thread>(JavaPtr<Runnable>(jnew<DisplayThreadedCallSerially>()));
            queueThread->start();
        }
        // Sleeps until a repaint is queued or the loop is stopped, instead of spinning.
        std::unique_lock lock(Display::displayMutex);
        Display::displayChanged.wait_for(
            lock, quitCheckPeriod, [this] { return stopRequested.load() || anyRepaintQueued(); });
    }
}

DisplayThreadedCallSerially::~DisplayThreadedCallSerially() = default;

void DisplayThreadedCallSerially::run() { Canvas::drainSeriallyCalls(); }

} // namespace javax::microedition::lcdui
