/*
 * Supplies the framework-drawn screens with their shown test, a needs-relayout flag read and
 * written under the LCDUI lock, and the per-tick hook that hands elapsed milliseconds to the
 * screen's core canvas.
 */
#include "javax/microedition/lcdui/Screen.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/LcduiLock.h"

namespace javax::microedition::lcdui {

Screen* Screen::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

bool Screen::isShown()
{
    // An interrupted screen reports itself not shown even while the display still holds it.
    if (isInterrupted.load())
        return false;
    // By identity and without counting: this screen may still be under construction.
    return Display::myDisplayable.load().smart == static_cast<java::lang::Smart*>(this);
}

void Screen::relayout() { }

void Screen::setNeedsRelayout(bool needs)
{
    LcduiGuard ui(lcduiLock());
    m_needsRelayout = needs;
}

bool Screen::needsRelayout()
{
    LcduiGuard ui(lcduiLock());
    return m_needsRelayout;
}

void Screen::tick(long long ms)
{
    LcduiGuard ui(lcduiLock());
    // The tick goes on only when a canvas exists and its type-ID cast yields a core canvas;
    // otherwise it is dropped.
    JavaPtr<Canvas> canvas = getCorrespondingCanvas();
    if (auto* core = canvas
            ? static_cast<DisplayableCoreCanvas*>(canvas->castAsTypeID(DisplayableCoreCanvas::TOLVclassTypeID))
            : nullptr)
        core->tick(ms);
}

} // namespace javax::microedition::lcdui
