#pragma once
// Day counts of the proleptic Gregorian calendar in closed form, so a date centuries from 1970 costs the same
// as one next month. Day 0 is 1970-01-01; months run 0 to 11.
#include <cstdint>

namespace java::util {

inline int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Days from 1970-01-01 to the first day of the given month.
inline int64_t daysToMonthStart(int64_t year, int month)
{
    // Years counted from March, so the leap day ends a year.
    int64_t y = month < 2 ? year - 1 : year;
    int64_t era = floorDiv(y, 400);
    int64_t yearOfEra = y - era * 400;
    int64_t monthFromMarch = month < 2 ? month + 10 : month - 2;
    int64_t dayOfYear = (153 * monthFromMarch + 2) / 5;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// The date of a day number.
inline CivilDate civilFromDays(int64_t days)
{
    int64_t z = days + 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t dayOfEra = z - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 2 : monthFromMarch - 10);
    int64_t year = yearOfEra + era * 400 + (month < 2 ? 1 : 0);
    return { year, month, day };
}

} // namespace java::util
