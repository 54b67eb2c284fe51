#include "LCDUI.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::Runnable;

namespace {

    struct TickInProgress {
        ~TickInProgress() { Display::lcdUITickInProgress.store(0); }
    };

    void tickTickers(long long ms)
    {
        std::vector<JavaPtr<Ticker>> live;
        std::vector<JavaPtr<Ticker>> dropped;
        {
            std::lock_guard lock(Display::displayMutex);
            for (JavaPtr<Ticker>& slot : Display::tickers) {
                if (!slot)
                    continue;
                // The registry holds the last reference: nobody shows this ticker any more. Read on the ticker
                // thread while screens on other threads may hold it; a count settles at 1 only once every
                // other holder has let go, which is what this waits for.
                if (slot.smart->refCount.load() == 1) {
                    dropped.push_back(std::move(slot));
                    Display::numActiveTickers.fetch_sub(1);
                } else {
                    live.push_back(slot);
                }
            }
        }
        if (auto tick = lcduiScreenHooks().tickTicker) {
            for (JavaPtr<Ticker>& ticker : live)
                tick(ticker.get(), ms);
        }
    }

} // namespace

void Display::tickLCDUI(long long ms)
{
    if (!(needToTickLCDUI.load() || setCurrentRequested.load()) || lcdUIEventInProgress.load())
        return;
    // Taken before the tick marks itself running, so input that holds the lock is never buffered behind a
    // tick that is only waiting for it.
    LcduiGuard ui(lcduiLock());
    int8_t idle = 0;
    if (!lcdUITickInProgress.compare_exchange_strong(idle, 1))
        return;
    TickInProgress inProgress;

    if (setCurrentRequested.load())
        fulfilSetCurrentRequest();
    if (numActiveTickers.load() > 0)
        tickTickers(ms);

    JavaPtr<Displayable> current = myDisplayable.load();
    if (current && current->castAsTypeID(SCREEN_TYPE_ID)) {
        if (auto tickScreen = lcduiScreenHooks().tickScreen)
            tickScreen(current.get(), ms);
    }

    JavaPtr<Canvas> canvas = myDisplayableCanvas.load();
    if (canvas && canvas->castAsTypeID(CORE_CANVAS_TYPE_ID)) {
        auto& core = coreCanvasHooks();
        bool wanted = (core.needsRepaint && core.needsRepaint(canvas.get())) || numActiveTickers.load() > 0;
        if (wanted && core.repaint)
            core.repaint(canvas.get());
        // Input that arrived during this tick is delivered now, before the tick ends.
        if (core.replayBufferedEvents)
            core.replayBufferedEvents(canvas.get());
    }
}

void Display::addTicker(JavaPtr<Ticker> ticker)
{
    if (!ticker)
        return;
    std::lock_guard lock(displayMutex);
    int empty = -1;
    for (size_t i = 0; i < tickers.size(); ++i) {
        if (tickers[i] == ticker)
            return;
        if (!tickers[i] && empty < 0)
            empty = static_cast<int>(i);
    }
    numActiveTickers.fetch_add(1);
    if (empty >= 0)
        tickers[empty] = ticker;
    else
        tickers.push_back(ticker);
}

void Display::callSerially(JavaPtr<Runnable> r)
{
    if (!r)
        return;
    std::lock_guard lock(displayMutex);
    if (!seriallyCalls) {
        seriallyCalls = new JArray<JavaPtr<Runnable>>(CALL_SERIALLY_STACK_SIZE);
        seriallyCalls->span()[0] = r;
        return;
    }
    JavaPtr<Runnable>* slots = seriallyCalls->span();
    int slotCount = std::min<int>(CALL_SERIALLY_STACK_SIZE, seriallyCalls->length);
    int empty = -1;
    for (int i = 0; i < slotCount; ++i) {
        if (slots[i] == r)
            return;
        if (!slots[i] && empty < 0)
            empty = i;
    }
    // A full queue drops the request without a word.
    if (empty >= 0)
        slots[empty] = r;
}

} // namespace javax::microedition::lcdui

void LCDUI_tickLCDUI(long long ms) { javax::microedition::lcdui::Display::tickLCDUI(ms); }

void LCDUI_DisplayAddTicker(JavaPtr<javax::microedition::lcdui::Ticker> ticker)
{
    javax::microedition::lcdui::Display::addTicker(ticker);
}
