#pragma once
#include "JArray.h"

namespace java::lang {
class String;
}

namespace java::util {

// A time zone. Only "GMT" exists: every zone handed out has offset 0 and no daylight time.
class TimeZone : public ::java::lang::Object {
public:
    JavaPtr<::java::lang::String> zoneId;

    ~TimeZone() override;
    TOLV_CLASS(TimeZone, "java.util.TimeZone", ::java::lang::Object)

    virtual JavaPtr<::java::lang::String> getID();
    virtual int getOffset(int era, int year, int month, int day, int dayOfWeek, int millis) = 0;
    virtual int getRawOffset() = 0;
    virtual bool useDaylightTime() = 0;

    // A new GMT zone at every call.
    static JavaPtr<TimeZone> getDefault();
    // GMT, whatever the identifier.
    static JavaPtr<TimeZone> getTimeZone(JavaPtr<::java::lang::String> id);
    static JavaPtr<JArray<JavaPtr<::java::lang::String>>> getAvailableIDs();
};

} // namespace java::util
