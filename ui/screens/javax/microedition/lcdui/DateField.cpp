/*
 * Keeps the field's mode, value and zone, and turns the value into the one or two text lines the
 * form shows. It also handles focus, FIRE and touches on those lines. setDate and setInputMode
 * rebuild the lines through m_updateFormItemStrings, and paint and the size queries read the lines
 * and lineCount it leaves. While a picker is open (view is not VIEW_NONE), paint draws it after
 * the lines, and traverse and touch events go to the calendar or clock handlers instead. m_init
 * sets up the fonts, the calendar cell sizes and the touch area names built on one unique base per
 * field.
 */
#include "javax/microedition/lcdui/DateField.h"
#include "LCDUI.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/util/Calendar.h"
#include "java/util/Date.h"
#include "java/util/TimeZone.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;
using java::util::Calendar;

namespace {
    constexpr int TOP_LEFT = Graphics::TOP | Graphics::LEFT;

    // Two digits, with a leading "0" below 10.
    JavaPtr<String> twoDigits(int value) { return (value < 10 ? jstr("0") : jstr("")) + value; }
}

// The range of each clock field, in the order hour (0 to 11), minute, second and AM/PM (0 for AM);
// each value stays in 0 to limit minus 1.
const int32_t DateField::CLOCK_FIELD_LIMITS[4] = { 12, 60, 60, 2 };
// Where each clock field starts in text of the form 88:88:88 AM; every field is two characters
// wide.
const int32_t DateField::CLOCK_FIELD_CHAR_POS[4] = { 0, 3, 6, 9 };

DateField* DateField::TOLVinvokeconstructor(JavaPtr<String> newLabel, int newMode)
{
    // A null zone makes m_init use TimeZone::getDefault().
    return TOLVinvokeconstructor(newLabel, newMode, nullptr);
}

DateField* DateField::TOLVinvokeconstructor(JavaPtr<String> newLabel, int newMode, JavaPtr<java::util::TimeZone> zone)
{
    Item::TOLVinvokeconstructor();
    m_init(newLabel, newMode, zone);
    return this;
}

DateField::~DateField()
{
    calendarArea = nullptr;
    clockFieldArea = nullptr;
    timeFieldPrevArea = nullptr;
    timeFieldNextArea = nullptr;
    timeFieldDecArea = nullptr;
    timeFieldIncArea = nullptr;
    yearDecArea = nullptr;
    yearIncArea = nullptr;
    monthDecArea = nullptr;
    monthIncArea = nullptr;
    timeArea = nullptr;
    dateArea = nullptr;
    areaBase = nullptr;
    cancelCommand = nullptr;
    saveCommand = nullptr;
    clockFields = nullptr;
    clockFont = nullptr;
    calendarFont = nullptr;
    lines = nullptr;
    font = nullptr;
    timeText = nullptr;
    dateText = nullptr;
    date = nullptr;
    timeZone = nullptr;
}

void DateField::m_init(JavaPtr<String> newLabel, int newMode, JavaPtr<java::util::TimeZone> zone)
{
    LcduiGuard ui(lcduiLock());
    // Rejects a mode outside DATE..DATE_TIME with IllegalArgumentException before anything else is
    // set.
    m_setModeInternal(newMode);
    if (!zone)
        zone = java::util::TimeZone::getDefault();
    setLabel(newLabel);
    timeZone = zone;
    view = VIEW_NONE;
    font = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    calendarFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    clockFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    inTraverse = false;
    painting = false;
    highlightedLine = -1;
    // With no date, the lines show the localized placeholder strings for date and time.
    setDate(nullptr);
    // Calendar cells fit two digits plus 3 pixels. The year header is as wide as four digits, and
    // the month header as wide as the widest of the twelve month names.
    cellWidth = calendarFont->stringWidth(jstr("88")) + 3;
    cellHeight = calendarFont->getHeight() + 3;
    yearWidth = calendarFont->stringWidth(jstr("1888"));
    monthNameWidth = 0;
    for (int i = 0; i < 12; ++i) {
        int w = calendarFont->stringWidth(LCDUI_stringsGet(LCDUI_STRINGS_MONTH_JANUARY + i));
        if (w > monthNameWidth)
            monthNameWidth = w;
    }
    // A unique base per field keeps the area names of several DateFields apart, since touch events
    // are matched by name.
    areaBase = TouchScreenAreaManager::getUniqueBaseCode(jstr("DateField"));
    dateArea = areaBase + jstr("date");
    timeArea = areaBase + jstr("time");
    monthIncArea = areaBase + jstr("monthinc");
    monthDecArea = areaBase + jstr("monthdec");
    yearIncArea = areaBase + jstr("yearinc");
    yearDecArea = areaBase + jstr("yeardec");
    timeFieldIncArea = areaBase + jstr("timefieldinc");
    timeFieldDecArea = areaBase + jstr("timefielddec");
    timeFieldNextArea = areaBase + jstr("timefieldnext");
    timeFieldPrevArea = areaBase + jstr("timefieldprev");
    clockFieldArea = jstr("clockfield");
    calendarArea = areaBase + jstr("calendar");
}

JavaPtr<java::util::Date> DateField::getDate()
{
    LcduiGuard ui(lcduiLock());
    return date;
}

int DateField::getInputMode()
{
    LcduiGuard ui(lcduiLock());
    return mode;
}

// Kept as given, not copied: the texts follow the object only when it is set again.
void DateField::setDate(JavaPtr<java::util::Date> newDate)
{
    LcduiGuard ui(lcduiLock());
    date = newDate;
    if (date) {
        JavaPtr<Calendar> c = Calendar::getInstance();
        c->setTime(date);
        // DAY_OF_WEEK counts from 1 for Sunday, hence the minus one, and MONTH counts from 0. The
        // text is the weekday and month abbreviations, the two-digit day and the year.
        dateText = LCDUI_stringsGet(LCDUI_STRINGS_WEEK_SUNDAY_ABR + c->get(Calendar::DAY_OF_WEEK) - 1) + jstr(" ")
            + LCDUI_stringsGet(LCDUI_STRINGS_MONTH_JANUARY_ABR + c->get(Calendar::MONTH)) + jstr(" ")
            + twoDigits(c->get(Calendar::DATE)) + jstr(" ") + c->get(Calendar::YEAR);
        // The time text is 12-hour: hour 13 with minute 5 and second 9 becomes 01:05:09 PM.
        int hour = c->get(Calendar::HOUR_OF_DAY);
        timeText = m_timeToString(hour, c->get(Calendar::MINUTE), c->get(Calendar::SECOND), hour < 12);
    }
    m_updateFormItemStrings();
}

void DateField::setInputMode(int newMode)
{
    LcduiGuard ui(lcduiLock());
    m_setModeInternal(newMode);
}

void DateField::m_setModeInternal(int newMode)
{
    if (newMode < DATE || newMode > DATE_TIME)
        throw java::lang::IllegalArgumentException();
    mode = newMode;
    m_updateFormItemStrings();
}

JavaPtr<String> DateField::m_timeToString(int hour, int minute, int second, bool am)
{
    // Hour 0 or 12 shows as 12, and other hours show modulo 12 with two digits, so 9 gives 09. The
    // AM/PM suffix comes only from am, not from hour.
    int h = hour % 12;
    JavaPtr<String> text = h == 0 ? jstr("12") : twoDigits(h);
    return text + jstr(":") + twoDigits(minute) + jstr(":") + twoDigits(second) + jstr(am ? " AM" : " PM");
}

void DateField::m_updateFormItemStrings()
{
    JavaPtr<JArray<JavaPtr<String>>> shown = new JArray<JavaPtr<String>>();
    JavaPtr<String> dateLine = date ? dateText : LCDUI_stringsGet(LCDUI_STRINGS_DATE);
    JavaPtr<String> timeLine = date ? timeText : LCDUI_stringsGet(LCDUI_STRINGS_TIME);
    if (mode == DATE || mode == DATE_TIME)
        shown->append(dateLine);
    if (mode == TIME || mode == DATE_TIME)
        shown->append(timeLine);
    lines = shown;
    lineCount = shown->length;
}

// Sizes: the whole screen width, one text line per shown line.

bool DateField::requiresOwnRow() { return true; }
int DateField::getMinContentWidth() { return Display::screenWidth.load(); }
int DateField::getPrefContentWidth(int) { return Display::screenWidth.load(); }

int DateField::getMinContentHeight()
{
    LcduiGuard ui(lcduiLock());
    // Each line takes its font height plus LINE_GAP, with one extra gap: two lines at height 12
    // give 2 * 15 + 3 = 33.
    return lineCount * (font->getHeight() + LINE_GAP) + LINE_GAP;
}

int DateField::getPrefContentHeight(int) { return getMinContentHeight(); }
void DateField::sizeChanged(int, int) { }
void DateField::keyPressed(int) { }
void DateField::keyRepeated(int) { }
// The line areas are registered again at every paint.
void DateField::rebuildTouchscreenAreas() { }

void DateField::paint(JavaPtr<Graphics> g, int w, int h)
{
    LcduiGuard ui(lcduiLock());
    painting = true;
    g->setFont(font);
    int fh = font->getHeight();
    int y = LINE_GAP;
    for (int i = 0; i < lineCount; ++i) {
        JavaPtr<String> line = lines->span()[i];
        bool lit = i == highlightedLine;
        g->setColor(LCDUI_COLOR_FOREGROUND);
        int x = LINE_GAP;
        // With no date, the placeholder is framed by < and >, and the text starts after the <
        // mark.
        if (!date) {
            g->drawString(jstr("<"), LINE_GAP, y, TOP_LEFT);
            x = font->stringWidth(jstr("<")) + LINE_GAP;
        }
        int tw = font->stringWidth(line);
        // The highlight fills only the text's own width, not the whole line.
        g->setColor(lit ? LCDUI_COLOR_HIGHLIGHTED_BACKGROUND : LCDUI_COLOR_BACKGROUND);
        g->fillRect(x, y, tw, fh);
        g->setColor(lit ? LCDUI_COLOR_HIGHLIGHTED_FOREGROUND : LCDUI_COLOR_FOREGROUND);
        g->drawString(line, x, y, TOP_LEFT);
        if (!date) {
            g->setColor(LCDUI_COLOR_FOREGROUND);
            g->drawString(jstr(">"), x + tw, y, TOP_LEFT);
        }
        bool isDateLine = i == 0 && mode != TIME;
        // Each line's area is registered again on every paint, so it follows the current layout;
        // in TIME mode the single line is the time area.
        registerArea(LINE_GAP, y, contentWidth + LINE_GAP, y + fh + LINE_GAP, isDateLine ? dateArea : timeArea);
        y += fh + LINE_GAP;
    }
    // The open picker is drawn last, over the lines.
    if (view == VIEW_CALENDAR)
        m_paintCalendar(g, w, h);
    else if (view == VIEW_CLOCK)
        m_paintClock(g, w, h);
    painting = false;
}

// Focus moves between the lines; it leaves the item when a move in some direction changes nothing.
bool DateField::traverse(int dir, int, int, JavaPtr<JArray<int>> visRect)
{
    LcduiGuard ui(lcduiLock());
    if (view == VIEW_CALENDAR) {
        calendarTraverse(dir);
        return true;
    }
    if (view == VIEW_CLOCK) {
        clockTraverse(dir);
        return true;
    }
    int before = highlightedLine;
    bool held = inTraverse;
    if (!held) {
        // On entry, the focus lands on the last line when coming from below (UP or LEFT) and on
        // the first line otherwise; while held, only UP and DOWN move it.
        highlightedLine = dir == Canvas::UP || dir == Canvas::LEFT ? lineCount - 1 : 0;
    } else if (dir == Canvas::DOWN && highlightedLine + 1 < lineCount) {
        ++highlightedLine;
    } else if (dir == Canvas::UP && highlightedLine > 0) {
        --highlightedLine;
    }
    int fh = font->getHeight();
    // The visible rectangle is set to the focused line's top and height; its x and width are left
    // as passed in.
    if (visRect && visRect->length >= 4) {
        visRect->span()[1] = highlightedLine * (fh + LINE_GAP) + LINE_GAP;
        visRect->span()[3] = fh + LINE_GAP;
    }
    // No direction (the form's re-offer after a layout) keeps the focus where it is.
    if (held && dir != 0 && highlightedLine == before) {
        inTraverse = false;
        highlightedLine = -1;
    } else {
        inTraverse = true;
    }
    repaint();
    return inTraverse;
}

void DateField::traverseOut()
{
    LcduiGuard ui(lcduiLock());
    // Clearing inTraverse makes the next traverse call an entry again.
    highlightedLine = -1;
    inTraverse = false;
    repaint();
}

// FIRE opens the picker of the highlighted line, only while none is open.
void DateField::keyReleased(int key)
{
    LcduiGuard ui(lcduiLock());
    // Only FIRE releases act, and only while no picker is open; keys inside a picker come through
    // traverse.
    if (getGameAction(key) != Canvas::FIRE || view != VIEW_NONE)
        return;
    if (mode == DATE || (mode == DATE_TIME && highlightedLine == 0))
        m_initCalendarView();
    else
        m_initClockView();
}

void DateField::touchscreenAreaEvent(JavaPtr<String> name, int type, int x, int y, int, int, bool inside)
{
    LcduiGuard ui(lcduiLock());
    if (!name)
        return;
    if (view == VIEW_CALENDAR) {
        calendarTouch(name, type, x, y);
        return;
    }
    if (view == VIEW_CLOCK) {
        clockTouch(name, type, inside);
        return;
    }
    // Without a picker, only a release still inside a line's area opens its picker; presses and
    // drags are ignored.
    if (type != TouchScreenAreaListener::EVENT_RELEASED || !inside)
        return;
    if (name->equals(dateArea)) {
        highlightedLine = 0;
        m_initCalendarView();
    } else if (name->equals(timeArea)) {
        // The time line is the last one: 0 in TIME mode, 1 in DATE_TIME.
        highlightedLine = lineCount - 1;
        m_initClockView();
    }
}

} // namespace javax::microedition::lcdui
