/*
 * Implements the canvas's repaint cycle and key mapping. A repaint takes one of two paths set at
 * build time. In the serial path it clips, paints and flushes on the caller's thread, then runs
 * the callSerially queue. In the threaded path it only records the canvas in a free Display
 * repaint slot and wakes the display thread. serviceRepaints waits on midRepaint in the first case
 * and on the slots under Display::displayMutex in the second. A finished frame goes either to the
 * 2D-over-3D hooks or to frameBufferUpdate, and a changed picture is reported through a flag the
 * game loop takes.
 */
#include "javax/microedition/lcdui/Canvas.h"
#include "EGLSurfaceControl.h"
#include "java/io/PrintStream.h"
#include "java/lang/System.h"
#include "java/lang/ThreadImp.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/midlet/MIDlet.h"
#include "platform/BuildConstants.h"
#include <atomic>

namespace javax::microedition::lcdui {

using java::lang::Runnable;
using java::lang::String;
using javax::microedition::midlet::MIDlet;

// Atomic so serviceRepaints can block on it with wait and be woken by notify_all.
std::atomic<int8_t> Canvas::midRepaint { 0 };
std::atomic<int8_t> Canvas::midRepaintThreaded { 0 };
platform::SharedRef<Graphics> Canvas::myRealGraphicsPassThrough;

namespace {

    // Once quit has been invoked, repaint and repaintReal return without painting or queueing.
    bool quitting() { return MIDlet::quitInvoked.load(std::memory_order_acquire) != 0; }

    // Clears midRepaint and wakes serviceRepaints however the paint ends.
    struct MidRepaint {
        // The destructor runs on every way out of repaintReal, including the early quitting return
        // and an exception from paint, so waiters are never left blocked.
        MidRepaint() { Canvas::midRepaint.store(1); }
        ~MidRepaint()
        {
            Canvas::midRepaint.store(0);
            Canvas::midRepaint.notify_all();
        }
    };

} // namespace

CanvasFrameHooks& canvasFrameHooks()
{
    // A function-local static, built on first use with thread-safe initialisation; its hook
    // pointers stay null until the back end sets them.
    static CanvasFrameHooks hooks;
    return hooks;
}

namespace {

    // Relaxed order: the flag orders no other memory, it only says some picture changed.
    std::atomic<bool> pictureChanged { false };

} // namespace

void notePictureChanged() { pictureChanged.store(true, std::memory_order_relaxed); }

// Reading and clearing in one exchange means a note made between two calls is reported exactly
// once.
bool takePictureChanged() { return pictureChanged.exchange(false, std::memory_order_relaxed); }

Canvas::~Canvas() = default;

Canvas* Canvas::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    // m_graphics starts null, so getGraphics returns null and repaintReal paints nothing until a
    // Graphics is stored.
    setCorrespondingCanvas(this);
    m_graphics.store(nullptr);
    return this;
}

void Canvas::sizeChanged(int, int) { }

int Canvas::getGameAction(int keyCode) { return getGameActionInternal(keyCode); }

// Tries the codes of key indices 18, 19, 16, 17 and 20 in turn. For example, keyCode -2 matches
// index 19 and gives DOWN. A code that matches none gives 0.
int Canvas::getGameActionInternal(int keyCode)
{
    static constexpr struct {
        int index;
        int action;
    } order[] = { { 18, UP }, { 19, DOWN }, { 16, LEFT }, { 17, RIGHT }, { 20, FIRE } };
    for (auto entry : order) {
        if (keyCode == static_cast<int16_t>(expectedKeypressID(entry.index)))
            return entry.action;
    }
    return 0;
}

// Returns CanvasKeyCodes values, which are 0 until CanvasKeyCodes::init runs; GAME_A to GAME_D
// also give 0.
int Canvas::getKeyCode(int gameAction)
{
    switch (gameAction) {
    case UP:
        return CanvasKeyCodes::KEY_UP;
    case LEFT:
        return CanvasKeyCodes::KEY_LEFT;
    case RIGHT:
        return CanvasKeyCodes::KEY_RIGHT;
    case DOWN:
        return CanvasKeyCodes::KEY_DOWN;
    case FIRE:
        return CanvasKeyCodes::KEY_FIRE;
    default:
        return 0;
    }
}

JavaPtr<String> Canvas::getKeyName(int keyCode)
{
    if (keyCode == KEY_POUND)
        return jstr("#");
    if (keyCode == KEY_STAR)
        return jstr("*");
    // Digit keys give their digit: keyCode 53 gives "5" as 53 - KEY_NUM0.
    if (keyCode >= KEY_NUM0 && keyCode <= KEY_NUM9)
        return jstr("") + static_cast<long long>(keyCode - KEY_NUM0);
    return jstr("");
}

int Canvas::expectedKeypressID(int index)
{
    // Indices 0 to 9 give 48 to 57, the same values as KEY_NUM0 to KEY_NUM9; indices 10 and 11
    // give the KEY_POUND and KEY_STAR values.
    if (index >= 0 && index <= 9)
        return 48 + index;
    switch (index) {
    case 10:
        return 35;
    case 11:
        return 42;
    case 12:
        return -8;
    case 14:
        return -236;
    case 15:
        return -237;
    case 16:
        return -3;
    case 17:
        return -4;
    case 18:
        return -1;
    case 19:
        return -2;
    case 20:
        return -5;
    case 24:
        return -6;
    case 25:
        return -7;
    case 26:
        return -234;
    case 27:
        return -235;
    case 28:
        return -238;
    case 65536:
        return 0;
    default:
        return -1;
    }
}

bool Canvas::hasPointerEvents() { return true; }
bool Canvas::hasPointerMotionEvents() { return true; }
bool Canvas::hasRepeatEvents() { return false; }
bool Canvas::isDoubleBuffered() { return true; }
void Canvas::hideNotify() { }
void Canvas::showNotify() { }
void Canvas::keyPressed(int) { }
void Canvas::keyReleased(int) { }
void Canvas::keyRepeated(int) { }
void Canvas::paint(JavaPtr<Graphics>) { }
void Canvas::pointerDragged(int, int) { }
void Canvas::pointerPressed(int, int) { }
void Canvas::pointerReleased(int, int) { }
// A canvas always covers the whole screen.
void Canvas::setFullScreenMode(bool) { }

JavaPtr<Graphics> Canvas::getGraphics() { return m_graphics.load(); }

void Canvas::repaint() { repaint(0, 0, getWidth(), getHeight()); }

void Canvas::repaint(int x, int y, int w, int h)
{
    if (quitting())
        return;
    // In threaded mode the region is not kept; only the canvas is recorded, and the whole canvas
    // is painted later.
    if (USES_THREADED_REPAINT) {
        queueThreadedRepaint();
        return;
    }
    // Serial mode: the paint and the queued runnables both run on the caller's thread before
    // repaint returns.
    repaintReal(x, y, w, h);
    drainSeriallyCalls();
}

void Canvas::queueThreadedRepaint()
{
    {
        // The slots are shared with the display thread and with the serviceRepaints predicate, so
        // they are read and written under this mutex.
        std::lock_guard lock(Display::displayMutex);
        auto& slots = Display::repaintCanvasPtrs;
        if (!slots)
            return;
        // Bounded by the array's own length in case it is shorter than CANVAS_REPAINT_TOTAL.
        int slotCount = std::min<int>(CANVAS_REPAINT_TOTAL, slots->length);
        int empty = -1;
        for (int i = 0; i < slotCount; ++i) {
            // A canvas already queued is not queued twice, so repeated requests before the paint
            // merge into one.
            if (slots->span()[i].smart == static_cast<java::lang::Smart*>(this))
                return;
            if (!slots->span()[i] && empty < 0)
                empty = i;
        }
        // Every slot taken: the request is dropped; the region is never recorded.
        if (empty < 0)
            return;
        slots->span()[empty] = this;
    }
    // Notified after the lock is released. This wakes both the display thread and any
    // serviceRepaints waiters.
    Display::displayChanged.notify_all();
}

void Canvas::drainSeriallyCalls()
{
    // Each runnable leaves its slot under the lock and runs outside it, so one queued during the drain lands
    // in the lowest free slot and runs in this drain only when that slot is still ahead.
    for (int i = 0; i < CALL_SERIALLY_STACK_SIZE; ++i) {
        JavaPtr<Runnable> r;
        {
            std::lock_guard lock(Display::displayMutex);
            auto& queue = Display::seriallyCalls;
            // A missing queue, or one shorter than the stack size, ends the whole drain.
            if (!queue || i >= queue->length)
                return;
            r = std::move(queue->span()[i]);
        }
        // Run outside the lock: displayMutex is a plain std::mutex, so a runnable that calls
        // repaint or queues another call would deadlock if it were still held.
        if (r)
            r->run();
    }
}

void Canvas::repaintReal(int x, int y, int w, int h)
{
    // Built before the quitting check, so midRepaint is set and then cleared even when nothing is
    // painted.
    MidRepaint inProgress;
    if (quitting())
        return;
    if (JavaPtr<Graphics> g = getGraphics()) {
        // The clip limits paint to the requested region; flushGraphics then presents the whole
        // screen.
        g->setClip(x, y, w, h);
        paint(g);
        flushGraphics();
    }
}

void Canvas::serviceRepaints()
{
    if (!USES_THREADED_REPAINT) {
        // Repaints are synchronous: only a paint on another thread can be in progress. A cooperative user
        // thread must not block its carrier, so it yields to the painting thread instead.
        if (java::lang::ThreadImp::onUserThread()) {
            // Spins with yields instead of blocking, so the painting thread can run on the same
            // carrier.
            while (midRepaint.load() != 0)
                java::lang::Thread::yield();
            return;
        }
        int8_t state;
        // wait(state) blocks only while the value still equals state. The loop rechecks because a
        // wake can be spurious, or another paint can set the flag again.
        while ((state = midRepaint.load()) != 0)
            midRepaint.wait(state);
        return;
    }
    std::unique_lock lock(Display::displayMutex);
    // The predicate is checked before the first wait, so the call returns at once when no slot is
    // filled and no threaded paint is running. A missing slot array also counts as done.
    Display::displayChanged.wait(lock, [] {
        auto& slots = Display::repaintCanvasPtrs;
        if (!slots)
            return true;
        if (midRepaintThreaded.load())
            return false;
        int slotCount = std::min<int>(CANVAS_REPAINT_TOTAL, slots->length);
        for (int i = 0; i < slotCount; ++i) {
            if (slots->span()[i])
                return false;
        }
        return true;
    });
}

// The four coordinates are ignored by the overload; the whole Display screen size is passed.
void Canvas::flushGraphics() { flushGraphics(0, 0, Display::screenWidth.load(), Display::screenHeight.load()); }

void Canvas::flushGraphics(int, int, int, int)
{
    JavaPtr<Graphics> g = m_graphics.load();
    if (!g) {
        if (java::lang::System::out)
            java::lang::System::out->println(JavaPtr<java::lang::Object>(jstr(": NULL")));
        return;
    }
    bool shown = isShown();
    // 2D-over-3D builds hand the frame to the hooks. A shown canvas presents it and a hidden one
    // only closes it; a null hook does nothing.
    if (ATTEMPTS_2D_OVER_3D && !USES_3D_GRAPHICS) {
        auto& frames = canvasFrameHooks();
        if (shown) {
            if (frames.flushGraphics2DOver3D)
                frames.flushGraphics2DOver3D(g.get());
        } else if (frames.closeFrame2DOver3D) {
            frames.closeFrame2DOver3D(g.get());
        }
    } else if (shown && frameBufferUpdate()) {
        notePictureChanged();
    }
}

} // namespace javax::microedition::lcdui
