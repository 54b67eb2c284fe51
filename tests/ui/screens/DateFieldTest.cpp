// DateField: its texts, lines and focus in the form, and the calendar and clock pickers with their keys,
// touches, Save and Cancel.
#include "javax/microedition/lcdui/DateField.h"
#include "GraphicsTestSupport.h"
#include "TextFieldTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/util/Calendar.h"
#include "java/util/Date.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/TouchScreenArea.h"

namespace {

using namespace screenstest;
using java::util::Calendar;
using java::util::Date;

// Milliseconds of a GMT date and time.
long long at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // Starting from the epoch before setting each field leaves the milliseconds at zero, so two
    // calls with equal arguments give equal values that the tests compare with
    // getDate()->getTime().
    JavaPtr<Calendar> c = Calendar::getInstance();
    c->setTime(jnew<Date>(0LL));
    c->set(Calendar::YEAR, year);
    c->set(Calendar::MONTH, month);
    c->set(Calendar::DATE, day);
    c->set(Calendar::HOUR_OF_DAY, hour);
    c->set(Calendar::MINUTE, minute);
    c->set(Calendar::SECOND, second);
    return c->getTime()->getTime();
}

class DateFields : public FieldFixture {
protected:
    // Dropping the field after the base release lets a test call released() midway and build
    // another field, as the leap-year test does once per year.
    void released() override
    {
        FieldFixture::released();
        dates = nullptr;
    }
    // The date is set before the field joins the form, so the form is laid out with the lines of
    // that value.
    JavaPtr<DateField> shownField(int mode, long long millis)
    {
        dates = jnew<DateField>(jstr("When"), mode);
        dates->setDate(jnew<Date>(millis));
        formWith(JavaPtr<Item>(dates));
        return dates;
    }
    // Passes a 240 by 300 viewport and a fresh four-int rectangle; true means the field keeps the
    // traversal, false means the focus leaves it.
    bool go(int dir) { return dates->traverse(dir, 240, 300, new JArray<int>(4)); }
    // A tap presses and releases FIRE; the release is what opens a picker.
    void fire() { tap(CanvasKeyCodes::KEY_FIRE); }
    // Paints the form in software, which registers the open picker's touch areas.
    void paint()
    {
        // A 240 by 320 surface, the screen size the form is laid out for.
        displaytest::Surface surface(240, 320);
        canvasOf(form)->paint(surface.g);
    }
    // The screen rectangle of a registered area, by its name.
    JavaPtr<TouchScreenArea> area(const JavaPtr<String>& name)
    {
        // Linear scan over the manager's parallel name and area arrays; a name with no registered
        // area gives null, which touch() asserts against.
        TouchScreenAreaManager* m = TouchScreenAreaManager::m_getInstance();
        for (int i = 0; i < m->m_numAreas; ++i) {
            if (m->m_names->span()[i]->equals(name))
                return m->m_areas->span()[i];
        }
        return nullptr;
    }
    void touch(const JavaPtr<String>& name, int dx = 1, int dy = 1)
    {
        JavaPtr<TouchScreenArea> a = area(name);
        ASSERT_TRUE(a) << text(name);
        // Items' areas lie in form coordinates, the pickers' on the screen.
        int y = a->top + dy;
        if (a->group == TouchScreenAreaManager::AREA_GROUP_FORM_ITEMS)
            y -= canvasOf(form)->m_screenToLogicalOffsetY();
        // Press and release at the same point, by default one pixel in from the area's corner so
        // the point lies inside it.
        canvasOf(form)->pointerPressed(a->left + dx, y);
        canvasOf(form)->pointerReleased(a->left + dx, y);
    }
    // The field's own display text of line i, as computed by setDate.
    std::string line(int i) { return text(dates->lines->span()[i]); }
    std::string valueText() { return text(dates->getDate()->toString()); }

    JavaPtr<DateField> dates;
};

TEST_F(DateFields, TextsAndLinesOfTheValue)
{
    // DATE_TIME gives a date line and a time line; at 0 milliseconds they read Thursday 1 January
    // 1970 and midnight.
    shownField(DateField::DATE_TIME, 0);
    ASSERT_EQ(dates->lineCount, 2);
    EXPECT_EQ(line(0), "Thu Jan 01 1970");
    EXPECT_EQ(line(1), "12:00:00 AM");
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    const Case times[] = {
        { 0, 5, 9, "12:05:09 AM" },
        { 13, 0, 0, "01:00:00 PM" },
        { 12, 30, 59, "12:30:59 PM" },
        { 23, 59, 0, "11:59:00 PM" },
    };
    // m_timeToString takes a 24-hour hour and an AM flag; both 0 and 12 print as 12, and 13 prints
    // as 01 PM.
    for (const Case& c : times)
        EXPECT_EQ(text(DateField::m_timeToString(c.hour, c.minute, c.second, c.hour < 12)), c.text);
    // 17:04:03 gives the 12-hour text 05:04:03 PM.
    JavaPtr<Date> d = jnew<Date>(at(2010, Calendar::MARCH, 5, 17, 4, 3));
    dates->setDate(d);
    EXPECT_EQ(line(0), "Fri Mar 05 2010");
    EXPECT_EQ(line(1), "05:04:03 PM");
    // getDate returns the very object passed to setDate.
    EXPECT_EQ(dates->getDate().get(), d.get());
    // Changing that object afterwards leaves the lines alone, since they are computed when setDate
    // runs.
    d->setTime(0);
    EXPECT_EQ(line(0), "Fri Mar 05 2010") << "the texts follow setDate only";

    // With no label and no date the lines show the placeholders Date and Time.
    JavaPtr<DateField> empty = jnew<DateField>(nullptr, DateField::DATE_TIME);
    EXPECT_EQ(text(empty->lines->span()[0]), "Date");
    EXPECT_EQ(text(empty->lines->span()[1]), "Time");
    // Each line takes fontHeight()+3 and the field adds 3 more: two lines give
    // 2*(fontHeight()+3)+3, one line fontHeight()+6.
    EXPECT_EQ(empty->getMinContentHeight(), 2 * (fontHeight() + 3) + 3);
    // An unknown mode throws and leaves the mode as it was; the constructor rejects mode 0 the
    // same way.
    EXPECT_THROW(empty->setInputMode(4), java::lang::IllegalArgumentException);
    EXPECT_EQ(empty->getInputMode(), DateField::DATE_TIME);
    empty->setInputMode(DateField::DATE);
    EXPECT_EQ(empty->lineCount, 1);
    EXPECT_EQ(empty->getMinContentHeight(), fontHeight() + 3 + 3);
    EXPECT_THROW(jnew<DateField>(jstr("x"), 0), java::lang::IllegalArgumentException);
}

TEST_F(DateFields, FocusMovesBetweenTheLinesAndLeaves)
{
    shownField(DateField::DATE_TIME, 0);
    EXPECT_EQ(dates->highlightedLine, 0) << "highlighted from outside";
    EXPECT_TRUE(go(Canvas::DOWN));
    EXPECT_EQ(dates->highlightedLine, 1);
    EXPECT_FALSE(go(Canvas::DOWN));
    EXPECT_EQ(dates->highlightedLine, -1);
    // Arriving with UP highlights the last line, while RIGHT leaves at once and LEFT comes back
    // in.
    EXPECT_TRUE(go(Canvas::UP)) << "arriving upwards";
    EXPECT_EQ(dates->highlightedLine, 1);
    EXPECT_FALSE(go(Canvas::RIGHT)) << "across leaves at once";
    EXPECT_TRUE(go(Canvas::LEFT));
    // The rectangle written back is that of the first line after UP: y 3 below the top margin and
    // height of one line, fontHeight()+3.
    JavaPtr<JArray<int>> rect = new JArray<int>(4);
    dates->traverse(Canvas::UP, 240, 300, rect);
    EXPECT_EQ(rect->span()[1], 3);
    EXPECT_EQ(rect->span()[3], fontHeight() + 3);
}

TEST_F(DateFields, FireOrATouchOpensThePickerOfTheLine)
{
    shownField(DateField::DATE_TIME, 0);
    press(CanvasKeyCodes::KEY_FIRE);
    canvasOf(form)->keyRepeated(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(dates->view, DateField::VIEW_NONE) << "only the release opens";
    release(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(dates->view, DateField::VIEW_CALENDAR);
    // The open picker puts Cancel then Save into the canvas's overlay commands, in that order.
    JavaPtr<JArray<JavaPtr<Command>>> commands = canvasOf(form)->m_formItemOverlayCommands;
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->length, 2);
    EXPECT_EQ(text(commands->span()[0]->getLabel()), "Cancel");
    EXPECT_EQ(text(commands->span()[1]->getLabel()), "Save");
    fire();
    EXPECT_EQ(dates->view, DateField::VIEW_CALENDAR) << "FIRE does nothing while a picker is open";
    // Cancel closes the picker and removes the overlay; the time line then opens the clock instead
    // of the calendar.
    canvasOf(form)->triggerCommand(dates->cancelCommand);
    EXPECT_EQ(dates->view, DateField::VIEW_NONE);
    EXPECT_EQ(canvasOf(form)->m_formItemOverlay, nullptr);
    go(Canvas::DOWN);
    fire();
    EXPECT_EQ(dates->view, DateField::VIEW_CLOCK);
    canvasOf(form)->triggerCommand(dates->cancelCommand);

    released();
    shownField(DateField::TIME, 0);
    dates->traverseOut();
    paint();
    touch(dates->timeArea);
    EXPECT_EQ(dates->view, DateField::VIEW_CLOCK);
    EXPECT_EQ(dates->highlightedLine, 0);
}

TEST_F(DateFields, CalendarKeysFromTheFifteenthOfMarch2010)
{
    // The calendar opens on the field's day, month and year; March 2010 begins on a Monday.
    shownField(DateField::DATE, at(2010, Calendar::MARCH, 15, 10, 20, 30));
    fire();
    ASSERT_EQ(dates->view, DateField::VIEW_CALENDAR);
    EXPECT_EQ(dates->selectedDay, 15);
    EXPECT_EQ(dates->shownMonth, Calendar::MARCH);
    EXPECT_EQ(dates->shownYear, 2010);
    EXPECT_EQ(dates->firstWeekday, Calendar::MONDAY);
    struct Step {
        int dir;
        int day, headerRow, month, year;
    };
    // Traced: LEFT 15 to 14, UP 7 days to 7, UP from 7 into the month row (headerRow 1), UP to the
    // year row (headerRow 0), RIGHT there is 2011, LEFT in the month row goes to February (month
    // 1), and DOWN enters on the 1st then steps 8, 15, 22; 29 does not exist, so DOWN stays on 22.
    const Step steps[] = {
        { Canvas::LEFT, 14, 0, 2, 2010 },
        { Canvas::UP, 7, 0, 2, 2010 },
        { Canvas::UP, -1, 1, 2, 2010 }, // below the 1st: the month row
        { Canvas::DOWN, 1, 1, 2, 2010 },
        { Canvas::UP, -1, 1, 2, 2010 },
        { Canvas::UP, -1, 0, 2, 2010 },
        { Canvas::UP, -1, 0, 2, 2010 }, // nothing above the year
        { Canvas::RIGHT, -1, 0, 2, 2011 },
        { Canvas::LEFT, -1, 0, 2, 2010 },
        { Canvas::DOWN, -1, 1, 2, 2010 },
        { Canvas::LEFT, -1, 1, 1, 2010 },
        { Canvas::DOWN, 1, 1, 1, 2010 },
        { Canvas::DOWN, 8, 1, 1, 2010 },
        { Canvas::DOWN, 15, 1, 1, 2010 },
        { Canvas::DOWN, 22, 1, 1, 2010 },
        { Canvas::DOWN, 22, 1, 1, 2010 }, // the last week of February
        { Canvas::RIGHT, 23, 1, 1, 2010 },
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(go(s.dir));
        EXPECT_EQ(dates->selectedDay, s.day) << s.dir;
        if (s.day == -1) {
            // headerRow is checked only while no day is selected.
            EXPECT_EQ(dates->headerRow, s.headerRow) << s.dir;
        }
        EXPECT_EQ(dates->shownMonth, s.month) << s.dir;
        EXPECT_EQ(dates->shownYear, s.year) << s.dir;
    }
    // Ten RIGHTs from the 23rd stop at 28, February 2010's last day.
    for (int i = 0; i < 10; ++i)
        go(Canvas::RIGHT);
    EXPECT_EQ(dates->selectedDay, 28) << "no step past the month's last day";
    // Save keeps the time of day to the second and tells the form.
    canvasOf(form)->triggerCommand(dates->saveCommand);
    EXPECT_EQ(dates->getDate()->getTime(), at(2010, Calendar::FEBRUARY, 28, 10, 20, 30));
    EXPECT_EQ(line(0), "Sun Feb 28 2010");
    // One state change for the one Save.
    EXPECT_EQ(counter->changes, 1);
}

TEST_F(DateFields, TheCalendarStopsAtJanuary1970AndWrapsDecember)
{
    // January 1970 begins on a Thursday, so three UPs from the 20th pass 13 and 6 and leave the
    // grid for a header row.
    shownField(DateField::DATE, at(1970, Calendar::JANUARY, 20));
    fire();
    paint();
    go(Canvas::UP);
    go(Canvas::UP);
    go(Canvas::UP);
    ASSERT_EQ(dates->selectedDay, -1);
    // Neither header row steps before January 1970: the year stays 1970 and the month January.
    go(Canvas::LEFT);
    EXPECT_EQ(dates->shownYear, 1970) << "the year row";
    go(Canvas::DOWN);
    go(Canvas::LEFT);
    EXPECT_EQ(dates->shownMonth, Calendar::JANUARY) << "the month row";
    EXPECT_EQ(dates->shownYear, 1970);
    // firstWeekday is spoiled on purpose: the decrement touch changes no month here, yet must
    // still recompute Thursday.
    dates->firstWeekday = 0;
    touch(dates->monthDecArea);
    EXPECT_EQ(dates->firstWeekday, Calendar::THURSDAY) << "the grid is recomputed all the same";
    touch(dates->yearDecArea);
    EXPECT_EQ(dates->shownYear, 1970);
    touch(dates->yearIncArea);
    EXPECT_EQ(dates->shownYear, 1971);
    // Setting December directly shows that RIGHT in the month row wraps to January and carries
    // into the next year.
    dates->shownMonth = Calendar::DECEMBER;
    go(Canvas::RIGHT);
    EXPECT_EQ(dates->shownMonth, Calendar::JANUARY);
    EXPECT_EQ(dates->shownYear, 1972);
}

TEST_F(DateFields, FebruaryFollowsTheLeapRule)
{
    struct Case {
        int year, days;
    };
    // 2000 is divisible by 400 and leap, 2100 by 100 only and not leap, 2012 by 4 and leap, 2011
    // not.
    const Case cases[] = { { 2000, 29 }, { 2100, 28 }, { 2012, 29 }, { 2011, 28 } };
    for (const Case& c : cases) {
        shownField(DateField::DATE, at(c.year, Calendar::FEBRUARY, 1));
        fire();
        EXPECT_EQ(dates->daysInShownMonth(), c.days) << c.year;
        // Forty RIGHTs from the 1st are more than any month holds, so the selection ends on the
        // last day.
        for (int i = 0; i < 40; ++i)
            go(Canvas::RIGHT);
        EXPECT_EQ(dates->selectedDay, c.days) << c.year;
        // Cancel and release before the next year so each case starts with a fresh field and form.
        canvasOf(form)->triggerCommand(dates->cancelCommand);
        released();
    }
}

TEST_F(DateFields, SavingClampsTheDayToTheShownMonth)
{
    // The focus in the header rows: the old day, clamped into February.
    shownField(DateField::DATE, at(2010, Calendar::JANUARY, 31, 8, 0, 0));
    // Six UPs from the 31st pass 24, 17, 10 and 3, reach the month row, then the year row; DOWN
    // returns to the month row and RIGHT shows February with no day selected.
    fire();
    for (int i = 0; i < 6; ++i)
        go(Canvas::UP);
    go(Canvas::DOWN);
    go(Canvas::RIGHT);
    ASSERT_EQ(dates->shownMonth, Calendar::FEBRUARY);
    canvasOf(form)->triggerCommand(dates->saveCommand);
    // With no day selected, Save takes the old day 31 and clamps it to February's 28, keeping
    // 08:00:00.
    EXPECT_EQ(dates->getDate()->getTime(), at(2010, Calendar::FEBRUARY, 28, 8, 0, 0));

    // A day chosen in January, then the month changed by its arrow.
    fire();
    canvasOf(form)->triggerCommand(dates->cancelCommand);
    // A new date while closed; the next FIRE opens the calendar on the 30th.
    dates->setDate(jnew<Date>(at(2010, Calendar::JANUARY, 30, 8, 0, 0)));
    fire();
    paint();
    // The month arrow clamps the selected 30 to 28 at once, before any Save.
    touch(dates->monthIncArea);
    EXPECT_EQ(dates->selectedDay, 28);
    canvasOf(form)->triggerCommand(dates->saveCommand);
    EXPECT_EQ(dates->getDate()->getTime(), at(2010, Calendar::FEBRUARY, 28, 8, 0, 0));
}

TEST_F(DateFields, TouchingTheGridSelectsTheDayUnderThePoint)
{
    shownField(DateField::DATE, at(2010, Calendar::MARCH, 15));
    fire();
    paint();
    JavaPtr<TouchScreenArea> grid = area(dates->calendarArea);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->group, TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY);
    // Cell size read after paint(), which lays out the grid.
    int cw = dates->cellWidth;
    int ch = dates->cellHeight;
    // March 2010 begins on a Monday, the second column.
    FormCanvas* canvas = canvasOf(form);
    // The +2 offsets keep each point inside its cell; in March 2010 the day is row*7+column, less
    // one: row 0 column 1 is 1, row 1 column 3 is 10, row 3 column 6 is 27.
    canvas->pointerPressed(grid->left + cw + 2, grid->top + 2);
    EXPECT_EQ(dates->selectedDay, 1);
    canvas->pointerDragged(grid->left + 3 * cw + 2, grid->top + ch + 2);
    EXPECT_EQ(dates->selectedDay, 10);
    // Row 0 column 0 comes before the 1st, so the drag there keeps 10.
    canvas->pointerDragged(grid->left + 2, grid->top + 2);
    EXPECT_EQ(dates->selectedDay, 10) << "an empty cell";
    canvas->pointerReleased(grid->left + 6 * cw + 2, grid->top + 3 * ch + 2);
    EXPECT_EQ(dates->selectedDay, 27);
    // The grid release selects a day but neither saves nor closes the picker.
    EXPECT_EQ(dates->view, DateField::VIEW_CALENDAR) << "the form's items see no touch while it is open";
}

TEST_F(DateFields, ClockKeysWrapAndSaveKeepsTheDate)
{
    shownField(DateField::DATE_TIME, at(2010, Calendar::MARCH, 15, 23, 0, 30));
    go(Canvas::DOWN);
    fire();
    ASSERT_EQ(dates->view, DateField::VIEW_CLOCK);
    // Formats clockFields as hour:minute:second:PM-flag@field under focus; 23:00:30 becomes hour
    // 11 with the flag 1.
    auto fields = [&] {
        const int* f = dates->clockFields->span();
        return std::to_string(f[0]) + ":" + std::to_string(f[1]) + ":" + std::to_string(f[2]) + ":"
            + std::to_string(f[3]) + "@" + std::to_string(dates->clockField);
    };
    EXPECT_EQ(fields(), "11:0:30:1@0");
    struct Step {
        int dir;
        const char* after;
    };
    // DOWN adds one and UP subtracts one, each wrapping in its field (hour 11 to 0, minute 0 to
    // 59); LEFT and RIGHT step through the four fields cyclically, and the AM/PM field toggles.
    const Step steps[] = {
        { Canvas::DOWN, "0:0:30:1@0" }, { Canvas::UP, "11:0:30:1@0" }, { Canvas::RIGHT, "11:0:30:1@1" },
        { Canvas::UP, "11:59:30:1@1" }, // below 0 minutes
        { Canvas::DOWN, "11:0:30:1@1" }, { Canvas::LEFT, "11:0:30:1@0" },
        { Canvas::LEFT, "11:0:30:1@3" }, // before the hour: AM/PM
        { Canvas::DOWN, "11:0:30:0@3" }, { Canvas::DOWN, "11:0:30:1@3" },
        { Canvas::RIGHT, "11:0:30:1@0" }, // after AM/PM: the hour
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(go(s.dir));
        EXPECT_EQ(fields(), s.after) << s.dir;
    }
    EXPECT_EQ(text(DateField::m_timeToString(0, 0, 0, true)), "12:00:00 AM") << "an hour field of 0";
    paint();
    // The third field area selects the seconds; the increment area then adds one second, 30 to 31,
    // and the next area moves to the AM/PM field.
    touch(dates->clockFieldArea + 2);
    EXPECT_EQ(dates->clockField, 2);
    touch(dates->timeFieldIncArea);
    EXPECT_EQ(fields(), "11:0:31:1@2");
    touch(dates->timeFieldNextArea);
    EXPECT_EQ(dates->clockField, 3);
    canvasOf(form)->triggerCommand(dates->saveCommand);
    // Hour 11 with the PM flag saves as 23, and the date part is kept.
    EXPECT_EQ(dates->getDate()->getTime(), at(2010, Calendar::MARCH, 15, 23, 0, 31));
    EXPECT_EQ(line(1), "11:00:31 PM");

    // Twelve midnight.
    fire();
    // The time line is still highlighted, so FIRE reopens the clock: DOWN wraps hour 11 to 0, LEFT
    // reaches AM/PM and DOWN clears it, which saves as 00:00:31.
    go(Canvas::DOWN);
    go(Canvas::LEFT);
    go(Canvas::DOWN);
    EXPECT_EQ(fields(), "0:0:31:0@3");
    canvasOf(form)->triggerCommand(dates->saveCommand);
    EXPECT_EQ(dates->getDate()->getTime(), at(2010, Calendar::MARCH, 15, 0, 0, 31));
}

TEST_F(DateFields, CancelKeepsTheSameDateObject)
{
    // Cancel after a change keeps the same Date object and value, sends no state change and leaves
    // no overlay area registered.
    shownField(DateField::DATE_TIME, at(2010, Calendar::MARCH, 15, 12, 0, 0));
    JavaPtr<Date> before = dates->getDate();
    fire();
    go(Canvas::RIGHT);
    canvasOf(form)->triggerCommand(dates->cancelCommand);
    EXPECT_EQ(dates->getDate().get(), before.get());
    EXPECT_EQ(before->getTime(), at(2010, Calendar::MARCH, 15, 12, 0, 0));
    EXPECT_EQ(counter->changes, 0);
    EXPECT_EQ(TouchScreenAreaManager::numInGroup(TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY), 0);
}

} // namespace
