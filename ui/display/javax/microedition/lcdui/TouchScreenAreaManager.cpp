/*
 * Named touch areas live in three parallel arrays sorted by name; every insert or removal builds
 * fresh arrays and then ends a press whose name or listener has gone. Pointer handlers look up the
 * hit in the active group under the mutex, record the press and fill a Dispatch that is sent only
 * once the lock is released. The drags and release after a press go to the listener captured at
 * the press, with coordinates relative to the area's top-left. The instance is made lazily under
 * the mutex and deleted through the core canvas hook.
 */
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"

namespace javax::microedition::lcdui {

using java::lang::String;
using AreaArray = JArray<JavaPtr<TouchScreenArea>>;
using ListenerArray = JArray<JavaPtr<TouchScreenAreaListener>>;
using NameArray = JArray<JavaPtr<String>>;

TouchScreenAreaManager* TouchScreenAreaManager::m_instance = nullptr;
std::mutex TouchScreenAreaManager::s_mutex;

namespace {

    // One event ready to go out once the registry mutex is released.
    struct Dispatch {
        // A default Dispatch has no listener, so send does nothing; each handler fills it under
        // the lock and sends it afterwards.
        JavaPtr<TouchScreenAreaListener> listener;
        JavaPtr<String> name;
        int type = 0, x = 0, y = 0, dx = 0, dy = 0;
        bool inside = false;

        void send()
        {
            if (listener)
                listener->dispatchEvent(name, type, x, y, dx, dy, inside);
        }
    };

} // namespace

// Empty arrays, not null, so span is valid before the first registration.
TouchScreenAreaManager::TouchScreenAreaManager()
    : m_areas(new AreaArray())
    , m_listeners(new ListenerArray())
    , m_names(new NameArray())
{
}

// Only references are dropped here; destroy deletes the instance outside the mutex, so any
// destructors these releases run do so unlocked.
TouchScreenAreaManager::~TouchScreenAreaManager()
{
    m_pressedListener = nullptr;
    m_pressedArea = nullptr;
    m_pressedName = nullptr;
    m_names = nullptr;
    m_listeners = nullptr;
    m_areas = nullptr;
}

// Caller holds s_mutex; after destroy the next call makes a fresh, empty registry and sets the
// hook again.
TouchScreenAreaManager* TouchScreenAreaManager::instanceLocked()
{
    if (!m_instance) {
        m_instance = new TouchScreenAreaManager();
        // The display's tear-down destroys the registry.
        coreCanvasHooks().destroyTouchScreenAreas = destroy;
    }
    return m_instance;
}

TouchScreenAreaManager* TouchScreenAreaManager::m_getInstance()
{
    std::lock_guard lock(s_mutex);
    return instanceLocked();
}

void TouchScreenAreaManager::destroy()
{
    TouchScreenAreaManager* old;
    {
        std::lock_guard lock(s_mutex);
        old = m_instance;
        m_instance = nullptr;
    }
    // Outside the lock: releasing a listener may run any destructor.
    delete old;
}

// First index whose name sorts strictly after the given one, else m_numAreas. With names
// {"a","c"}, "b" gives 1 and "c" gives 2.
int TouchScreenAreaManager::m_getNearestIndex(const JavaPtr<String>& name)
{
    JavaPtr<String>* names = m_names->span();
    for (int i = 0; i < m_numAreas; ++i) {
        if (name->compareTo(names[i]) < 0)
            return i;
    }
    return m_numAreas;
}

void TouchScreenAreaManager::m_insertAtIndex(
    int index, JavaPtr<TouchScreenArea> area, TouchScreenAreaListener* listener, JavaPtr<String> name)
{
    // Arrays one longer are built rather than grown in place. Example: index 1 into {a,c} gives a,
    // the new entry, c.
    int n = m_numAreas + 1;
    JavaPtr<AreaArray> areas = new AreaArray(n);
    JavaPtr<ListenerArray> listeners = new ListenerArray(n);
    JavaPtr<NameArray> names = new NameArray(n);
    for (int from = 0, to = 0; to < n; ++to) {
        if (to == index) {
            areas->span()[to] = area;
            listeners->span()[to] = listener;
            names->span()[to] = name;
            continue;
        }
        areas->span()[to] = m_areas->span()[from];
        listeners->span()[to] = m_listeners->span()[from];
        names->span()[to] = m_names->span()[from];
        ++from;
    }
    m_areas = areas;
    m_listeners = listeners;
    m_names = names;
    m_numAreas = n;
    m_areaChangeMade();
}

// Ends a press whose name or listener object is no longer registered, so its drags are refused and
// its release sends nothing; m_pressedArea is left set.
void TouchScreenAreaManager::m_areaChangeMade()
{
    if (!m_tracking)
        return;
    bool nameFound = false;
    bool listenerFound = false;
    for (int i = 0; i < m_numAreas; ++i) {
        if (m_names->span()[i]->equals(m_pressedName))
            nameFound = true;
        if (m_listeners->span()[i].smart == m_pressedListener.smart)
            listenerFound = true;
    }
    if (!nameFound) {
        m_pressedName = nullptr;
        m_tracking = false;
    }
    if (!listenerFound) {
        m_pressedListener = nullptr;
        m_tracking = false;
    }
}

// Counts the survivors first to size the arrays exactly, so keep runs twice per entry and must
// give the same answer both times.
template <class Keep> void TouchScreenAreaManager::filterEntries(Keep keep)
{
    int n = 0;
    for (int i = 0; i < m_numAreas; ++i)
        n += keep(i) ? 1 : 0;
    JavaPtr<AreaArray> areas = new AreaArray(n);
    JavaPtr<ListenerArray> listeners = new ListenerArray(n);
    JavaPtr<NameArray> names = new NameArray(n);
    for (int i = 0, to = 0; i < m_numAreas; ++i) {
        if (!keep(i))
            continue;
        areas->span()[to] = m_areas->span()[i];
        listeners->span()[to] = m_listeners->span()[i];
        names->span()[to] = m_names->span()[i];
        ++to;
    }
    // The locals now hold the old arrays, which are released when this returns.
    std::swap(m_areas, areas);
    std::swap(m_listeners, listeners);
    std::swap(m_names, names);
    m_numAreas = n;
    m_areaChangeMade();
}

void TouchScreenAreaManager::registerArea(int left, int top, int right, int bottom, JavaPtr<String> name,
    JavaPtr<TouchScreenAreaListener> listener, int group)
{
    if (!name || !listener)
        return;
    JavaPtr<TouchScreenArea> area = jnew<TouchScreenArea>(left, top, right, bottom, group);
    // Declared before the lock_guard so they are destroyed after it unlocks: the replaced area and
    // listener are released with the mutex free.
    JavaPtr<TouchScreenArea> replacedArea;
    JavaPtr<TouchScreenAreaListener> replacedListener;
    std::lock_guard lock(s_mutex);
    TouchScreenAreaManager* self = instanceLocked();
    for (int i = 0; i < self->m_numAreas; ++i) {
        if (self->m_names->span()[i]->equals(name)) {
            // In place: the order, the count and a press in progress stay as they are.
            replacedArea = std::move(self->m_areas->span()[i]);
            replacedListener = std::move(self->m_listeners->span()[i]);
            // m_areaChangeMade is not called, so a press in progress keeps the listener and
            // rectangle captured at the press.
            self->m_areas->span()[i] = area;
            self->m_listeners->span()[i] = listener;
            return;
        }
    }
    // No equal name exists, so this slot keeps the names sorted and unique.
    self->m_insertAtIndex(self->m_getNearestIndex(name), area, listener.get(), name);
}

void TouchScreenAreaManager::unregisterArea(JavaPtr<String> name)
{
    std::lock_guard lock(s_mutex);
    TouchScreenAreaManager* self = instanceLocked();
    self->filterEntries([&](int i) { return !self->m_names->span()[i]->equals(name); });
}

void TouchScreenAreaManager::unregisterAllAreas(JavaPtr<TouchScreenAreaListener> listener)
{
    std::lock_guard lock(s_mutex);
    TouchScreenAreaManager* self = instanceLocked();
    if (self->m_numAreas == 0)
        return;
    // Listener identity: another listener object with the same callback keeps its areas.
    self->filterEntries([&](int i) { return self->m_listeners->span()[i].smart != listener.smart; });
}

void TouchScreenAreaManager::setAreaGroup(int group)
{
    std::lock_guard lock(s_mutex);
    // Applies to a press already made too: drags and the release of a press in another group
    // return false without sending.
    instanceLocked()->m_activeGroup = group;
}

int TouchScreenAreaManager::numInGroup(int group)
{
    std::lock_guard lock(s_mutex);
    TouchScreenAreaManager* self = instanceLocked();
    int n = 0;
    for (int i = 0; i < self->m_numAreas; ++i)
        n += self->m_areas->span()[i]->group == group ? 1 : 0;
    return n;
}

// The last match wins, so among overlapping areas the one whose name sorts last is hit. Caller
// holds the mutex.
int TouchScreenAreaManager::hitIndex(int x, int y)
{
    int hit = -1;
    for (int i = 0; i < m_numAreas; ++i) {
        TouchScreenArea* a = m_areas->span()[i].get();
        if (a->group == m_activeGroup && a->contains(x, y))
            hit = i;
    }
    return hit;
}

int TouchScreenAreaManager::areaIndexForPoint(int x, int y)
{
    std::lock_guard lock(s_mutex);
    // A position in the sorted arrays; it shifts when an earlier-sorting name is added or removed.
    return instanceLocked()->hitIndex(x, y);
}

bool TouchScreenAreaManager::pointerPressed(int x, int y)
{
    Dispatch event;
    {
        std::lock_guard lock(s_mutex);
        TouchScreenAreaManager* self = instanceLocked();
        int hit = self->hitIndex(x, y);
        self->m_pressX = x;
        self->m_pressY = y;
        // A miss clears the press references, so the drags and release of this gesture send
        // nothing.
        if (hit < 0) {
            self->m_pressedName = nullptr;
            self->m_pressedArea = nullptr;
            self->m_pressedListener = nullptr;
            return false;
        }
        self->m_pressedName = self->m_names->span()[hit];
        self->m_pressedArea = self->m_areas->span()[hit];
        self->m_pressedListener = self->m_listeners->span()[hit];
        self->m_tracking = true;
        TouchScreenArea* a = self->m_pressedArea.get();
        // Example: area left 40, top 100, press at (45,112) sends (5,12).
        event = { self->m_pressedListener, self->m_pressedName, TouchScreenAreaListener::EVENT_PRESSED, x - a->left,
            y - a->top, -1, -1, true };
    }
    event.send();
    return true;
}

bool TouchScreenAreaManager::pointerDragged(int x, int y)
{
    Dispatch event;
    {
        std::lock_guard lock(s_mutex);
        TouchScreenAreaManager* self = instanceLocked();
        TouchScreenArea* a = self->m_pressedArea.get();
        // Followed only while tracking, with its name and listener still registered and its area's
        // group still active.
        if (!self->m_tracking || !self->m_pressedListener || !self->m_pressedName || !a
            || a->group != self->m_activeGroup)
            return false;
        // Totals since the press, not steps since the previous drag.
        event = { self->m_pressedListener, self->m_pressedName, TouchScreenAreaListener::EVENT_DRAGGED, x - a->left,
            y - a->top, x - self->m_pressX, y - self->m_pressY, a->contains(x, y) };
    }
    // Example: pressed at (45,112), dragged to (50,108): dx 5, dy -4; inside tests (50,108)
    // against the rectangle captured at the press.
    event.send();
    return true;
}

bool TouchScreenAreaManager::pointerReleased(int x, int y)
{
    Dispatch event;
    JavaPtr<TouchScreenArea> area;
    {
        std::lock_guard lock(s_mutex);
        TouchScreenAreaManager* self = instanceLocked();
        area = self->m_pressedArea;
        // m_tracking is not checked here, unlike in drags.
        if (!self->m_pressedListener || !self->m_pressedName || (area && area->group != self->m_activeGroup))
            return false;
        // With no area the coordinates stay absolute and inside is false.
        int left = area ? area->left : 0;
        int top = area ? area->top : 0;
        event = { std::move(self->m_pressedListener), std::move(self->m_pressedName),
            TouchScreenAreaListener::EVENT_RELEASED, x - left, y - top, -1, -1, area && area->contains(x, y) };
        // The press ends whatever the callback does.
        self->m_tracking = false;
        self->m_pressedArea = nullptr;
    }
    event.send();
    return true;
}

JavaPtr<String> TouchScreenAreaManager::getUniqueBaseCode(JavaPtr<String> prefix)
{
    std::lock_guard lock(s_mutex);
    TouchScreenAreaManager* self = instanceLocked();
    for (;;) {
        // Example: prefix "btn" with the counter at 3 tries "btn3_".
        JavaPtr<String> candidate = prefix + static_cast<long long>(self->m_uniqueCounter) + jstr("_");
        int at = self->m_getNearestIndex(candidate);
        // Longer names starting with the candidate form a run just after it in sorted order, so
        // the first name after it starts with the candidate whenever any does; only that entry is
        // tested.
        if (at == self->m_numAreas || self->m_names->span()[at]->indexOf(candidate) == -1) {
            // The counter also moves past the returned number, so the next call starts beyond it.
            ++self->m_uniqueCounter;
            return candidate;
        }
        ++self->m_uniqueCounter;
    }
}

} // namespace javax::microedition::lcdui
