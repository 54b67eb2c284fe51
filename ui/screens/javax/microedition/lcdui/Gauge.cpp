/*
 * Holds a gauge's value and maximum under the LCDUI lock and reacts to time, keys and touch. A
 * non-interactive gauge with an INDEFINITE maximum uses value as one of four states, which drive
 * frame through tick and setValue. Any other gauge clamps value to the range from 0 to maxValue.
 * Key and touch changes go through userChanged, which repaints and notifies only when the value
 * moved. The item setters are refused while alertIndicator is set.
 */
#include "javax/microedition/lcdui/Gauge.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"

namespace javax::microedition::lcdui {

using java::lang::IllegalArgumentException;
using java::lang::String;

// maxValue is preset before setMaxValue so that its checks see a consistent state: an interactive
// gauge starts at 1 and a progress gauge at INDEFINITE, where moving to a definite maximum resets
// value to 0. setValue then clamps or checks the initial value.
Gauge* Gauge::TOLVinvokeconstructor(JavaPtr<String> label, bool isInteractive, int maximum, int initial)
{
    Item::TOLVinvokeconstructor();
    LcduiGuard ui(lcduiLock());
    // Item's own setter: the lock of an alert's indicator does not apply yet.
    Item::setLabel(label);
    interactive = isInteractive;
    value = 0;
    maxValue = interactive ? 1 : INDEFINITE;
    setMaxValue(maximum);
    setValue(initial);
    frame = 0;
    lastFrameTime = -1;
    alertIndicator = false;
    areasRegistered = false;
    // The three area names share one unique base, so the touch areas of different gauges keep
    // apart.
    JavaPtr<String> prefix = TouchScreenAreaManager::getUniqueBaseCode(jstr("Gauge"));
    leftArea = prefix + jstr("left");
    rightArea = prefix + jstr("right");
    gaugeArea = prefix + jstr("gauge");
    return this;
}

Gauge::~Gauge()
{
    gaugeArea = nullptr;
    rightArea = nullptr;
    leftArea = nullptr;
}

int Gauge::getMaxValue()
{
    LcduiGuard ui(lcduiLock());
    return maxValue;
}

int Gauge::getValue()
{
    LcduiGuard ui(lcduiLock());
    return value;
}

bool Gauge::isInteractive()
{
    LcduiGuard ui(lcduiLock());
    return interactive;
}

// An interactive gauge needs a positive maximum. Any other gauge takes INDEFINITE or a positive
// maximum, and any other value throws. Lowering the maximum pulls value down to it.
void Gauge::setMaxValue(int max)
{
    LcduiGuard ui(lcduiLock());
    if (interactive) {
        if (max <= 0)
            throw IllegalArgumentException();
        if (value > max)
            value = max;
        maxValue = max;
        return;
    }
    if (max == 0 || max < INDEFINITE)
        throw IllegalArgumentException();
    if (max == INDEFINITE) {
        // A switch to INDEFINITE leaves the gauge in CONTINUOUS_IDLE.
        if (maxValue != INDEFINITE)
            value = CONTINUOUS_IDLE;
    } else if (maxValue == INDEFINITE) {
        value = 0;
        invalidate();
    } else if (value > max) {
        value = max;
    }
    maxValue = max;
}

// A definite gauge clamps any value and never throws; an indefinite one accepts only the four
// states from CONTINUOUS_IDLE to INCREMENTAL_UPDATING.
void Gauge::setValue(int v)
{
    LcduiGuard ui(lcduiLock());
    if (maxValue != INDEFINITE) {
        value = v < 0 ? 0 : v > maxValue ? maxValue : v;
        return;
    }
    if (v < CONTINUOUS_IDLE || v > INCREMENTAL_UPDATING)
        throw IllegalArgumentException();
    value = v;
    // Each update moves the ball one step, also when the state was already this one.
    if (v == INCREMENTAL_UPDATING) {
        frame = (frame + 1) % FRAME_COUNT;
        repaint();
    }
}

// Every setter below calls this after taking the lock, so a gauge held as an alert's indicator
// throws IllegalStateException instead of changing.
void Gauge::checkUnlocked()
{
    if (alertIndicator)
        throw java::lang::IllegalStateException();
}

void Gauge::addCommand(JavaPtr<Command> cmd)
{
    LcduiGuard ui(lcduiLock());
    checkUnlocked();
    Item::addCommand(cmd);
}

void Gauge::setDefaultCommand(JavaPtr<Command> cmd)
{
    LcduiGuard ui(lcduiLock());
    checkUnlocked();
    Item::setDefaultCommand(cmd);
}

void Gauge::setItemCommandListener(JavaPtr<ItemCommandListener> l)
{
    LcduiGuard ui(lcduiLock());
    checkUnlocked();
    Item::setItemCommandListener(l);
}

void Gauge::setLabel(JavaPtr<String> newLabel)
{
    LcduiGuard ui(lcduiLock());
    checkUnlocked();
    Item::setLabel(newLabel);
}

void Gauge::setLayout(int newLayout)
{
    LcduiGuard ui(lcduiLock());
    checkUnlocked();
    Item::setLayout(newLayout);
}

void Gauge::setPreferredSize(int w, int h)
{
    LcduiGuard ui(lcduiLock());
    checkUnlocked();
    Item::setPreferredSize(w, h);
}

// The layout and sizes are fixed whatever setLayout or setPreferredSize stored, and the preferred
// sizes ignore the other dimension.
int Gauge::layoutInternal() { return LAYOUT_LEFT | LAYOUT_EXPAND; }
bool Gauge::requiresOwnRow() { return true; }
int Gauge::getMinContentHeight() { return MIN_CONTENT_HEIGHT; }
int Gauge::getMinContentWidth() { return MIN_CONTENT_WIDTH; }
int Gauge::getPrefContentWidth(int) { return MIN_CONTENT_WIDTH; }
int Gauge::getPrefContentHeight(int) { return MIN_CONTENT_HEIGHT; }

void Gauge::tick(long long)
{
    LcduiGuard ui(lcduiLock());
    // Only a running indefinite gauge animates, and it steps at most once after more than FRAME_MS
    // ms, wrapping after FRAME_COUNT frames.
    if (maxValue != INDEFINITE || value != CONTINUOUS_RUNNING)
        return;
    long long now = DisplayableCoreCanvas::m_clock();
    if (now - lastFrameTime > FRAME_MS) {
        lastFrameTime = now;
        frame = (frame + 1) % FRAME_COUNT;
        repaint();
    }
}

void Gauge::userChanged(int before)
{
    if (value == before)
        return;
    repaint();
    notifyStateChanged();
}

// An alert's indicator or an indefinite gauge returns false, so the focus moves on. Otherwise LEFT
// and RIGHT keep the focus, even at a limit or when nothing can change, and move an interactive
// value by one.
bool Gauge::traverse(int dir, int, int, JavaPtr<JArray<int>>)
{
    LcduiGuard ui(lcduiLock());
    if (alertIndicator || maxValue == INDEFINITE)
        return false;
    if (interactive) {
        int before = value;
        if (dir == Canvas::LEFT && value > 0)
            --value;
        else if (dir == Canvas::RIGHT && value < maxValue)
            ++value;
        userChanged(before);
    }
    return dir == Canvas::LEFT || dir == Canvas::RIGHT;
}

// This only marks the areas as stale; the next bar paint registers them again.
void Gauge::rebuildTouchscreenAreas()
{
    LcduiGuard ui(lcduiLock());
    areasRegistered = false;
}

void Gauge::touchscreenAreaEvent(JavaPtr<String> name, int type, int x, int, int, int, bool)
{
    LcduiGuard ui(lcduiLock());
    // Releases are ignored. The arrows act only on a press, while the bar answers presses and any
    // other event type.
    if (!interactive || maxValue == INDEFINITE || type == TouchScreenAreaListener::EVENT_RELEASED)
        return;
    int before = value;
    long long next = value;
    if (type == TouchScreenAreaListener::EVENT_PRESSED && name->equals(leftArea)) {
        --next;
    } else if (type == TouchScreenAreaListener::EVENT_PRESSED && name->equals(rightArea)) {
        ++next;
    } else if (name->equals(gaugeArea) && drawnBlocks > 0) {
        // Each block stands for maxValue / blocks units; the block under the point and those before it fill.
        next = (static_cast<long long>(x / BLOCK_PITCH) + 1) * maxValue / drawnBlocks;
    } else {
        return;
    }
    // next is 64-bit, so stepping past either end is simply clamped back into the range.
    value = static_cast<int>(next < 0 ? 0 : next > maxValue ? maxValue : next);
    userChanged(before);
}

} // namespace javax::microedition::lcdui
