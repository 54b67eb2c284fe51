/*
 * Builds the core canvas that draws a screen's chrome and derives its layout from the parent's
 * commands, title and ticker. Construction registers the display hooks, names the touch areas and
 * fixes the initial content area. A per-canvas re-entrant input lock (enterInput and leaveInput,
 * used through InputScope) serialises layout, repaint and scroll changes between threads. reLayout
 * orders the commands, assigns the back and forward soft keys or builds the popup menu, and then
 * shrinks the content area, calling sizeChanged when it moves. Scroll setters clamp positions
 * against the content height and flag a repaint.
 */
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "java/lang/System.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvasScreenHooks.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"

namespace javax::microedition::lcdui {

using java::lang::String;
using CommandArray = JArray<JavaPtr<Command>>;

// Defaults to the system millisecond clock; a replacement must return milliseconds as well.
long long (*DisplayableCoreCanvas::m_clock)() = java::lang::System::currentTimeMillis;

CoreCanvasScreenHooks& coreCanvasScreenHooks()
{
    // A function-local static, so every caller shares one table, created on first use.
    static CoreCanvasScreenHooks hooks;
    return hooks;
}

namespace {

    DisplayableCoreCanvas* asCore(Canvas* c)
    {
        // The hooks are reached only after Displayable has checked the canvas's type, so the cast
        // result is used without a null check.
        return static_cast<DisplayableCoreCanvas*>(c->castAsTypeID(DisplayableCoreCanvas::TOLVclassTypeID));
    }

    bool needsRepaintHook(Canvas* c) { return asCore(c)->needsRepaint(); }
    void repaintHook(Canvas* c) { asCore(c)->repaint(); }
    void replayHook(Canvas* c) { asCore(c)->replayBufferedEvents(); }
    void reLayoutHook(Canvas* c) { asCore(c)->reLayout(); }
    void notifyParentDestroyedHook(Canvas* c) { asCore(c)->notifyParentDestroyed(); }

} // namespace

void DisplayableCoreCanvas::registerCoreCanvasHooks()
{
    auto& hooks = coreCanvasHooks();
    // Written only when missing, so later core canvases never write while the ticker reads.
    if (hooks.repaint == repaintHook)
        return;
    hooks.needsRepaint = needsRepaintHook;
    hooks.repaint = repaintHook;
    hooks.replayBufferedEvents = replayHook;
    hooks.reLayout = reLayoutHook;
    hooks.notifyParentDestroyed = notifyParentDestroyedHook;
    hooks.destroyTouchScreenAreas = TouchScreenAreaManager::destroy;
}

DisplayableCoreCanvas* DisplayableCoreCanvas::TOLVinvokeconstructor(Displayable* parent)
{
    // Hooks are filled before the base constructor runs, so they exist before the display can see
    // this canvas.
    registerCoreCanvasHooks();
    Canvas::TOLVinvokeconstructor();
    m_parent.store(parent);
    m_unreservedArea = new JArray<int>(4);
    // Right and bottom start at full screen size; reLayout later rewrites all four values.
    m_unreservedArea->span()[2] = Display::screenWidth.load();
    m_unreservedArea->span()[3] = Display::screenHeight.load();
    m_titleFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    m_tickerFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    m_softkeyFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    m_menuFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    // The listener carries this canvas as its context pointer, which touchscreenEventCallback
    // casts back.
    m_touchListener = jnew<TouchScreenAreaListener>(touchscreenEventCallback, static_cast<void*>(this));
    m_touchAreasInvalid = true;
    // A unique base keeps area names from clashing between canvases; each area name is base plus
    // suffix, and touch events are told apart by comparing full names.
    m_areaBaseName = TouchScreenAreaManager::getUniqueBaseCode(jstr("DCC"));
    m_forwardAreaName = m_areaBaseName + jstr("fwdsoft");
    m_backAreaName = m_areaBaseName + jstr("backsoft");
    m_popupAreaName = m_areaBaseName + jstr("popup");
    m_scrollUpAreaName = m_areaBaseName + jstr("scrollup");
    m_scrollDownAreaName = m_areaBaseName + jstr("scrolldown");
    m_scrollBoxAreaName = m_areaBaseName + jstr("scrollbarbox");
    m_keyboardToggleAreaName = m_areaBaseName + jstr("osktoggle");
    return this;
}

DisplayableCoreCanvas::~DisplayableCoreCanvas() { TouchScreenAreaManager::unregisterAllAreas(m_touchListener); }

void DisplayableCoreCanvas::enterInput()
{
    std::unique_lock lock(m_inputMutex);
    std::thread::id me = std::this_thread::get_id();
    // A thread already inside only deepens its hold, so inner calls such as reLayout inside a
    // setter never wait on themselves.
    if (m_inputDepth > 0 && m_inputOwner == me) {
        ++m_inputDepth;
        return;
    }
    // The predicate recheck covers spurious wakeups and a second waiter that got in first.
    m_inputFree.wait(lock, [this] { return m_inputDepth == 0; });
    m_inputOwner = me;
    m_inputDepth = 1;
}

void DisplayableCoreCanvas::leaveInput()
{
    {
        std::lock_guard lock(m_inputMutex);
        // Only the outermost leave releases ownership; inner leaves just count down.
        if (--m_inputDepth > 0)
            return;
        m_inputOwner = std::thread::id();
    }
    // Notified outside the lock; every waiter is woken and rechecks the depth, and the first to
    // take the lock gets in.
    m_inputFree.notify_all();
}

void DisplayableCoreCanvas::notifyParentDestroyed() { m_parent.store(nullptr); }

Displayable* DisplayableCoreCanvas::screenParent()
{
    Displayable* parent = m_parent.load();
    if (parent && parent->castAsTypeID(SCREEN_TYPE_ID))
        return parent;
    return nullptr;
}

void DisplayableCoreCanvas::getUnreservedArea(JavaPtr<JArray<int>> out)
{
    // Taken inside so the copy never sees a half-written area from a reLayout on another thread.
    InputScope inside(this);
    java::lang::System::arraycopy(m_unreservedArea, 0, out, 0, 4);
}

bool DisplayableCoreCanvas::verticalScrollbarVisible() { return m_verticalScrollbarVisible; }

void DisplayableCoreCanvas::setVerticalScrollbarVisible(bool visible)
{
    InputScope inside(this);
    m_verticalScrollbarVisible = visible;
    // Layout runs again because the content width shrinks or grows by SCROLLBAR_WIDTH.
    reLayout();
    m_needsRepaint = true;
}

int DisplayableCoreCanvas::getVerticalScrollPos() { return m_verticalScrollPos; }

int DisplayableCoreCanvas::visibleHeight() { return m_unreservedArea->span()[3] - m_unreservedArea->span()[1]; }

// Not below 0, then not beyond the content's end; the end wins, so content shorter than the visible height
// gives a negative position.
int DisplayableCoreCanvas::clampScroll(int p)
{
    if (p < 0)
        p = 0;
    // With 500 pixels of content and a 200-pixel visible height, the limit is 300, so a request of
    // 400 gives 300.
    int limit = m_verticalHeight - visibleHeight();
    if (p > limit)
        p = limit;
    return p;
}

void DisplayableCoreCanvas::setVerticalScrollPos(int p)
{
    InputScope inside(this);
    m_verticalScrollPos = clampScroll(p);
    m_needsRepaint = true;
    m_scrollPosChanged = true;
}

void DisplayableCoreCanvas::setVerticalHeight(int h)
{
    InputScope inside(this);
    m_verticalHeight = h;
    // Only lowers the position and does not floor it at 0: height 300, visible 200 and position
    // 250 give 100.
    int limit = h - visibleHeight();
    if (m_verticalScrollPos > limit)
        m_verticalScrollPos = limit;
    m_needsRepaint = true;
}

void DisplayableCoreCanvas::setFormItemCommands(JavaPtr<CommandArray> commands, JavaPtr<Command> defaultCommand)
{
    InputScope inside(this);
    m_formItemCommands = commands;
    m_formItemDefaultCommand = defaultCommand;
    // The item commands join the soft key and menu choice at the next layout.
    reLayout();
}

void DisplayableCoreCanvas::setFormItemOverlay(JavaPtr<Item> item, JavaPtr<CommandArray> commands)
{
    InputScope inside(this);
    m_formItemOverlayCommands = commands;
    m_formItemOverlay = item;
    reLayout();
}

void DisplayableCoreCanvas::setNeedsRepaint() { m_needsRepaint = true; }
bool DisplayableCoreCanvas::needsRepaint() { return m_needsRepaint; }

void DisplayableCoreCanvas::repaint()
{
    InputScope inside(this);
    // m_midRepaint stops a repaint started from inside paint from nesting; a hidden canvas is not
    // repainted and keeps m_needsRepaint set.
    if (m_midRepaint || !isShown())
        return;
    m_midRepaint = true;
    // The destructor clears both flags even if Canvas::repaint throws, so later repaints are not
    // blocked.
    struct Done {
        DisplayableCoreCanvas* c;
        ~Done()
        {
            c->m_midRepaint = false;
            c->m_needsRepaint = false;
        }
    } done { this };
    Canvas::repaint();
}

// The region form goes straight to the base and skips the nesting and shown checks.
void DisplayableCoreCanvas::repaint(int x, int y, int w, int h) { Canvas::repaint(x, y, w, h); }

void DisplayableCoreCanvas::repaintTickerOnly()
{
    InputScope inside(this);
    // Paint reads the flag during the synchronous repaint; it is cleared straight after.
    m_tickerOnly = true;
    repaint();
    m_tickerOnly = false;
}

void DisplayableCoreCanvas::showNotify()
{
    Canvas::showNotify();
    // Rebuilds the content area and marks the touch areas for rebuilding, since they were dropped
    // when the canvas was hidden.
    reLayout();
}

void DisplayableCoreCanvas::hideNotify()
{
    Canvas::hideNotify();
    InputScope inside(this);
    // Entered after the base call, so the areas go while no other thread is inside.
    TouchScreenAreaManager::unregisterAllAreas(m_touchListener);
}

void DisplayableCoreCanvas::m_invalidateTouchscreenAreas()
{
    // Inside the canvas nobody else paints; a paint in progress can only be this thread's own, which must not
    // be waited for.
    InputScope inside(this);
    m_touchAreasInvalid = true;
    TouchScreenAreaManager::unregisterAllAreas(m_touchListener);
    m_needsRepaint = true;
}

// Orders the form item's default command first, then other item commands, then ascending priority
// value.
bool DisplayableCoreCanvas::m_commandsAreInOrderOfPriority(const JavaPtr<Command>& a, const JavaPtr<Command>& b)
{
    if (m_formItemDefaultCommand) {
        if (a == m_formItemDefaultCommand)
            return true;
        if (b == m_formItemDefaultCommand)
            return false;
    }
    bool aItem = Displayable::findCommandIndex(m_formItemCommands, a) >= 0;
    bool bItem = Displayable::findCommandIndex(m_formItemCommands, b) >= 0;
    if (aItem && !bItem)
        return true;
    if (bItem && !aItem)
        return false;
    // Equal priorities count as in order, so the bubble sort never swaps ties and keeps their
    // arrival order.
    return a->getPriority() <= b->getPriority();
}

void DisplayableCoreCanvas::reLayout()
{
    InputScope inside(this);
    // Every command, title or ticker change moves the chrome, so the old touch areas are dropped
    // first.
    m_invalidateTouchscreenAreas();

    int w = Display::screenWidth.load();
    int h = Display::screenHeight.load();
    int cw = m_verticalScrollbarVisible ? w - SCROLLBAR_WIDTH : w;
    Displayable* screen = screenParent();
    JavaPtr<String> title = screen ? screen->getTitle() : nullptr;
    JavaPtr<Ticker> ticker = screen ? screen->getTicker() : nullptr;

    m_backCommand = nullptr;
    m_forwardCommand = nullptr;
    m_menuNeeded = false;
    // A fresh menu array each layout, so no entries of the previous layout remain.
    m_popupMenuCommands = new CommandArray();

    JavaPtr<CommandArray> list = new CommandArray();
    // Skips null holes; with skipHeld it also skips commands already gathered, so an item command
    // shared with the parent appears once.
    auto appendAll = [&](const JavaPtr<CommandArray>& from, bool skipHeld) {
        if (!from)
            return;
        for (int i = 0; i < from->length; ++i) {
            JavaPtr<Command>& c = from->span()[i];
            if (c && !(skipHeld && Displayable::findCommandIndex(list, c) >= 0))
                list->append(c);
        }
    };
    // An overlay's commands replace the whole set; otherwise the parent's commands come first,
    // then the item commands.
    if (!m_formItemOverlayCommands) {
        if (Displayable* parent = m_parent.load())
            appendAll(parent->getCommands(), false);
        appendAll(m_formItemCommands, true);
    } else {
        appendAll(m_formItemOverlayCommands, false);
    }

    int n = list->length;
    JavaPtr<Command>* slots = list->span();
    // Repeats passes until one makes no swap, giving the comparator's order in place.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            if (!m_commandsAreInOrderOfPriority(slots[i], slots[i + 1])) {
                std::swap(slots[i], slots[i + 1]);
                swapped = true;
            }
        }
    }

    int remaining = n;
    // Only the first BACK or CANCEL in priority order becomes the back soft key; its slot is
    // nulled so the menu never lists it.
    for (int i = 0; i < n; ++i) {
        int type = slots[i]->getCommandType();
        if (type == Command::BACK || type == Command::CANCEL) {
            m_backCommand = slots[i];
            slots[i] = nullptr;
            remaining = n - 1;
            break;
        }
    }

    // With at most one other command it goes straight to the forward key: [OK, BACK] gives back =
    // BACK and forward = OK, while [OK, HELP, BACK] needs the menu of OK and HELP.
    if (remaining < 2) {
        for (int i = 0; i < n && !m_forwardCommand; ++i)
            m_forwardCommand = slots[i];
    } else {
        m_menuNeeded = true;
        for (int i = 0; i < n; ++i) {
            if (slots[i])
                m_popupMenuCommands->append(slots[i]);
        }
        int entries = m_popupMenuCommands->length;
        // Each entry is font height plus 4, plus 10 overall: three entries with a 12-pixel font
        // give 58.
        m_popupMenuHeight = entries * (m_menuFont->getHeight() + 4) + 10;
        int widest = -1;
        for (int i = 0; i < entries; ++i) {
            JavaPtr<Command>& c = m_popupMenuCommands->span()[i];
            JavaPtr<String> label = c->getLongLabel() ? c->getLongLabel() : c->getLabel();
            int width = m_menuFont->stringWidth(label);
            // A long label wider than the screen falls back to the short label's width.
            if (width + 4 > w)
                width = m_menuFont->stringWidth(c->getLabel());
            if (width > widest)
                widest = width;
        }
        m_popupMenuWidth = widest + 4;
    }
    // A menu left open across a layout keeps a highlight inside the new entries, or closes when no menu is
    // needed any more.
    if (m_popupMenuOpen) {
        if (!m_menuNeeded) {
            m_popupMenuOpen = false;
            m_popupMenuHighlight = 0;
        } else if (m_popupMenuHighlight >= m_popupMenuCommands->length) {
            m_popupMenuHighlight = m_popupMenuCommands->length - 1;
        } else if (m_popupMenuHighlight < 0) {
            m_popupMenuHighlight = 0;
        }
    }

    // The title band is font height plus 4, or nothing without a title or when the parent is not a
    // Screen.
    int th = title ? m_titleFont->getHeight() + 4 : 0;
    int b = h;
    if (m_backCommand || m_forwardCommand || m_menuNeeded)
        b = h - 4 - m_softkeyFont->getHeight();
    if (ticker) {
        b = b - 4 - m_tickerFont->getHeight();
        // The ticker band sits directly above the soft key bar, and m_tickerY is its top.
        m_tickerY = b;
        JavaPtr<String> text;
        if (auto drawable = coreCanvasScreenHooks().tickerDrawableString)
            text = drawable(ticker.get());
        // Without the ticker hook or its text, the width is 0.
        m_tickerTextWidth = text ? m_tickerFont->stringWidth(text) : 0;
    }
    if (OnScreenKeyboard::isShown()) {
        // The keyboard's bottom sits at the current content bottom, and the content ends above it.
        OnScreenKeyboard::setBottomY(b);
        b -= OnScreenKeyboard::getHeight();
    }

    int* area = m_unreservedArea->span();
    // sizeChanged fires only when the area moves: a 240 by 320 screen with 12-pixel title and soft
    // key fonts and no ticker gives top 16, bottom 304 and sizeChanged(240, 288).
    if (area[0] != 0 || area[1] != th || area[2] != cw || area[3] != b)
        sizeChanged(cw, b - th);
    area[0] = 0;
    area[1] = th;
    area[2] = cw;
    area[3] = b;
    m_needsRepaint = true;
}

} // namespace javax::microedition::lcdui
