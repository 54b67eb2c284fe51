#pragma once
// A date, a time of day, or both, shown as one or two lines in the form. FIRE or a touch on a line opens a
// picker drawn over the form as the form canvas's overlay item: a month calendar (DateFieldCalendar.cpp) or a
// four-field clock (DateFieldClock.cpp), each with "Cancel" and "Save" on the soft keys and touch areas in
// the overlay group, in screen coordinates. All calendar work is in the calendar's own zone (GMT).
//
// Threads: every public operation runs under the LCDUI lock (LcduiLock.h), as do painting, input and the
// picker's commands, so a command never closes a picker in the middle of its paint.
#include "javax/microedition/lcdui/Item.h"

namespace java::util {
class Calendar;
class Date;
class TimeZone;
}

namespace javax::microedition::lcdui {

class DateField : public Item {
public:
    static constexpr int32_t DATE = 1;
    static constexpr int32_t TIME = 2;
    static constexpr int32_t DATE_TIME = 3;

    static constexpr int32_t VIEW_NONE = 0;
    static constexpr int32_t VIEW_CALENDAR = 1;
    static constexpr int32_t VIEW_CLOCK = 2;
    static constexpr int32_t LINE_GAP = 3;
    static constexpr int32_t ARROW = 8;
    // The pickers never step below this year.
    static constexpr int32_t FIRST_YEAR = 1970;
    static const int32_t CLOCK_FIELD_LIMITS[4];
    static const int32_t CLOCK_FIELD_CHAR_POS[4];

    int32_t mode = DATE;
    JavaPtr<java::util::TimeZone> timeZone;
    JavaPtr<java::util::Date> date;
    int32_t view = VIEW_NONE;
    JavaPtr<java::lang::String> dateText;
    JavaPtr<java::lang::String> timeText;
    JavaPtr<Font> font;
    int32_t highlightedLine = -1;
    int32_t lineCount = 0;
    JavaPtr<JArray<JavaPtr<java::lang::String>>> lines;
    JavaPtr<Font> calendarFont;
    int32_t firstWeekday = 1;
    int32_t selectedDay = -1;
    int32_t shownMonth = 0;
    int32_t shownYear = FIRST_YEAR;
    int32_t headerRow = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t monthNameWidth = 0;
    int32_t yearWidth = 0;
    JavaPtr<Font> clockFont;
    JavaPtr<JArray<int>> clockFields;
    int32_t clockField = 0;
    JavaPtr<Command> saveCommand;
    JavaPtr<Command> cancelCommand;
    bool inTraverse = false;
    bool painting = false;
    JavaPtr<java::lang::String> areaBase;
    JavaPtr<java::lang::String> dateArea;
    JavaPtr<java::lang::String> timeArea;
    JavaPtr<java::lang::String> monthIncArea;
    JavaPtr<java::lang::String> monthDecArea;
    JavaPtr<java::lang::String> yearIncArea;
    JavaPtr<java::lang::String> yearDecArea;
    JavaPtr<java::lang::String> timeFieldIncArea;
    JavaPtr<java::lang::String> timeFieldDecArea;
    JavaPtr<java::lang::String> timeFieldNextArea;
    JavaPtr<java::lang::String> timeFieldPrevArea;
    JavaPtr<java::lang::String> clockFieldArea;
    JavaPtr<java::lang::String> calendarArea;

    ~DateField() override;
    TOLV_CLASS(DateField, "javax.microedition.lcdui.DateField", Item)
    DateField* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, int mode);
    DateField* TOLVinvokeconstructor(
        JavaPtr<java::lang::String> label, int mode, JavaPtr<java::util::TimeZone> timeZone);

    bool requiresOwnRow() override;
    void command(JavaPtr<Command> c) override;
    int getMinContentHeight() override;
    int getMinContentWidth() override;
    int getPrefContentWidth(int h) override;
    int getPrefContentHeight(int w) override;
    void paint(JavaPtr<Graphics> g, int w, int h) override;
    using Item::paint;
    void sizeChanged(int w, int h) override;
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    void keyRepeated(int keyCode) override;
    bool traverse(int dir, int viewportWidth, int viewportHeight, JavaPtr<JArray<int>> visRect_inout) override;
    void traverseOut() override;
    void rebuildTouchscreenAreas() override;
    void touchscreenAreaEvent(
        JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside) override;

    virtual JavaPtr<java::util::Date> getDate();
    virtual int getInputMode();
    virtual void setDate(JavaPtr<java::util::Date> date);
    virtual void setInputMode(int mode);

    static JavaPtr<java::lang::String> m_timeToString(int hour, int minute, int second, bool am);
    void m_setModeInternal(int mode);
    void m_updateFormItemStrings();
    void m_initCalendarView();
    void m_initClockView();
    void m_closeCalendarView(bool save);
    void m_closeClockView(bool save);
    void m_setFormOverlay(bool on);
    void m_yearOrMonthChanged(int month, int year);
    void m_paintCalendar(JavaPtr<Graphics> g, int w, int h);
    void m_paintClock(JavaPtr<Graphics> g, int w, int h);
    int daysInShownMonth();

private:
    void m_init(JavaPtr<java::lang::String> label, int mode, JavaPtr<java::util::TimeZone> timeZone);
    // A calendar at the value, or at the current time when there is none.
    JavaPtr<java::util::Calendar> calendarAtValue();
    void calendarTraverse(int dir);
    void clockTraverse(int dir);
    void calendarTouch(const JavaPtr<java::lang::String>& name, int type, int x, int y);
    void clockTouch(const JavaPtr<java::lang::String>& name, int type, bool inside);
    void stepMonth(int step);
    void stepYear(int step);
    void wrapClock();
    // Where the calendar and the clock sit on the screen; with no form, at the screen's corner.
    int formWidth();
    int formHeight();
    int unreservedTop();
};

} // namespace javax::microedition::lcdui
