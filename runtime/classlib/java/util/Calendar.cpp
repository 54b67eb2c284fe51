/*
 * Keeps a time as localTime, the UTC milliseconds plus the zone's raw offset, next to an array of
 * field values, with flags that mark which side is out of date. setTimeInMillis marks the fields
 * stale, and set marks the time stale and the fields dirty. get and getTimeInMillis recompute
 * their side on demand through the subclass's computeFields and computeTime. getInstance returns a
 * CalendarImpl whose fields are already computed.
 */
#include "java/util/Calendar.h"
#include "java/util/CalendarImpl.h"
#include "java/util/Date.h"
#include "java/util/TimeZone.h"

using java::lang::Object;

namespace java::util {

Calendar::~Calendar() = default;

JavaPtr<Calendar> Calendar::getInstance()
{
    JavaPtr<Calendar> c = jnew<CalendarImpl>();
    c->computeFields();
    return c;
}

JavaPtr<Calendar> Calendar::getInstance(JavaPtr<TimeZone> value)
{
    JavaPtr<Calendar> c = jnew<CalendarImpl>();
    c->setTimeZone(value);
    c->computeFields();
    return c;
}

// A calendar with no zone uses an offset of 0.
long long Calendar::rawOffset() { return zone ? zone->getRawOffset() : 0; }

void Calendar::setTimeInMillis(long long millis)
{
    // The addition is done in unsigned arithmetic so that extreme values wrap instead of
    // overflowing a signed integer.
    localTime = static_cast<long long>(
        static_cast<unsigned long long>(millis) + static_cast<unsigned long long>(rawOffset()));
    fieldsStale = true;
    // Field edits made with set() before this call are replaced by the new time at the next get.
    timeStale = false;
}

long long Calendar::getTimeInMillis()
{
    if (timeStale) {
        computeTime();
        timeStale = false;
    }
    return static_cast<long long>(
        static_cast<unsigned long long>(localTime) - static_cast<unsigned long long>(rawOffset()));
}

void Calendar::setTime(JavaPtr<Date> date) { setTimeInMillis(date->getTime()); }

JavaPtr<Date> Calendar::getTime() { return jnew<Date>(getTimeInMillis()); }

void Calendar::setTimeZone(JavaPtr<TimeZone> value) { zone = value; }

JavaPtr<TimeZone> Calendar::getTimeZone() { return zone; }

int Calendar::get(int field)
{
    if (fieldsDirty || fieldsStale)
        computeFields();
    return (*fieldValues)[field];
}

void Calendar::set(int field, int value)
{
    // The fields are refreshed before the edit, so that a later computeTime combines the edited
    // field with fields of the current time and not outdated ones.
    if (fieldsStale) {
        computeFields();
        fieldsStale = false;
    }
    JArray<int>& values = *fieldValues;
    JArray<bool>& isSet = *fieldIsSet;
    switch (field) {
    // These derived fields cannot be set, and the call does nothing.
    case DAY_OF_WEEK:
    case AM_PM:
        return;
    case HOUR_OF_DAY:
        values[HOUR_OF_DAY] = value;
        // For example, set(HOUR_OF_DAY, 15) also gives AM_PM PM and HOUR 3.
        values[AM_PM] = value > 11 ? PM : AM;
        values[HOUR] = value % 12;
        isSet[HOUR_OF_DAY] = isSet[AM_PM] = isSet[HOUR] = true;
        break;
    case HOUR: {
        // Twelve o'clock moves to the other half of the day.
        bool afternoon = values[HOUR_OF_DAY] > 11;
        if (value == 12)
            afternoon = !afternoon;
        values[HOUR] = value % 12;
        values[HOUR_OF_DAY] = values[HOUR] + (afternoon ? 12 : 0);
        isSet[HOUR] = isSet[HOUR_OF_DAY] = true;
        break;
    }
    default:
        values[field] = value;
        isSet[field] = true;
        break;
    }
    fieldsDirty = true;
    timeStale = true;
}

bool Calendar::before(JavaPtr<Object> when)
{
    JavaPtr<Calendar> other = java_cast<Calendar>(when);
    // A null or non-Calendar argument compares as false.
    return other && getTimeInMillis() < other->getTimeInMillis();
}

bool Calendar::after(JavaPtr<Object> when)
{
    JavaPtr<Calendar> other = java_cast<Calendar>(when);
    return other && getTimeInMillis() > other->getTimeInMillis();
}

bool Calendar::equals(JavaPtr<Object> other)
{
    if (!java_cast<Calendar>(other))
        return false;
    // Both sides are compared by getTimeInMillis, so calendars in different zones that stand for
    // one instant are equal.
    return !before(other) && !after(other);
}

} // namespace java::util
