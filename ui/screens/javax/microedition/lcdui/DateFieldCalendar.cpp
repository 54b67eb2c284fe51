/*
 * Runs the month picker. It steps the shown month and year, moves focus among the year row, the
 * month row and the day grid, maps touches to days or steps, and draws the panel. Focus is either
 * a header row (selectedDay is -1, headerRow 0 for the year, 1 for the month) or a day in the
 * grid. Every step of the shown month or year is followed by m_yearOrMonthChanged. The paint
 * registers the arrow and grid areas in the form overlay group each time it draws.
 */
#include "LCDUI.h"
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
    constexpr int TOP_HCENTER = Graphics::TOP | Graphics::HCENTER;
    constexpr int CENTRED = Graphics::HCENTER | Graphics::VCENTER;
}

// Months and years step by one; nothing goes below January 1970.
void DateField::stepMonth(int step)
{
    // Going back from January moves to December of the year before, unless the year is already
    // FIRST_YEAR; going forward has no upper bound.
    if (step < 0) {
        if (shownMonth > 0) {
            --shownMonth;
        } else if (shownYear > FIRST_YEAR) {
            shownMonth = 11;
            --shownYear;
        }
    } else if (shownMonth < 11) {
        ++shownMonth;
    } else {
        shownMonth = 0;
        ++shownYear;
    }
}

void DateField::stepYear(int step)
{
    if (step > 0)
        ++shownYear;
    else if (shownYear > FIRST_YEAR)
        --shownYear;
}

void DateField::calendarTraverse(int dir)
{
    inTraverse = true;
    if (selectedDay == -1) {
        int month = shownMonth;
        int year = shownYear;
        // From the year row, DOWN goes to the month row, and from the month row it goes into the
        // grid at day 1; UP at the year row does nothing. LEFT and RIGHT step the year or the
        // month, depending on the row.
        if (dir == Canvas::UP && headerRow > 0)
            headerRow = 0;
        else if (dir == Canvas::DOWN && headerRow == 0)
            headerRow = 1;
        else if (dir == Canvas::DOWN)
            selectedDay = 1;
        else if (dir == Canvas::LEFT || dir == Canvas::RIGHT)
            headerRow == 0 ? stepYear(dir == Canvas::LEFT ? -1 : 1) : stepMonth(dir == Canvas::LEFT ? -1 : 1);
        // m_yearOrMonthChanged runs only when a step really changed the month or year; for
        // example, it does not run for LEFT on January 1970.
        if (month != shownMonth || year != shownYear)
            m_yearOrMonthChanged(shownMonth, shownYear);
    } else {
        // In the grid, LEFT and RIGHT move one day, and UP and DOWN move a week.
        int d = selectedDay;
        if (dir == Canvas::UP)
            d -= 7;
        else if (dir == Canvas::LEFT)
            d -= 1;
        else if (dir == Canvas::RIGHT)
            d += 1;
        else if (dir == Canvas::DOWN)
            d += 7;
        // Moving above day 1 returns to the month row. Moving past the last day leaves the day
        // unchanged: DOWN from 28 in a 30-day month gives 35, and the day stays at 28.
        if (d < 1) {
            selectedDay = -1;
            headerRow = 1;
        } else if (d <= daysInShownMonth()) {
            selectedDay = d;
        }
    }
    repaint();
}

void DateField::calendarTouch(const JavaPtr<String>& name, int type, int x, int y)
{
    if (name->equals(calendarArea)) {
        // A drag may wander off the grid; only points on it choose a day.
        if (x < 0 || y < 0 || x >= 7 * cellWidth || y >= 6 * cellHeight)
            return;
        // x and y are relative to the area, which starts below the weekday row. Example: cells 20
        // wide, firstWeekday 3, x 45 and y 10 give 2 + 1 + 0 - 2 = day 1.
        int d = x / cellWidth + 1 + (y / cellHeight) * 7 - (firstWeekday - 1);
        if (d >= 1 && d <= daysInShownMonth()) {
            selectedDay = d;
            repaint();
        }
        return;
    }
    // The arrows act on the press; a name that matches none of them changes nothing.
    if (type != TouchScreenAreaListener::EVENT_PRESSED)
        return;
    if (name->equals(monthDecArea))
        stepMonth(-1);
    else if (name->equals(monthIncArea))
        stepMonth(1);
    else if (name->equals(yearDecArea))
        stepYear(-1);
    else if (name->equals(yearIncArea))
        stepYear(1);
    else
        return;
    m_yearOrMonthChanged(shownMonth, shownYear);
}

void DateField::m_paintCalendar(JavaPtr<Graphics> g, int, int)
{
    int fh = calendarFont->getHeight();
    int cw = cellWidth;
    int ch = cellHeight;
    int gw = 7 * cw;
    // Height: the weekday row and six week rows, plus two header lines and their two 3-pixel gaps.
    int th = 7 * ch + 6 + 2 * fh;
    // The panel is centred in the form's width and in its height below the reserved top.
    int top = (formHeight() - th) / 2 + unreservedTop();
    int left = (formWidth() - gw) / 2;
    int cx = left + gw / 2;
    // Undoing the item's translation and widening the clip puts drawing in screen coordinates over
    // the whole screen, the same coordinates the overlay areas use.
    g->translate(-g->getTranslateX(), -g->getTranslateY());
    g->setClip(0, 0, Display::screenWidth.load(), Display::screenHeight.load());

    g->setColor(LCDUI_COLOR_BACKGROUND);
    // The frame reaches 20 pixels past the grid on each side and 10 above and below.
    g->fillRect(left - 20, top - 10, gw + 40, th + 20);
    g->setColor(LCDUI_COLOR_BORDER);
    g->drawRect(left - 20, top - 10, gw + 40, th + 20);

    for (int r = 0; r < 2; ++r) {
        // Row 0 is the year and row 1 the month; each keeps a fixed width, so the arrows do not
        // move when the text changes.
        int y = top + r * (fh + 3);
        JavaPtr<String> text
            = r == 0 ? jstr("") + shownYear : LCDUI_stringsGet(LCDUI_STRINGS_MONTH_JANUARY + shownMonth);
        int w = r == 0 ? yearWidth : monthNameWidth;
        bool focused = selectedDay == -1 && headerRow == r;
        g->setColor(focused ? LCDUI_COLOR_HIGHLIGHTED_BACKGROUND : LCDUI_COLOR_BACKGROUND);
        g->fillRect(cx - w / 2, y, w, fh);
        g->setColor(focused ? LCDUI_COLOR_HIGHLIGHTED_FOREGROUND : LCDUI_COLOR_FOREGROUND);
        g->drawString(text, cx, y, TOP_HCENTER);
        // The arrows sit outside the text box, with their outer edges (w + 22) / 2 from the
        // centre.
        int a = w + 22;
        int ay = y + (fh - ARROW) / 2;
        int leftX = cx - a / 2;
        int rightX = cx + a / 2 - ARROW;
        g->setColor(LCDUI_COLOR_FOREGROUND);
        DisplayableCoreCanvas::drawHorizontalArrow(g, true, leftX, ay, ARROW, ARROW, 0, 0);
        DisplayableCoreCanvas::drawHorizontalArrow(g, false, rightX, ay, ARROW, ARROW, 0, 0);
        int bottom = y + (fh + ARROW) / 2;
        TouchScreenAreaManager::registerArea(leftX, ay, leftX + ARROW, bottom, r == 0 ? yearDecArea : monthDecArea,
            touchListener, TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY);
        TouchScreenAreaManager::registerArea(rightX, ay, rightX + ARROW, bottom, r == 0 ? yearIncArea : monthIncArea,
            touchListener, TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY);
    }

    int gy = top + 2 * (fh + 3);
    // The grid area skips the weekday row, so calendarTouch gets y measured from the first week
    // row, over six rows in all.
    TouchScreenAreaManager::registerArea(left, gy + ch, left + 7 * cw, gy + 7 * ch, calendarArea, touchListener,
        TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY);
    int days = daysInShownMonth();
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            int x = left + c * cw;
            int y = gy + r * ch;
            JavaPtr<String> text;
            int day = -1;
            if (r == 0) {
                // The weekday row starts on Sunday and shows the first letter of each name.
                text = LCDUI_stringsGet(LCDUI_STRINGS_WEEK_SUNDAY + c)->substring(0, 1);
            } else {
                // firstWeekday is the column of day 1 plus one: with firstWeekday 4, row 1 column
                // 3 is day 1.
                day = (r - 1) * 7 + c + 1 - (firstWeekday - 1);
                if (day >= 1 && day <= days)
                    text = jstr("") + day;
            }
            // Only a drawn day equal to selectedDay is filled, so no cell is lit while the focus
            // is on a header row.
            bool chosen = text && day != -1 && day == selectedDay;
            if (chosen) {
                g->setColor(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND);
                g->fillRect(x, y, cw, ch);
            }
            if (text) {
                g->setColor(chosen ? LCDUI_COLOR_HIGHLIGHTED_FOREGROUND : LCDUI_COLOR_FOREGROUND);
                g->drawString(text, x + cw / 2, y + ch / 2, CENTRED);
            }
            g->setColor(LCDUI_COLOR_BORDER);
            g->drawRect(x, y, cw, ch);
        }
    }
}

} // namespace javax::microedition::lcdui
