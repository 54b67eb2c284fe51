#pragma once
// Calls from the display into the high-level screens (a layer above this one) and into the core canvas that
// draws them (written later in this layer). Each side fills its entries once at start-up, before any runtime
// thread starts; an entry left empty does nothing, which is right while no such object can exist. The
// display recognises those classes by their type identifiers alone.
#include "JavaPtr.h"

namespace javax::microedition::lcdui {

class Alert;
class Canvas;
class Displayable;
class Form;
class Item;
class Ticker;

inline constexpr int32_t ALERT_TYPE_ID = ::tolv::typeIdOf("javax.microedition.lcdui.Alert");
inline constexpr int32_t SCREEN_TYPE_ID = ::tolv::typeIdOf("javax.microedition.lcdui.Screen");
inline constexpr int32_t CORE_CANVAS_TYPE_ID = ::tolv::typeIdOf("javax.microedition.lcdui.DisplayableCoreCanvas");

struct LcduiScreenHooks {
    // The alert's next displayable: whether it has one, and storing one (a counted reference the alert holds).
    bool (*alertHasNext)(Alert* alert) = nullptr;
    void (*setAlertNext)(Alert* alert, JavaPtr<Displayable> next) = nullptr;
    // Alert::showNotify: the alert records when it was shown.
    void (*alertShowNotify)(Alert* alert) = nullptr;
    // A Screen's LCDUI tick: relayout when it asks for one, then Screen::tick(ms).
    void (*tickScreen)(Displayable* screen, long long ms) = nullptr;
    void (*formTidyUp)() = nullptr;
    // setCurrentItem: the item's containing form (null when none), then highlighting the item in it.
    JavaPtr<Form> (*itemContainingForm)(Item* item) = nullptr;
    void (*formHighlightItem)(Form* form, Item* item) = nullptr;
    void (*tickTicker)(Ticker* ticker, long long ms) = nullptr;
};

// The core canvas's operations the display and Displayable call; each gets the core canvas as a Canvas.
struct CoreCanvasHooks {
    bool (*needsRepaint)(Canvas* core) = nullptr;
    // The core canvas's own virtual repaint(): paints the screen and its chrome on the calling thread.
    void (*repaint)(Canvas* core) = nullptr;
    void (*replayBufferedEvents)(Canvas* core) = nullptr;
    void (*reLayout)(Canvas* core) = nullptr;
    void (*notifyParentDestroyed)(Canvas* core) = nullptr;
    // TouchScreenAreaManager::destroy, at the display's tear-down.
    void (*destroyTouchScreenAreas)() = nullptr;
};

LcduiScreenHooks& lcduiScreenHooks();
CoreCanvasHooks& coreCanvasHooks();

// The object's part of the class with type identifier id, or null: a cast that needs only the identifier.
template <class T, class U> JavaPtr<T> castByTypeId(const JavaPtr<U>& p, int32_t id)
{
    JavaPtr<T> out;
    if (!p.smart)
        return out;
    if (void* part = p.smart->castAsTypeID(id)) {
        out.typed = static_cast<T*>(part);
        java::lang::m_RtypeSetAndAcquire(&out.smart, p.smart, part);
    }
    return out;
}

} // namespace javax::microedition::lcdui
