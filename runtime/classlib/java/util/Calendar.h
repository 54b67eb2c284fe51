#pragma once
#include "JArray.h"

namespace java::util {

class Date;
class TimeZone;

// Converts between a time and the fields of the Gregorian calendar, lazily in both directions: set() marks
// the time stale, setTimeInMillis() marks the fields stale, and each side is recomputed when next read.
// Field arithmetic works on `localTime`, the time plus the zone's raw offset.
class Calendar : public ::java::lang::Object {
public:
    static constexpr int YEAR = 1;
    static constexpr int MONTH = 2;
    static constexpr int DATE = 5;
    static constexpr int DAY_OF_MONTH = 5;
    static constexpr int DAY_OF_WEEK = 7;
    static constexpr int AM_PM = 9;
    static constexpr int HOUR = 10;
    static constexpr int HOUR_OF_DAY = 11;
    static constexpr int MINUTE = 12;
    static constexpr int SECOND = 13;
    static constexpr int MILLISECOND = 14;

    static constexpr int JANUARY = 0, FEBRUARY = 1, MARCH = 2, APRIL = 3, MAY = 4, JUNE = 5, JULY = 6, AUGUST = 7,
                         SEPTEMBER = 8, OCTOBER = 9, NOVEMBER = 10, DECEMBER = 11;
    static constexpr int SUNDAY = 1, MONDAY = 2, TUESDAY = 3, WEDNESDAY = 4, THURSDAY = 5, FRIDAY = 6, SATURDAY = 7;
    static constexpr int AM = 0, PM = 1;

    static constexpr int FIELD_COUNT = 15;

    JavaPtr<JArray<int>> fieldValues;
    JavaPtr<JArray<bool>> fieldIsSet;
    long long localTime = 0;
    JavaPtr<TimeZone> zone;
    bool fieldsStale = false;
    bool fieldsDirty = false;
    bool timeStale = false;

    ~Calendar() override;
    // Two calendars are equal when they stand for the same time.
    bool equals(JavaPtr<::java::lang::Object> other) override;
    TOLV_CLASS(Calendar, "java.util.Calendar", ::java::lang::Object)

    virtual bool after(JavaPtr<::java::lang::Object> when);
    virtual bool before(JavaPtr<::java::lang::Object> when);
    virtual long long getTimeInMillis();
    virtual JavaPtr<TimeZone> getTimeZone();
    virtual void setTimeInMillis(long long millis);
    virtual void setTimeZone(JavaPtr<TimeZone> value);
    virtual void computeFields() = 0;
    virtual void computeTime() = 0;

    // A field index outside 0-14 throws ArrayIndexOutOfBoundsException.
    int get(int field);
    void set(int field, int value);
    JavaPtr<Date> getTime();
    void setTime(JavaPtr<Date> date);

    static JavaPtr<Calendar> getInstance();
    static JavaPtr<Calendar> getInstance(JavaPtr<TimeZone> zone);

protected:
    long long rawOffset();
};

} // namespace java::util
