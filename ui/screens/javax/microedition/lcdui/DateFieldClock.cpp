/*
 * Runs the clock picker over clockFields, which holds four values for hour (0 to 11), minute,
 * second and AM/PM, with clockField as the focused field. Keys and touches change the focused
 * value or move the focus. Each such change ends in wrapClock, so both stay in range before the
 * repaint. The paint draws the time text with the focused field highlighted, then registers the
 * step arrows, the field boxes and the previous/next arrows in the form overlay group.
 */
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/DateField.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;

namespace {
    constexpr int TOP_LEFT = Graphics::TOP | Graphics::LEFT;

    // Works for negative values too: wrapped(-1, 12) is 11, and wrapped(60, 60) is 0.
    int wrapped(int value, int limit) { return ((value % limit) + limit) % limit; }
}

// The focus runs round the four fields, and each value round its range.
void DateField::wrapClock()
{
    // The index is wrapped first, so the value lookup stays inside the four fields. Only the
    // focused value is wrapped, since every step changes just that one.
    clockField = wrapped(clockField, 4);
    int* value = &clockFields->span()[clockField];
    *value = wrapped(*value, CLOCK_FIELD_LIMITS[clockField]);
}

void DateField::clockTraverse(int dir)
{
    inTraverse = true;
    // UP lowers the value and DOWN raises it, matching the decrement arrow drawn above the field
    // and the increment arrow below it.
    if (dir == Canvas::UP)
        --clockFields->span()[clockField];
    else if (dir == Canvas::DOWN)
        ++clockFields->span()[clockField];
    else if (dir == Canvas::LEFT)
        --clockField;
    else if (dir == Canvas::RIGHT)
        ++clockField;
    wrapClock();
    repaint();
}

void DateField::clockTouch(const JavaPtr<String>& name, int type, bool inside)
{
    bool pressed = type == TouchScreenAreaListener::EVENT_PRESSED;
    bool releasedInside = type == TouchScreenAreaListener::EVENT_RELEASED && inside;
    // Steps act on the press, while moving the focus needs a release still inside the area.
    if (pressed && name->equals(timeFieldDecArea)) {
        --clockFields->span()[clockField];
    } else if (pressed && name->equals(timeFieldIncArea)) {
        ++clockFields->span()[clockField];
    } else if (releasedInside && name->equals(timeFieldPrevArea)) {
        --clockField;
    } else if (releasedInside && name->equals(timeFieldNextArea)) {
        ++clockField;
    } else if (releasedInside) {
        // "clockfield" and the field's digit.
        int at = name->indexOf(clockFieldArea);
        int digitAt = at + clockFieldArea->length();
        // Exactly one character must follow the match, so a name ending in clockfield2 focuses
        // field 2; anything else is ignored.
        if (at >= 0 && digitAt + 1 == name->length()) {
            int field = name->charAt(digitAt) - '0';
            if (field >= 0 && field < 4)
                clockField = field;
        }
    }
    wrapClock();
    repaint();
}

void DateField::m_paintClock(JavaPtr<Graphics> g, int, int)
{
    int fh = clockFont->getHeight();
    // Sized from the sample 88:88:88 AM plus 22 pixels for the two side arrows.
    int tw = clockFont->stringWidth(jstr("88:88:88 AM")) + 22;
    int th = fh + 16;
    int left = (formWidth() - tw) / 2;
    int top = (formHeight() - th) / 2;
    g->translate(-g->getTranslateX(), -g->getTranslateY());
    int screenW = Display::screenWidth.load();
    int screenH = Display::screenHeight.load();
    g->setClip(0, 0, screenW, screenH);
    g->setColor(LCDUI_COLOR_BACKGROUND);
    g->fillRect(left - 20, top - 10, tw + 40, th + 20);
    g->setColor(LCDUI_COLOR_BORDER);
    g->drawRect(left - 20, top - 10, tw + 40, th + 20);

    g->setFont(clockFont);
    g->setColor(LCDUI_COLOR_FOREGROUND);
    const int* f = clockFields->span();
    // f[3] of 0 means AM; f[0] runs from 0 to 11, and m_timeToString shows 0 as 12.
    JavaPtr<String> t = m_timeToString(f[0], f[1], f[2], f[3] == 0);
    int tx = left + tw / 2 - clockFont->stringWidth(t) / 2;
    int ty = top + th / 2 - fh / 2;
    g->drawString(t, tx, ty, TOP_LEFT);
    int ay = top + (th - ARROW) / 2;
    DisplayableCoreCanvas::drawHorizontalArrow(g, true, left, ay, ARROW, ARROW, 0, 0);
    DisplayableCoreCanvas::drawHorizontalArrow(g, false, left + tw - ARROW, ay, ARROW, ARROW, 0, 0);

    // Only the focused field shows in the highlight colours: the text is drawn again clipped to it.
    int p = CLOCK_FIELD_CHAR_POS[clockField];
    // The field's box spans its two characters, measured from the start of the drawn text so it
    // lines up with what was drawn.
    int fx = tx + clockFont->substringWidth(t, 0, p);
    int fw = clockFont->substringWidth(t, p, 2);
    g->setClip(fx, ty, fw, fh);
    g->setColor(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND);
    g->fillRect(fx, ty, fw, fh);
    g->setColor(LCDUI_COLOR_HIGHLIGHTED_FOREGROUND);
    g->drawString(t, tx, ty, TOP_LEFT);
    g->setColor(LCDUI_COLOR_FOREGROUND);
    g->setClip(0, 0, screenW, screenH);
    // The step arrows sit 8 pixels above and 3 below the field, and their touch areas cover the
    // same 5-pixel bands.
    DisplayableCoreCanvas::drawVerticalArrow(g, true, fx, ty - 8, fw, 5, 0, 0);
    DisplayableCoreCanvas::drawVerticalArrow(g, false, fx, ty + fh + 3, fw, 5, 0, 0);

    constexpr int group = TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY;
    TouchScreenAreaManager::registerArea(fx, ty - 8, fx + fw, ty - 3, timeFieldDecArea, touchListener, group);
    TouchScreenAreaManager::registerArea(fx, ty + fh + 3, fx + fw, ty + fh + 8, timeFieldIncArea, touchListener, group);
    for (int i = 0; i < 4; ++i) {
        int pi = CLOCK_FIELD_CHAR_POS[i];
        int x = tx + clockFont->substringWidth(t, 0, pi);
        // Each field box is named clockFieldArea followed by its index, which clockTouch reads
        // back.
        TouchScreenAreaManager::registerArea(
            x, ty, x + clockFont->substringWidth(t, pi, 2), ty + fh, clockFieldArea + i, touchListener, group);
    }
    int bottom = top + (th + ARROW) / 2;
    TouchScreenAreaManager::registerArea(left, ay, left + ARROW, bottom, timeFieldPrevArea, touchListener, group);
    TouchScreenAreaManager::registerArea(
        left + tw - ARROW, ay, left + tw, bottom, timeFieldNextArea, touchListener, group);
}

} // namespace javax::microedition::lcdui
