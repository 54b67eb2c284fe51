#pragma once
// The registry of named touch areas that framework-drawn screens register while they paint, with hit tests
// and press-drag-release tracking. One instance, made on first use; every operation is static.
//
// One mutex guards the instance: areas are registered on the thread that paints while pointer events arrive
// on the main thread. Listeners are always called with the mutex released, holding counted references to the
// listener and the name, so a callback may register and unregister areas, even its own.
#include "JArray.h"
#include "javax/microedition/lcdui/TouchScreenArea.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include <mutex>

namespace javax::microedition::lcdui {

class TouchScreenAreaManager {
public:
    enum AreaGroup { AREA_GROUP_CORE_CANVAS = 0, AREA_GROUP_FORM_ITEMS = 1, AREA_GROUP_FORM_OVERLAY = 2 };

    // Parallel arrays, m_numAreas long, in ascending name order; names are unique.
    JavaPtr<JArray<JavaPtr<TouchScreenArea>>> m_areas;
    JavaPtr<JArray<JavaPtr<TouchScreenAreaListener>>> m_listeners;
    JavaPtr<JArray<JavaPtr<java::lang::String>>> m_names;
    int32_t m_numAreas = 0;
    int64_t m_uniqueCounter = 0;
    int32_t m_activeGroup = AREA_GROUP_CORE_CANVAS;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
    bool m_tracking = false;
    JavaPtr<java::lang::String> m_pressedName;
    JavaPtr<TouchScreenArea> m_pressedArea;
    JavaPtr<TouchScreenAreaListener> m_pressedListener;

    static TouchScreenAreaManager* m_instance;

    TouchScreenAreaManager();
    ~TouchScreenAreaManager();
    TouchScreenAreaManager(const TouchScreenAreaManager&) = delete;
    TouchScreenAreaManager& operator=(const TouchScreenAreaManager&) = delete;

    // Registers the named area, or replaces the rectangle and listener of the area of that name in place.
    // A null name or listener changes nothing.
    static void registerArea(int left, int top, int right, int bottom, JavaPtr<java::lang::String> name,
        JavaPtr<TouchScreenAreaListener> listener, int group);
    static void unregisterArea(JavaPtr<java::lang::String> name);
    // Every area of that very listener object.
    static void unregisterAllAreas(JavaPtr<TouchScreenAreaListener> listener);
    static void setAreaGroup(int group);
    static int numInGroup(int group);
    // The area of the active group under the point whose name sorts last; -1 when none.
    static int areaIndexForPoint(int x, int y);
    // Each returns true when an event was sent to a listener.
    static bool pointerPressed(int x, int y);
    static bool pointerDragged(int x, int y);
    static bool pointerReleased(int x, int y);
    // prefix, a counter and "_": a name prefix that no registered name contains.
    static JavaPtr<java::lang::String> getUniqueBaseCode(JavaPtr<java::lang::String> prefix);
    static TouchScreenAreaManager* m_getInstance();
    static void destroy();

    // Members; the caller holds the registry mutex.
    int m_getNearestIndex(const JavaPtr<java::lang::String>& name);
    void m_insertAtIndex(
        int index, JavaPtr<TouchScreenArea> area, TouchScreenAreaListener* listener, JavaPtr<java::lang::String> name);
    void m_areaChangeMade();

private:
    static std::mutex s_mutex;
    static TouchScreenAreaManager* instanceLocked();
    int hitIndex(int x, int y);
    // Keeps the entries for which keep(i) is true.
    template <class Keep> void filterEntries(Keep keep);
};

} // namespace javax::microedition::lcdui
