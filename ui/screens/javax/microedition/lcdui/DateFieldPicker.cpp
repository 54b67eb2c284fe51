/*
 * Runs the date field's two pickers, a month calendar and a clock, shown over the form while the
 * field keeps its value. Opening a view copies the value (or now) into picker state: the selected
 * day with the shown month and year, or four clock fields. It then makes the field the form
 * canvas's overlay with new Cancel and Save commands and hides the on-screen keyboard. command()
 * takes those commands under the LCDUI lock and closes the open view; Save writes the picked
 * fields into a calendar built from the old value, and m_yearOrMonthChanged must run after every
 * change of shown month or year.
 */
#include "LCDUI.h"
#include "java/util/Calendar.h"
#include "java/util/CalendarImpl.h"
#include "java/util/Date.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/DateField.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::util::Calendar;

// Without a value the calendar keeps the time Calendar::getInstance gave it, so pickers and saves
// start from now.
JavaPtr<Calendar> DateField::calendarAtValue()
{
    JavaPtr<Calendar> c = Calendar::getInstance();
    if (date)
        c->setTime(date);
    return c;
}

// Without a form the whole screen stands in for the form's size.
int DateField::formWidth() { return form ? form->getWidth() : Display::screenWidth.load(); }
int DateField::formHeight() { return form ? form->getHeight() : Display::screenHeight.load(); }

// Element 1 of the unreserved area is its top edge in screen coordinates; with no canvas the top
// is 0.
int DateField::unreservedTop()
{
    FormCanvas* canvas = formCanvas();
    if (!canvas)
        return 0;
    JavaPtr<JArray<int>> area = new JArray<int>(4);
    canvas->getUnreservedArea(area);
    return area->span()[1];
}

void DateField::m_initCalendarView()
{
    JavaPtr<Calendar> c = calendarAtValue();
    selectedDay = c->get(Calendar::DATE);
    shownMonth = c->get(Calendar::MONTH);
    shownYear = c->get(Calendar::YEAR);
    // Runs after the fields are set, so the weekday and the clamp use the month just shown.
    m_yearOrMonthChanged(shownMonth, shownYear);
    m_setFormOverlay(true);
    view = VIEW_CALENDAR;
    invalidate();
    unregisterAll();
    OnScreenKeyboard::hide();
}

void DateField::m_initClockView()
{
    JavaPtr<Calendar> c = calendarAtValue();
    // Holds hour 0-11, minute, second and AM_PM; m_closeClockView rebuilds the hour of day as f[3]
    // * 12 + f[0], so PM with hour 3 gives 15.
    clockFields = new JArray<int>(4);
    clockFields->span()[0] = c->get(Calendar::HOUR);
    clockFields->span()[1] = c->get(Calendar::MINUTE);
    clockFields->span()[2] = c->get(Calendar::SECOND);
    clockFields->span()[3] = c->get(Calendar::AM_PM);
    clockField = 0;
    m_setFormOverlay(true);
    view = VIEW_CLOCK;
    invalidate();
    unregisterAll();
    OnScreenKeyboard::hide();
}

int DateField::daysInShownMonth() { return int(java::util::CalendarImpl::daysInMonth(shownMonth, shownYear)); }

void DateField::m_yearOrMonthChanged(int month, int year)
{
    // Day 1 of the shown month gives the weekday the month's first row starts on.
    JavaPtr<Calendar> c = Calendar::getInstance();
    c->set(Calendar::DATE, 1);
    c->set(Calendar::MONTH, month);
    c->set(Calendar::YEAR, year);
    firstWeekday = c->get(Calendar::DAY_OF_WEEK);
    // A day chosen in a longer month stays within the new one rather than spilling into the next.
    int days = daysInShownMonth();
    // For example a selected 31 becomes 30 when the shown month turns to April.
    if (selectedDay > days)
        selectedDay = days;
    repaint();
}

void DateField::m_setFormOverlay(bool on)
{
    FormCanvas* canvas = formCanvas();
    if (!canvas)
        return;
    if (!on) {
        // Only clears an overlay this field owns, so closing never removes another item's overlay.
        if (canvas->m_formItemOverlay.get() == this)
            canvas->setFormItemOverlay(nullptr, nullptr);
        return;
    }
    // New commands on each opening; command() matches by identity, so commands left from an
    // earlier opening no longer act.
    cancelCommand = jnew<Command>(LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_CANCEL), Command::CANCEL, 0);
    saveCommand = jnew<Command>(LCDUI_stringsGet(LCDUI_STRINGS_SOFTKEY_SAVE), Command::ITEM, 0);
    JavaPtr<JArray<JavaPtr<Command>>> commands = new JArray<JavaPtr<Command>>(2);
    commands->span()[0] = cancelCommand;
    commands->span()[1] = saveCommand;
    canvas->setFormItemOverlay(JavaPtr<Item>(this), commands);
}

// Painting runs under the same lock as this, so a picker never closes in the middle of its paint.
void DateField::command(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    if (view != VIEW_NONE) {
        bool cancel = cancelCommand && c == cancelCommand;
        bool save = saveCommand && c == saveCommand;
        if (cancel || save) {
            if (view == VIEW_CALENDAR)
                m_closeCalendarView(save);
            else
                m_closeClockView(save);
        }
    }
    // Runs for every command, including ones that matched nothing or came with no view open.
    unregisterAll();
    invalidate();
}

// Saving keeps the time of day of the old value (or of now) and takes the shown day, clamped to the shown
// month: with the focus in the header rows, the old value's day (1 without a value).
void DateField::m_closeCalendarView(bool save)
{
    if (save) {
        JavaPtr<Calendar> c = calendarAtValue();
        // A picked 31 in a shown February of 28 days saves as the 28th; the clamp also lifts
        // anything below 1 to 1.
        int day = selectedDay != -1 ? selectedDay : date ? c->get(Calendar::DATE) : 1;
        int days = daysInShownMonth();
        day = day < 1 ? 1 : day > days ? days : day;
        c->set(Calendar::DATE, day);
        c->set(Calendar::MONTH, shownMonth);
        c->set(Calendar::YEAR, shownYear);
        setDate(c->getTime());
    }
    view = VIEW_NONE;
    // The overlay goes before listeners hear of the change, and only a field in a form notifies.
    m_setFormOverlay(false);
    if (save && form)
        notifyStateChanged();
}

void DateField::m_closeClockView(bool save)
{
    if (save) {
        JavaPtr<Calendar> c = calendarAtValue();
        const int* f = clockFields->span();
        c->set(Calendar::HOUR_OF_DAY, f[3] * 12 + f[0]);
        c->set(Calendar::MINUTE, f[1]);
        c->set(Calendar::SECOND, f[2]);
        setDate(c->getTime());
    }
    view = VIEW_NONE;
    m_setFormOverlay(false);
    invalidate();
    if (save && form)
        notifyStateChanged();
}

} // namespace javax::microedition::lcdui
