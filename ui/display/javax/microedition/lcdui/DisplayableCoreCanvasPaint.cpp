/*
 * Draws the core canvas chrome: title bar, soft-key bar, keyboard-toggle icon, the on-screen
 * keyboard when shown, ticker strip, vertical scrollbar and popup menu, in that order so later
 * parts lie over earlier ones. While m_touchAreasInvalid is set, each drawn control also registers
 * its rectangle, given by corner coordinates, with TouchScreenAreaManager under the core-canvas
 * group and m_touchListener. paint clears the flag at its end, so areas are registered again only
 * after something sets it. In ticker-only mode just the ticker and the menu are drawn.
 */
#include "LCDUI.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvasScreenHooks.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;

namespace {

    constexpr int TOP_LEFT = Graphics::TOP | Graphics::LEFT;
    constexpr int BOTTOM_LEFT = Graphics::BOTTOM | Graphics::LEFT;
    constexpr int BOTTOM_RIGHT = Graphics::BOTTOM | Graphics::RIGHT;
    constexpr int CORE_GROUP = TouchScreenAreaManager::AREA_GROUP_CORE_CANVAS;

    // A command's long label when it has one, else its short label.
    JavaPtr<String> menuLabel(const JavaPtr<Command>& c)
    {
        return c->getLongLabel() ? c->getLongLabel() : c->getLabel();
    }

} // namespace

void DisplayableCoreCanvas::paint(JavaPtr<Graphics> g)
{
    InputScope inside(this);
    if (m_tickerOnly) {
        paintTicker(g);
        return;
    }
    int w = Display::screenWidth.load();
    int h = Display::screenHeight.load();
    int half = w >> 1;
    // Resets the clip to the whole screen so a clip left by earlier drawing cannot cut the chrome.
    g->setClip(0, 0, w, h);

    Displayable* screen = screenParent();
    // The title bar is drawn only when the screen parent has a title. Its height is the title font
    // plus 4, with the text 2 px down.
    if (JavaPtr<String> title = screen ? screen->getTitle() : nullptr) {
        int th = m_titleFont->getHeight() + 4;
        g->setColor(LCDUI_COLOR_BACKGROUND);
        g->fillRect(0, 0, w, th);
        g->setColor(LCDUI_COLOR_BORDER);
        g->drawRect(0, 0, w, th);
        g->setColor(LCDUI_COLOR_FOREGROUND);
        g->setFont(m_titleFont);
        g->drawString(title, 0, 2, TOP_LEFT);
        g->drawLine(0, th, w, th);
    }

    int sh = m_softkeyFont->getHeight() + 4;
    int y0 = h - sh;
    g->setColor(LCDUI_COLOR_BACKGROUND);
    g->fillRect(0, y0, w, sh);
    g->setColor(LCDUI_COLOR_BORDER);
    g->drawLine(half, y0, half, h);
    g->drawLine(0, y0, w, y0);

    JavaPtr<String> forwardLabel = m_forwardCommand ? m_forwardCommand->getLabel() : nullptr;
    JavaPtr<String> backLabel = m_backCommand ? m_backCommand->getLabel() : nullptr;
    // A needed menu replaces the forward label with the menu label, and an open popup menu
    // overrides both soft keys with cancel and select.
    if (m_menuNeeded)
        forwardLabel = LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_MENU);
    if (m_popupMenuOpen) {
        backLabel = LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_CANCEL);
        forwardLabel = LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_SELECT);
    }
    g->setFont(m_softkeyFont);
    bool backOnLeft = LCDUI_SOFTKEYS_RENDER_BACK_ON_LEFT != 0;
    // Draws one soft key in its half of the bar. A null label draws nothing and registers no area,
    // and a pressed key fills its half with the highlight colour before its label is drawn.
    auto softKey = [&](const JavaPtr<String>& label, bool pressed, bool onLeft, const JavaPtr<String>& areaName) {
        if (!label)
            return;
        if (pressed) {
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND);
            if (onLeft)
                g->fillRect(0, y0, half, sh);
            else
                g->fillRect(half, y0, w, sh);
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_FOREGROUND);
        } else {
            g->setColor(LCDUI_COLOR_FOREGROUND);
        }
        if (onLeft)
            g->drawString(label, 0, h - 2, BOTTOM_LEFT);
        else
            g->drawString(label, w, h - 2, BOTTOM_RIGHT);
        // Mirrored soft keys draw their labels but take no touches.
        if (backOnLeft && m_touchAreasInvalid) {
            if (onLeft)
                TouchScreenAreaManager::registerArea(0, y0, half, h, areaName, m_touchListener, CORE_GROUP);
            else
                TouchScreenAreaManager::registerArea(half, y0, w, h, areaName, m_touchListener, CORE_GROUP);
        }
    };
    softKey(backLabel, m_backSoftkeyPressed, backOnLeft, m_backAreaName);
    softKey(forwardLabel, m_forwardSoftkeyPressed, !backOnLeft, m_forwardAreaName);

    // The keyboard-toggle icon is 15 px wide and three quarters of the bar's height, centred both
    // ways. With sh = 16, ih = 12 and iy = h - 14, leaving 2 px above and below it within the bar.
    int ih = (3 * sh) / 4;
    int ix = (w - 15) >> 1;
    int iy = h - ((ih + sh) >> 1);
    g->setColor(m_keyboardTogglePressed ? LCDUI_COLOR_HIGHLIGHTED_BACKGROUND : LCDUI_COLOR_BACKGROUND);
    g->fillRect(ix, iy, 15, ih);
    g->setColor(LCDUI_COLOR_FOREGROUND);
    g->drawRect(ix, iy, 15, ih);
    g->setColor(m_keyboardTogglePressed ? LCDUI_COLOR_HIGHLIGHTED_FOREGROUND : LCDUI_COLOR_FOREGROUND);
    int dotsY = iy + ((ih - 3) >> 1);
    // Three rows of 1-px dots, 2 px apart. Rows 0 and 2 have six dots at x 2 to 12, and row 1 has
    // five dots at x 3 to 11, staggered between them.
    for (int row = 0; row < 3; ++row) {
        int first = row == 1 ? 3 : 2;
        int last = row == 1 ? 11 : 12;
        for (int x = first; x <= last; x += 2)
            g->fillRect(ix + x, dotsY + 2 * row, 1, 1);
    }
    if (m_touchAreasInvalid)
        TouchScreenAreaManager::registerArea(
            ix, iy, ix + 15, iy + ih, m_keyboardToggleAreaName, m_touchListener, CORE_GROUP);

    if (OnScreenKeyboard::isShown())
        OnScreenKeyboard::paint(g);

    paintTicker(g);

    if (m_verticalScrollbarVisible) {
        int sx = w - SCROLLBAR_WIDTH;
        int top = m_unreservedArea->span()[1];
        int bottom = m_unreservedArea->span()[3];
        int vis = bottom - top;
        g->setColor(LCDUI_COLOR_BACKGROUND);
        g->fillRect(sx, top, 15, vis);
        g->setColor(LCDUI_COLOR_BORDER);
        g->drawRect(sx, top, 15, vis);
        // The track sits 11 px in from both ends, and the thumb's height and position scale by the
        // visible share of m_verticalHeight. With vis = 200 (tl = 178), a height of 400 and a
        // scroll position of 100, the thumb is 89 px tall and starts 44 px down the track.
        int tl = vis - 22;
        int ty = top + 11;
        g->setColor(LCDUI_COLOR_FOREGROUND);
        g->drawRect(w - 13, ty, 11, tl);
        if (m_verticalHeight > vis && m_verticalHeight > 0) { // a screen shorter than its chrome has vis < 0
            int bh = vis * tl / m_verticalHeight;
            int by = ty + m_verticalScrollPos * tl / m_verticalHeight;
            g->fillRect(w - 13, by, 11, bh);
            auto arrow = [&](bool up, int ay, bool pressed) {
                g->setColor(pressed ? LCDUI_COLOR_HIGHLIGHTED_BACKGROUND : LCDUI_COLOR_BACKGROUND);
                g->fillRect(w - 13, ay, 11, 7);
                g->setColor(pressed ? LCDUI_COLOR_HIGHLIGHTED_FOREGROUND : LCDUI_COLOR_FOREGROUND);
                drawVerticalArrow(g, up, w - 13, ay, 11, 7, 0, 0);
            };
            // Each arrow is drawn only when there is content to scroll to in its direction. With
            // zero shaft width and length, drawVerticalArrow draws a plain triangle.
            if (m_verticalScrollPos > 0)
                arrow(true, top + 2, m_scrollUpPressed);
            if (m_verticalScrollPos + vis < m_verticalHeight)
                arrow(false, bottom - 9, m_scrollDownPressed);
            if (m_touchAreasInvalid) {
                TouchScreenAreaManager::registerArea(
                    sx, top, sx + 15, top + 9, m_scrollUpAreaName, m_touchListener, CORE_GROUP);
                TouchScreenAreaManager::registerArea(
                    sx, bottom - 9, sx + 15, bottom - 2, m_scrollDownAreaName, m_touchListener, CORE_GROUP);
                // Stores the track length of the layout whose areas were just registered.
                m_scrollTrackLength = tl;
            }
            // Registering the name again moves the box's area after a scroll.
            if (m_touchAreasInvalid || m_scrollPosChanged)
                TouchScreenAreaManager::registerArea(
                    sx, by, sx + 15, by + bh, m_scrollBoxAreaName, m_touchListener, CORE_GROUP);
        }
    }

    // The menu comes last so it covers the scrollbar and everything else.
    paintPopupMenu(g);
    // The flags are cleared only after every part has had its chance to register.
    m_touchAreasInvalid = false;
    m_scrollPosChanged = false;
}

// Draws the ticker strip at m_tickerY, as tall as the ticker font plus 4, only when the screen
// parent has a ticker. Unset hooks give no text and a time of 0. The popup menu is drawn
// afterwards so it stays above the strip, also in ticker-only mode.
void DisplayableCoreCanvas::paintTicker(JavaPtr<Graphics> g)
{
    Displayable* screen = screenParent();
    if (JavaPtr<Ticker> ticker = screen ? screen->getTicker() : nullptr) {
        int w = Display::screenWidth.load();
        int th = m_tickerFont->getHeight() + 4;
        g->setColor(LCDUI_COLOR_BACKGROUND);
        g->fillRect(0, m_tickerY, w, th);
        g->setColor(LCDUI_COLOR_BORDER);
        g->drawRect(0, m_tickerY, w, th);
        g->setColor(LCDUI_COLOR_FOREGROUND);
        g->setFont(m_tickerFont);
        auto& hooks = coreCanvasScreenHooks();
        JavaPtr<String> text = hooks.tickerDrawableString ? hooks.tickerDrawableString(ticker.get()) : nullptr;
        long long t = hooks.tickerTotalTickedTimeMS ? hooks.tickerTotalTickedTimeMS(ticker.get()) : 0;
        // With w = 176 and a text 100 px wide the cycle is 276; after 300 px of travel the offset
        // is 24 and the text starts at x = 152. The modulo is skipped when the cycle is 0.
        long long cycle = static_cast<long long>(w) + m_tickerTextWidth;
        // The text enters at the right edge, crosses the strip and starts again once it has left it.
        long long offset = cycle > 0 ? (t * Displayable::TICKER_PIXELS_PER_SEC / 1000) % cycle : 0;
        if (text)
            g->drawString(text, static_cast<int>(w - offset), m_tickerY + 2, TOP_LEFT);
    }
    paintPopupMenu(g);
}

// Draws the open popup menu, one row per command, and registers each row while m_touchAreasInvalid
// is set. Nothing is drawn while the menu is closed or has no commands.
void DisplayableCoreCanvas::paintPopupMenu(JavaPtr<Graphics> g)
{
    if (!m_popupMenuOpen || !m_popupMenuCommands)
        return;
    int w = Display::screenWidth.load();
    int h = Display::screenHeight.load();
    // Since the soft-key bar is that font plus 4 tall, this puts the menu's bottom edge on the
    // bar's top edge.
    int my = h - 4 - m_popupMenuHeight - m_softkeyFont->getHeight();
    // The menu hugs the right edge when back is drawn on the left, which is the side the forward
    // soft key then takes; otherwise it hugs the left edge.
    int mx = LCDUI_SOFTKEYS_RENDER_BACK_ON_LEFT ? w - m_popupMenuWidth : 0;
    // Rows are the menu font plus 4 tall, start 5 px below the menu's top and are inset 2 px on
    // each side.
    int eh = m_menuFont->getHeight() + 4;
    g->setColor(LCDUI_COLOR_BACKGROUND);
    g->fillRect(mx, my, m_popupMenuWidth, m_popupMenuHeight);
    g->setColor(LCDUI_COLOR_BORDER);
    g->drawRect(mx, my, m_popupMenuWidth, m_popupMenuHeight);
    g->setFont(m_menuFont);
    g->setColor(LCDUI_COLOR_FOREGROUND);
    int y = my + 5;
    for (int i = 0; i < m_popupMenuCommands->length; ++i) {
        JavaPtr<String> label = menuLabel(m_popupMenuCommands->span()[i]);
        if (i == m_popupMenuHighlight) {
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND);
            g->fillRect(mx + 2, y, m_popupMenuWidth - 4, eh);
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_FOREGROUND);
            g->drawString(label, mx + 2, y + 2, TOP_LEFT);
            // Restores the normal colour for the rows after the highlighted one.
            g->setColor(LCDUI_COLOR_FOREGROUND);
        } else {
            g->drawString(label, mx + 2, y + 2, TOP_LEFT);
        }
        // Adding the index to m_popupAreaName gives each row its own area name.
        if (m_touchAreasInvalid)
            TouchScreenAreaManager::registerArea(
                mx + 2, y, mx + 2 + m_popupMenuWidth - 4, y + eh, m_popupAreaName + i, m_touchListener, CORE_GROUP);
        y += eh;
    }
}

// Outlines an arrow w wide and h tall: a head from the full width to a tip at the middle, then a
// centred shaft sw wide and sl long. It points up with the tip at y or down with the tip at y + h.
// With w = 11 and sw = 3, half is 5 and the shaft runs from x + 4 to x + 7. With sw and sl both 0
// the shaft lines collapse and a closed triangle remains.
void DisplayableCoreCanvas::drawVerticalArrow(JavaPtr<Graphics> g, bool up, int x, int y, int w, int h, int sw, int sl)
{
    int half = w / 2;
    int inset = (w - sw) / 2;
    if (up) {
        int yb = y + h - sl;
        int end = y + h;
        g->drawLine(x, yb, x + half, y);
        g->drawLine(x + w, yb, x + half, y);
        g->drawLine(x, yb, x + inset, yb);
        g->drawLine(x + w, yb, x + w - inset, yb);
        g->drawLine(x + inset, yb, x + inset, end);
        g->drawLine(x + w - inset, yb, x + w - inset, end);
        g->drawLine(x + inset, end, x + w - inset, end);
    } else {
        int yb = y + sl;
        int tip = y + h;
        g->drawLine(x, yb, x + half, tip);
        g->drawLine(x + w, yb, x + half, tip);
        g->drawLine(x, yb, x + inset, yb);
        g->drawLine(x + w, yb, x + w - inset, yb);
        g->drawLine(x + inset, yb, x + inset, y);
        g->drawLine(x + w - inset, yb, x + w - inset, y);
        g->drawLine(x + inset, y, x + w - inset, y);
    }
}

// Draws the same arrow turned sideways: the head spans the full height h to a tip at mid-height,
// and the shaft is st thick and sl long. It points left with the tip at x or right with the tip at
// x + w.
void DisplayableCoreCanvas::drawHorizontalArrow(
    JavaPtr<Graphics> g, bool left, int x, int y, int w, int h, int st, int sl)
{
    int half = h / 2;
    int inset = (h - st) / 2;
    if (left) {
        int xb = x + w - sl;
        int end = x + w;
        g->drawLine(x, y + half, xb, y);
        g->drawLine(x, y + half, xb, y + h);
        g->drawLine(xb, y, xb, y + inset);
        g->drawLine(xb, y + h, xb, y + h - inset);
        g->drawLine(xb, y + inset, end, y + inset);
        g->drawLine(xb, y + h - inset, end, y + h - inset);
        g->drawLine(end, y + inset, end, y + h - inset);
    } else {
        int xb = x + sl;
        int tip = x + w;
        g->drawLine(tip, y + half, xb, y);
        g->drawLine(tip, y + half, xb, y + h);
        g->drawLine(xb, y, xb, y + inset);
        g->drawLine(xb, y + h, xb, y + h - inset);
        g->drawLine(xb, y + inset, x, y + inset);
        g->drawLine(xb, y + h - inset, x, y + h - inset);
        g->drawLine(x, y + inset, x, y + h - inset);
    }
}

} // namespace javax::microedition::lcdui
