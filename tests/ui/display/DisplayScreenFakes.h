#pragma once
// Stand-ins for the high-level classes the display knows only by type identifier (Screen, Alert, Ticker, the
// core canvas), and the hooks that connect them, as their own layers will.
#include "DisplaySpineFixture.h"
#include "LCDUI.h"

namespace displaytest {

class FakeScreen : public Displayable {
public:
    TOLV_CLASS(FakeScreen, "javax.microedition.lcdui.Screen", Displayable)
    std::atomic<long long> tickedMs { 0 };
};

class FakeAlert : public FakeScreen {
public:
    TOLV_CLASS(FakeAlert, "javax.microedition.lcdui.Alert", FakeScreen)
    JavaPtr<Displayable> next;
    std::atomic<int> shownCount { 0 };
};

class FakeTicker : public java::lang::Object {
public:
    TOLV_CLASS(FakeTicker, "javax.microedition.lcdui.Ticker", java::lang::Object)
    std::atomic<long long> totalMs { 0 };
};

class FakeCoreCanvas : public RecordingCanvas {
public:
    TOLV_CLASS(FakeCoreCanvas, "javax.microedition.lcdui.DisplayableCoreCanvas", RecordingCanvas)
    std::atomic<bool> wantsRepaint { false };
};

inline JavaPtr<Ticker> asTicker(const JavaPtr<FakeTicker>& t)
{
    return castByTypeId<Ticker>(t, FakeTicker::TOLVclassTypeID);
}

// A ticker as the real one is made: it registers itself with the display.
inline JavaPtr<FakeTicker> newTicker()
{
    JavaPtr<FakeTicker> t = jnew<FakeTicker>();
    LCDUI_DisplayAddTicker(asTicker(t));
    return t;
}

template <class S> JavaPtr<S> newScreenDrawnBy(JavaPtr<Canvas> canvas)
{
    JavaPtr<S> s = jnew<S>();
    s->setCorrespondingCanvas(canvas.get());
    return s;
}

inline JavaPtr<FakeCoreCanvas> newCoreCanvas()
{
    JavaPtr<FakeCoreCanvas> c(new FakeCoreCanvas());
    c->TOLVinvokeconstructor(false);
    return c;
}

// The object a hook is handed, as the fake it must be: one of another class fails the test, and the hook then
// does nothing.
template <class T> JavaPtr<T, true> fakeOf(java::lang::Smart* object)
{
    JavaPtr<T, true> fake = java_cast<T>(object);
    if (!fake)
        ADD_FAILURE() << "a hook was handed an object that is not a " << T::TOLVclassName;
    return fake;
}

inline void installScreenHooks()
{
    auto& hooks = lcduiScreenHooks();
    hooks.alertHasNext = [](Alert* a) { return reinterpret_cast<FakeAlert*>(a)->next != nullptr; };
    hooks.setAlertNext = [](Alert* a, JavaPtr<Displayable> next) { reinterpret_cast<FakeAlert*>(a)->next = next; };
    hooks.alertShowNotify = [](Alert* a) { reinterpret_cast<FakeAlert*>(a)->shownCount.fetch_add(1); };
    hooks.tickScreen = [](Displayable* s, long long ms) {
        if (auto screen = fakeOf<FakeScreen>(s))
            screen->tickedMs.fetch_add(ms);
    };
    hooks.tickTicker = [](Ticker* t, long long ms) { reinterpret_cast<FakeTicker*>(t)->totalMs.fetch_add(ms); };
    auto& core = coreCanvasHooks();
    core.needsRepaint = [](Canvas* c) {
        auto canvas = fakeOf<FakeCoreCanvas>(c);
        return canvas && canvas->wantsRepaint.load();
    };
    core.repaint = [](Canvas* c) {
        if (auto canvas = fakeOf<FakeCoreCanvas>(c))
            canvas->record("core repaint");
    };
    core.replayBufferedEvents = [](Canvas* c) {
        if (auto canvas = fakeOf<FakeCoreCanvas>(c))
            canvas->record("replay");
    };
}

} // namespace displaytest
