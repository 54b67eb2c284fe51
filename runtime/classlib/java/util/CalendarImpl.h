#pragma once
#include "java/util/Calendar.h"

namespace java::util {

// The Gregorian calendar in closed form. A MONTH outside 0-11 carries into YEAR, and every other field adds up
// leniently (DATE 0 is the last day of the month before, HOUR_OF_DAY 25 one o'clock the next day).
class CalendarImpl : public Calendar {
public:
    ~CalendarImpl() override;
    TOLV_CLASS(CalendarImpl, "java.util.CalendarImpl", Calendar)

    CalendarImpl* TOLVinvokeconstructor();

    void computeFields() override;
    void computeTime() override;

    // Days of a month 0-11 of a year, February by the leap rule; a month outside 0-11 throws
    // ArrayIndexOutOfBoundsException.
    static long long daysInMonth(int month, int year);
};

} // namespace java::util
