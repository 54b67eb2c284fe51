/*
 * Declares the zone TimeZone hands out: it keeps its given identifier, answers offset 0 for any
 * date and never uses daylight time.
 */
#pragma once
#include "java/util/TimeZone.h"

namespace java::util {

class TimeZoneImpl : public TimeZone {
public:
    ~TimeZoneImpl() override;
    TOLV_CLASS(TimeZoneImpl, "java.util.TimeZoneImpl", TimeZone)

    TimeZoneImpl* TOLVinvokeconstructor(JavaPtr<::java::lang::String> id);

    int getOffset(int era, int year, int month, int day, int dayOfWeek, int millis) override;
    int getRawOffset() override;
    bool useDaylightTime() override;
};

} // namespace java::util
