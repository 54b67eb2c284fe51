/*
 * Implements the Gregorian conversions of Calendar with the closed-form day counts of CivilDays.
 * computeTime folds YEAR, MONTH, DATE, HOUR_OF_DAY, MINUTE and SECOND into localTime, and
 * computeFields splits localTime back into every computed field. A new CalendarImpl allocates the
 * two 15-slot field arrays, then starts at the current time with the default zone.
 */
#include "java/util/CalendarImpl.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/System.h"
#include "java/util/CivilDays.h"
#include "java/util/TimeZone.h"

namespace java::util {

static constexpr int64_t MILLIS_PER_DAY = 86400000;
static const int DAYS_IN_MONTH[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

CalendarImpl::~CalendarImpl() = default;

CalendarImpl* CalendarImpl::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    fieldValues = new JArray<int>(FIELD_COUNT);
    fieldIsSet = new JArray<bool>(FIELD_COUNT);
    setTimeInMillis(::java::lang::System::currentTimeMillis());
    setTimeZone(TimeZone::getDefault());
    return this;
}

long long CalendarImpl::daysInMonth(int month, int year)
{
    if (month < 0 || month > 11)
        throw ::java::lang::ArrayIndexOutOfBoundsException();
    if (month == FEBRUARY) {
        // 2024 and 2000 are leap years, while 1900 is not.
        bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        return leap ? 29 : 28;
    }
    return DAYS_IN_MONTH[month];
}

// Fields to time. MILLISECOND, HOUR, AM_PM and DAY_OF_WEEK take no part, so the time falls on a whole second.
// Times beyond the 64-bit range wrap rather than overflow.
void CalendarImpl::computeTime()
{
    const int* f = fieldValues->data;
    // MONTH 13 of 2023 becomes February 2024. MONTH -1 becomes December of the previous year,
    // since floorDiv gives -1 and floorMod gives 11.
    int64_t year = int64_t(f[YEAR]) + floorDiv(f[MONTH], 12);
    int month = static_cast<int>(floorMod(f[MONTH], 12));
    // DATE counts from 1, so DATE 0 subtracts a day and lands on the previous month's last day.
    uint64_t t = uint64_t(int64_t(f[DATE]) - 1) * uint64_t(MILLIS_PER_DAY) + uint64_t(int64_t(f[HOUR_OF_DAY]) * 3600000)
        + uint64_t(int64_t(f[MINUTE]) * 60000) + uint64_t(int64_t(f[SECOND]) * 1000);
    t += uint64_t(daysToMonthStart(year, month)) * uint64_t(MILLIS_PER_DAY);
    localTime = static_cast<long long>(t);
    timeStale = false;
}

void CalendarImpl::computeFields()
{
    if (timeStale)
        computeTime();
    // Floor division keeps the remainder within 0 to MILLIS_PER_DAY-1 for times before 1970:
    // localTime -1 gives day -1 and 23:59:59.999.
    int64_t days = floorDiv(localTime, MILLIS_PER_DAY);
    int64_t r = localTime - days * MILLIS_PER_DAY;
    int* f = fieldValues->data;
    f[MILLISECOND] = static_cast<int>(r % 1000);
    f[SECOND] = static_cast<int>((r / 1000) % 60);
    f[MINUTE] = static_cast<int>((r / 60000) % 60);
    f[HOUR_OF_DAY] = static_cast<int>(r / 3600000);
    f[HOUR] = f[HOUR_OF_DAY] % 12;
    f[AM_PM] = f[HOUR_OF_DAY] > 11 ? PM : AM;
    // Day 0 was a Thursday, and floorMod(4, 7) + 1 gives 5, the value of THURSDAY.
    f[DAY_OF_WEEK] = static_cast<int>(floorMod(days + 4, 7)) + 1;
    CivilDate date = civilFromDays(days);
    f[YEAR] = static_cast<int>(date.year);
    f[MONTH] = date.month;
    f[DATE] = date.day;
    static const int computed[]
        = { YEAR, MONTH, DATE, DAY_OF_WEEK, AM_PM, HOUR, HOUR_OF_DAY, MINUTE, SECOND, MILLISECOND };
    for (int field : computed)
        fieldIsSet->data[field] = true;
    fieldsDirty = false;
    fieldsStale = false;
}

} // namespace java::util
