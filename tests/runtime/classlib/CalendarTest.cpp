/*
 * Checks Calendar, Date and TimeZone against plain arithmetic. walkToMonthStart and walkToDate
 * step one month at a time from January 1970, and the first test compares both directions, fields
 * to milliseconds and milliseconds to fields, for every month from 1900 to 2100. The other tests
 * cover lenient carries when fields are set, the hour fields, fields that are ignored,
 * comparisons, Date's text with and without the string-table hook, and a time zone that answers
 * GMT for every request.
 */
#include "java/util/Calendar.h"
#include "ClasslibTestSupport.h"
#include "java/util/CalendarImpl.h"
#include "java/util/Date.h"
#include "java/util/DateText.h"
#include "java/util/TimeZone.h"
#include <gtest/gtest.h>

using namespace java::util;
using classlibtest::text;

namespace {

// 24 * 60 * 60 * 1000 milliseconds.
constexpr long long DAY = 86400000;

// The month walk, written out as plainly as possible, for comparison with the closed form.
int monthLength(int year, int month)
{
    static const int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Gregorian rule: 2000 is leap, 1900 and 2100 are not.
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    // Month 1 is February, the only month whose length depends on the year.
    return month == 1 && leap ? 29 : days[month];
}

long long walkToMonthStart(int year, int month)
{
    long long t = 0;
    int y = 1970, m = 0;
    // For a target at or after 1970 it adds month lengths going forward, otherwise it steps back
    // and subtracts; for example (1970, 2) gives (31 + 28) * DAY. The cost grows with the distance
    // from 1970.
    while (y != year || m != month) {
        if (year >= 1970) {
            // monthLength returns int, and multiplying by the long long DAY keeps the sum in 64
            // bits.
            t += monthLength(y, m) * DAY;
            if (++m == 12)
                m = 0, ++y;
        } else {
            if (--m < 0)
                m = 11, --y;
            t -= monthLength(y, m) * DAY;
        }
    }
    return t;
}

struct Civil {
    int year, month, date;
    bool operator==(const Civil&) const = default;
};

// Turns a day count since 1970-01-01 into year, month and date; day -1 steps back to December
// 1969, adding 31 leaves 30, which gives date 31.
Civil walkToDate(long long days)
{
    int y = 1970, m = 0;
    if (days >= 0) {
        while (days >= monthLength(y, m)) {
            days -= monthLength(y, m);
            if (++m == 12)
                m = 0, ++y;
        }
    } else {
        while (days < 0) {
            if (--m < 0)
                m = 11, --y;
            days += monthLength(y, m);
        }
    }
    // days is now the zero-based day within the month, hence the + 1.
    return { y, m, int(days) + 1 };
}

JavaPtr<Calendar> calendarAt(long long millis)
{
    JavaPtr<Calendar> c = Calendar::getInstance();
    c->setTimeInMillis(millis);
    return c;
}

// Hook used by the Date test: ids below 24 answer MON and the others answer DAY, so the text shows
// which id range each name in it came from.
JavaPtr<java::lang::String> shoutingNames(int id) { return jstr(id < 24 ? "MON" : "DAY"); }

} // namespace

TEST(Calendar, AgreesWithTheMonthWalkFrom1900To2100)
{
    JavaPtr<Calendar> c = Calendar::getInstance();
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 0; month < 12; ++month) {
            long long start = walkToMonthStart(year, month);
            // c starts at the current time and is reused, so every field from year down to second
            // is set; MILLISECOND is left alone because a computed time falls on a whole second,
            // as the lenient test checks.
            c->set(Calendar::YEAR, year);
            c->set(Calendar::MONTH, month);
            c->set(Calendar::DATE, 1);
            c->set(Calendar::HOUR_OF_DAY, 0);
            c->set(Calendar::MINUTE, 0);
            c->set(Calendar::SECOND, 0);
            ASSERT_EQ(c->getTimeInMillis(), start) << year << "-" << month;

            // Floor division that stays right for negative times, where plain / would round toward
            // zero.
            long long firstDay = start / DAY - (start % DAY < 0);
            int length = monthLength(year, month);
            // The first, second, middle and last day of each month.
            for (long long day : { firstDay, firstDay + 1, firstDay + length / 2, firstDay + length - 1 }) {
                // 12345678 ms is 3 h 25 min 45.678 s into the day, hence HOUR_OF_DAY 3.
                JavaPtr<Calendar> at = calendarAt(day * DAY + 12345678);
                Civil expected = walkToDate(day);
                Civil got { at->get(Calendar::YEAR), at->get(Calendar::MONTH), at->get(Calendar::DATE) };
                ASSERT_EQ(got, expected) << "day " << day;
                // Day 0 was a Thursday, 5 with Sunday as 1: (0 + 4) % 7 + 1 = 5; the second modulo
                // keeps negative days in range, so day -1 gives 3 + 1 = 4, Wednesday.
                ASSERT_EQ(at->get(Calendar::DAY_OF_WEEK), int(((day + 4) % 7 + 7) % 7) + 1) << "day " << day;
                ASSERT_EQ(at->get(Calendar::HOUR_OF_DAY), 3);
            }
        }
    }
}

TEST(Calendar, FieldsOfKnownTimes)
{
    JavaPtr<Calendar> epoch = calendarAt(0);
    EXPECT_EQ(epoch->get(Calendar::YEAR), 1970);
    EXPECT_EQ(epoch->get(Calendar::MONTH), Calendar::JANUARY);
    EXPECT_EQ(epoch->get(Calendar::DATE), 1);
    EXPECT_EQ(epoch->get(Calendar::DAY_OF_WEEK), Calendar::THURSDAY);
    EXPECT_EQ(epoch->get(Calendar::HOUR_OF_DAY), 0);
    EXPECT_EQ(epoch->get(Calendar::AM_PM), Calendar::AM);

    // One millisecond before the epoch is 23:59:59.999 on Wednesday 31 December 1969, which is 11
    // PM in the 12-hour fields.
    JavaPtr<Calendar> before = calendarAt(-1);
    const int expected[][2] = { { Calendar::YEAR, 1969 }, { Calendar::MONTH, 11 }, { Calendar::DATE, 31 },
        { Calendar::DAY_OF_WEEK, 4 }, { Calendar::HOUR_OF_DAY, 23 }, { Calendar::MINUTE, 59 }, { Calendar::SECOND, 59 },
        { Calendar::MILLISECOND, 999 }, { Calendar::HOUR, 11 }, { Calendar::AM_PM, 1 } };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(before->get(field), value) << "field " << field;

    // Field numbers outside the table, 15 or -1, throw for both get and set.
    EXPECT_THROW(before->get(15), java::lang::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(before->set(-1, 0), java::lang::ArrayIndexOutOfBoundsException);
}

TEST(Calendar, SettingFieldsIsLenient)
{
    struct Case {
        int year, month, date;
        Civil expected;
    };
    // Each case starts at the epoch and sets year, month and date in turn; 29 February rolls to 1
    // March in 1900 and 2100, and date 0 of March 2001 is 28 February.
    const Case cases[] = {
        { 2000, 1, 29, { 2000, 1, 29 } },
        { 2004, 1, 29, { 2004, 1, 29 } },
        { 1900, 1, 29, { 1900, 2, 1 } },
        { 2100, 1, 29, { 2100, 2, 1 } },
        { 2001, 0, 32, { 2001, 1, 1 } },
        { 2001, 2, 0, { 2001, 1, 28 } },
        // Months outside 0-11 carry into the year instead of walking for ever.
        { 2001, 14, 1, { 2002, 2, 1 } },
        { 2000, -1, 1, { 1999, 11, 1 } },
        { 2000, -25, 10, { 1997, 11, 10 } },
        // Far from 1970 costs no more than near it.
        { 1000000, 5, 15, { 1000000, 5, 15 } },
        { -5000, 0, 1, { -5000, 0, 1 } },
    };
    for (const Case& c : cases) {
        JavaPtr<Calendar> cal = calendarAt(0);
        cal->set(Calendar::YEAR, c.year);
        cal->set(Calendar::MONTH, c.month);
        cal->set(Calendar::DATE, c.date);
        Civil got { cal->get(Calendar::YEAR), cal->get(Calendar::MONTH), cal->get(Calendar::DATE) };
        EXPECT_EQ(got, c.expected) << c.year << "/" << c.month << "/" << c.date;
    }

    JavaPtr<Calendar> cal = calendarAt(123);
    EXPECT_EQ(cal->get(Calendar::MILLISECOND), 123);
    cal->set(Calendar::MILLISECOND, 500);
    // MILLISECOND reads back 123 from the time, yet once a field is set the recomputed time ends
    // on a whole second, dropping both 123 and the 500 that was set.
    EXPECT_EQ(cal->getTimeInMillis() % 1000, 0) << "a computed time lies on a whole second";
    // Hour 25 carries one day: date 2 at hour 1.
    cal->set(Calendar::HOUR_OF_DAY, 25);
    EXPECT_EQ(cal->get(Calendar::DATE), 2);
    EXPECT_EQ(cal->get(Calendar::HOUR_OF_DAY), 1);
}

TEST(Calendar, HourFieldsAndIgnoredFields)
{
    JavaPtr<Calendar> cal = calendarAt(0);
    cal->set(Calendar::HOUR_OF_DAY, 13);
    // 13 o'clock reads back as HOUR 1 with AM_PM PM.
    EXPECT_EQ(cal->get(Calendar::HOUR), 1);
    EXPECT_EQ(cal->get(Calendar::AM_PM), Calendar::PM);

    struct Case {
        int hourOfDay, expected;
    };
    // 5 * DAY is 6 January; setting HOUR to 12 after a morning hour gives HOUR_OF_DAY 12, and
    // after an afternoon hour gives 0, both on the same date.
    for (Case c : { Case { 9, 12 }, Case { 15, 0 } }) {
        JavaPtr<Calendar> at = calendarAt(5 * DAY);
        at->set(Calendar::HOUR_OF_DAY, c.hourOfDay);
        at->set(Calendar::MINUTE, 30);
        at->set(Calendar::HOUR, 12);
        EXPECT_EQ(at->get(Calendar::HOUR_OF_DAY), c.expected) << c.hourOfDay;
        EXPECT_EQ(at->get(Calendar::DATE), 6) << "the same day";
    }

    JavaPtr<Calendar> fixed = calendarAt(DAY + 1000);
    // Setting DAY_OF_WEEK and AM_PM leaves timeStale clear, so the time stays DAY + 1000
    // unchanged.
    fixed->set(Calendar::DAY_OF_WEEK, 1);
    fixed->set(Calendar::AM_PM, 1);
    EXPECT_EQ(fixed->getTimeInMillis(), DAY + 1000);
    EXPECT_FALSE(fixed->timeStale);
}

TEST(Calendar, ComparisonsAndMonthLengths)
{
    JavaPtr<Calendar> a = calendarAt(1000);
    JavaPtr<Calendar> b = calendarAt(1000);
    JavaPtr<Calendar> later = calendarAt(2000);
    EXPECT_TRUE(a->equals(b));
    // A Calendar never equals a Date even at the same instant, and before and after with null both
    // answer false.
    EXPECT_FALSE(a->equals(jnew<Date>(1000LL)));
    EXPECT_TRUE(a->before(later));
    EXPECT_TRUE(later->after(a));
    EXPECT_FALSE(a->before(nullptr));
    EXPECT_FALSE(a->after(nullptr));
    EXPECT_EQ(a->getTime()->getTime(), 1000);
    b->setTime(jnew<Date>(2000LL));
    EXPECT_TRUE(b->equals(later));

    // daysInMonth takes the month first and the year second; month 12 is outside the table and
    // throws.
    EXPECT_EQ(CalendarImpl::daysInMonth(1, 2000), 29);
    EXPECT_EQ(CalendarImpl::daysInMonth(1, 1900), 28);
    EXPECT_EQ(CalendarImpl::daysInMonth(0, 2001), 31);
    EXPECT_THROW(CalendarImpl::daysInMonth(12, 2001), java::lang::ArrayIndexOutOfBoundsException);
}

TEST(Date, TextValueAndZone)
{
    EXPECT_EQ(text(jnew<Date>(0LL)->toString()), "Thu Jan 01 00:00:00 GMT 1970");
    EXPECT_EQ(text(jnew<Date>(1252163045000LL)->toString()), "Sat Sep 05 15:04:05 GMT 2009");
    EXPECT_EQ(text(jnew<Date>(-1LL)->toString()), "Wed Dec 31 23:59:59 GMT 1969");
    EXPECT_EQ(jnew<Date>(4294967297LL)->hashCode(), 1);
    EXPECT_TRUE(jnew<Date>(5LL)->equals(jnew<Date>(5LL)));
    EXPECT_FALSE(jnew<Date>(5LL)->equals(jnew<Date>(6LL)));
    EXPECT_FALSE(jnew<Date>(5LL)->equals(nullptr));
    JavaPtr<Date> now = jnew<Date>();
    EXPECT_GT(now->getTime(), 1600000000000LL);

    // The display layer's string table replaces the built-in abbreviations once it registers.
    setStringTableHook(&shoutingNames);
    EXPECT_EQ(text(jnew<Date>(0LL)->toString()), "DAY MON 01 00:00:00 GMT 1970");
    setStringTableHook(nullptr);

    JavaPtr<TimeZone> zone = TimeZone::getDefault();
    EXPECT_EQ(text(zone->getID()), "GMT");
    EXPECT_EQ(zone->getRawOffset(), 0);
    EXPECT_EQ(zone->getOffset(1, 2000, 0, 1, 1, 0), 0);
    EXPECT_FALSE(zone->useDaylightTime());
    // Each request gives a new zone object, yet every ID answers GMT and GMT is the only available
    // ID.
    EXPECT_NE(zone.get(), TimeZone::getTimeZone(jstr("Europe/Paris")).get());
    EXPECT_EQ(text(TimeZone::getTimeZone(jstr("Europe/Paris"))->getID()), "GMT");
    ASSERT_EQ(TimeZone::getAvailableIDs()->length, 1);
    EXPECT_EQ(text(TimeZone::getAvailableIDs()->data[0]), "GMT");
}
