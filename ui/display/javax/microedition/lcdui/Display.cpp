/*
 * Implements the display's queries and its changes of screen. setCurrent filters out null and
 * repeated requests, then reaches setCurrentLCDUI through LCDUI_setCurrentDisplayable.
 * setCurrentLCDUI records the request as the pending next displayable and carries it out at once
 * only when nothing is shown and no change is running; otherwise it flags setCurrentRequested for
 * the tick. fulfilSetCurrentRequest takes the pending request under displayMutex, swaps it into
 * the current slots and sends hideNotify, showNotify and the alert and form hooks outside the
 * lock. setCurrentNonLCDUI swaps the current slots directly, with no notifications.
 */
#include "javax/microedition/lcdui/Display.h"
#include "LCDUI.h"
#include "PlatformGlobals.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::IllegalArgumentException;
using java::lang::IllegalStateException;
using java::lang::NullPointerException;

namespace {

    // Clears the in-progress mark of a change of screen however the notifications end.
    struct ChangeOfScreen {
        // Bound to Display::changeInProgress. The destructor clears it under displayMutex even
        // when a notification throws; otherwise every later fulfilSetCurrentRequest would keep
        // deferring.
        bool& inProgress;
        ~ChangeOfScreen()
        {
            std::lock_guard lock(Display::displayMutex);
            inProgress = false;
        }
    };

} // namespace

Display::Display()
{
    screenWidth.store(outputWidth);
    screenHeight.store(outputHeight);
}

Display::~Display() = default;

bool Display::flashBacklight(int) { return false; }

int Display::getBestImageHeight(int imageType)
{
    if (imageType == LIST_ELEMENT || imageType == CHOICE_GROUP_ELEMENT)
        return 12;
    if (imageType == ALERT)
        return (2 * screenHeight.load()) / 3;
    throw IllegalArgumentException();
}

int Display::getBestImageWidth(int imageType)
{
    if (imageType == LIST_ELEMENT || imageType == CHOICE_GROUP_ELEMENT)
        return 12;
    if (imageType == ALERT)
        return screenWidth.load();
    throw IllegalArgumentException();
}

int Display::getBorderStyle(bool highlighted) { return highlighted ? 0 : 1; }

int Display::getColor(int colorSpecifier)
{
    static constexpr int32_t colors[]
        = { LCDUI_COLOR_BACKGROUND, LCDUI_COLOR_FOREGROUND, LCDUI_COLOR_HIGHLIGHTED_BACKGROUND,
              LCDUI_COLOR_HIGHLIGHTED_FOREGROUND, LCDUI_COLOR_BORDER, LCDUI_COLOR_HIGHLIGHTED_BORDER };
    // Out-of-range specifiers answer 0 rather than throw; 0 to 5 index the table in COLOR_* order.
    if (colorSpecifier < 0 || colorSpecifier > 5)
        return 0;
    return colors[colorSpecifier];
}

bool Display::isColor() { return true; }
int Display::numAlphaLevels() { return 256; }
int Display::numColors() { return 16777216; }

// A desktop has nothing to vibrate; the answer stays the same.
bool Display::vibrate(int) { return true; }

JavaPtr<Displayable> Display::getCurrent() { return myDisplayable.load(); }

void Display::setCurrent(JavaPtr<Displayable> nextDisplayable)
{
    if (!nextDisplayable)
        return;
    // Setting the displayable that is already current does nothing, so no hide or show
    // notifications are sent.
    if (nextDisplayable == myDisplayable.load())
        return;
    LCDUI_setCurrentDisplayable(JavaPtr<Display>(this), nextDisplayable);
}

void Display::setCurrent(JavaPtr<Alert> alert, JavaPtr<Displayable> nextDisplayable)
{
    // The alert-as-next check runs before the null checks, so a null alert with an alert as next
    // throws IllegalArgumentException.
    if (nextDisplayable && nextDisplayable->castAsTypeID(ALERT_TYPE_ID))
        throw IllegalArgumentException();
    if (!alert)
        throw NullPointerException();
    if (!nextDisplayable)
        throw NullPointerException();
    // The next displayable is stored before the alert is made current, so setCurrentLCDUI's
    // alertHasNext check finds it and shows the alert as requested.
    if (auto setNext = lcduiScreenHooks().setAlertNext)
        setNext(alert.get(), nextDisplayable);
    setCurrent(java_cast<Displayable>(alert.smart));
}

void Display::setCurrentItem(JavaPtr<Item> item)
{
    if (!item)
        throw NullPointerException();
    auto& hooks = lcduiScreenHooks();
    // Without this hook no item counts as inside a form, so setCurrentItem always throws
    // IllegalStateException.
    JavaPtr<Form> form = hooks.itemContainingForm ? hooks.itemContainingForm(item.get()) : nullptr;
    if (!form)
        throw IllegalStateException();
    if (form.smart->castAsTypeID(ALERT_TYPE_ID))
        throw IllegalStateException();
    setCurrent(java_cast<Displayable>(form.smart));
    if (hooks.formHighlightItem)
        hooks.formHighlightItem(form.get(), item.get());
}

void Display::setCurrentLCDUI(JavaPtr<Displayable> nextDisplayable)
{
    if (!nextDisplayable)
        return;
    // An alert without a next displayable returns to whatever is current now.
    if (JavaPtr<Alert> alert = castByTypeId<Alert>(nextDisplayable, ALERT_TYPE_ID)) {
        auto hasNext = lcduiScreenHooks().alertHasNext;
        if (hasNext && !hasNext(alert.get())) {
            // This stores the current displayable as the alert's next and comes back through
            // setCurrent. When nothing is current yet, getCurrent is null and setCurrent throws
            // NullPointerException.
            setCurrent(alert, getCurrent());
            return;
        }
    }
    // Resolved before taking the lock, because displayMutex is never held while calling out.
    JavaPtr<Canvas> canvas = nextDisplayable->getCorrespondingCanvas();
    // A replaced pending request is moved into these locals and released only after the lock ends,
    // since dropping its last reference may run code.
    JavaPtr<Displayable> droppedNext;
    JavaPtr<Canvas> droppedCanvas;
    bool now;
    {
        std::lock_guard lock(displayMutex);
        // The last request wins.
        droppedNext = std::move(myNextDisplayable);
        droppedCanvas = std::move(myNextDisplayableCanvas);
        myNextDisplayable = nextDisplayable;
        myNextDisplayableCanvas = canvas;
        // Only the very first screen is shown on the calling thread. Once something is current, or
        // while a change is running, the ticker thread carries out the request at its next tick.
        now = myDisplayable.isNull() && !changeInProgress;
        if (!now)
            setCurrentRequested.store(1);
    }
    if (now)
        fulfilSetCurrentRequest();
}

void Display::setCurrentNonLCDUI(JavaPtr<Displayable> nextDisplayable)
{
    // java_cast yields null for a displayable that is not a Canvas, which then gets no Graphics.
    JavaPtr<Canvas> canvas = java_cast<Canvas>(nextDisplayable.smart);
    // The replaced pair is released after the lock; this path sends no hideNotify or showNotify.
    JavaPtr<Displayable> oldDisplayable;
    JavaPtr<Canvas> oldCanvas;
    {
        std::lock_guard lock(displayMutex);
        oldDisplayable = myDisplayable.exchange(nextDisplayable);
        oldCanvas = myDisplayableCanvas.exchange(canvas);
    }
    if (canvas)
        canvas->m_graphics.store(masterGraphics.load());
}

void Display::fulfilSetCurrentRequest()
{
    JavaPtr<Displayable> next;
    JavaPtr<Canvas> nextCanvas;
    {
        std::lock_guard lock(displayMutex);
        // Nothing is pending, for example because an earlier call already took the request.
        if (!myNextDisplayable)
            return;
        if (changeInProgress) {
            // Another thread is carrying out a change; this one waits for the next tick.
            setCurrentRequested.store(1);
            return;
        }
        changeInProgress = true;
        // Taken out before the notifications, so a request made meanwhile stays pending for the next tick.
        next = std::move(myNextDisplayable);
        nextCanvas = std::move(myNextDisplayableCanvas);
        setCurrentRequested.store(0);
    }
    ChangeOfScreen change { changeInProgress };

    // hideNotify goes to the canvas that is still current, before the slots change and outside the
    // lock.
    if (JavaPtr<Canvas> old = myDisplayableCanvas.load())
        old->hideNotify();
    {
        // Inner scope so the displaced pair is released here, outside the lock and before
        // showNotify runs.
        JavaPtr<Displayable> oldDisplayable;
        JavaPtr<Canvas> oldCanvas;
        {
            std::lock_guard lock(displayMutex);
            oldDisplayable = myDisplayable.exchange(next);
            oldCanvas = myDisplayableCanvas.exchange(nextCanvas);
        }
    }
    if (nextCanvas) {
        nextCanvas->m_graphics.store(masterGraphics.load());
        nextCanvas->showNotify();
    }
    if (JavaPtr<Alert> alert = castByTypeId<Alert>(next, ALERT_TYPE_ID)) {
        if (auto shown = lcduiScreenHooks().alertShowNotify)
            shown(alert.get());
    }
    // The form hook runs after every change of screen.
    if (auto tidy = lcduiScreenHooks().formTidyUp)
        tidy();
    // The tick keeps running only while the new displayable has a ticker or is a Screen. For
    // example, a Canvas with no ticker sets needToTickLCDUI to 0. next is non-null here because
    // the empty case returned above.
    bool ticks = next->getTicker() || next->castAsTypeID(SCREEN_TYPE_ID);
    needToTickLCDUI.store(ticks ? 1 : 0);
}

void Display::tidyUpPF() { }
void Display::updateScreenDimensions() { }

} // namespace javax::microedition::lcdui

// Global entry that setCurrent uses to reach setCurrentLCDUI.
void LCDUI_setCurrentDisplayable(
    JavaPtr<javax::microedition::lcdui::Display> display, JavaPtr<javax::microedition::lcdui::Displayable> d)
{
    display->setCurrentLCDUI(d);
}
