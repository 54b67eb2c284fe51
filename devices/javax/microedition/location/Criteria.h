/*
 * A plain holder for a caller's requirements of a location provider: every getter returns its
 * field, and every setter stores its argument without checking it. A new Criteria asks for
 * nothing. The four int fields start at 0, the NO_REQUIREMENT value, cost is allowed, and no
 * address, altitude or speed and course is required.
 */
#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::location {

// What a caller asks of a provider. Kept with the provider; every provider is the same one source.
class Criteria : public ::java::lang::Object {
public:
    TOLV_CLASS(Criteria, "javax.microedition.location.Criteria", ::java::lang::Object)

    static constexpr int NO_REQUIREMENT = 0;
    // These power levels are the values meant for setPreferredPowerConsumption besides
    // NO_REQUIREMENT; the setter accepts any int.
    static constexpr int POWER_USAGE_LOW = 1;
    static constexpr int POWER_USAGE_MEDIUM = 2;
    static constexpr int POWER_USAGE_HIGH = 3;

    int horizontalAccuracy = 0;
    int preferredPowerConsumption = 0;
    int preferredResponseTime = 0;
    int verticalAccuracy = 0;
    bool addressInfoRequired = false;
    // The only flag that starts true: cost is allowed unless a caller forbids it.
    bool costAllowed = true;
    bool altitudeRequired = false;
    bool speedAndCourseRequired = false;

    // Only the base constructor runs, so every field keeps its in-class default.
    Criteria* TOLVinvokeconstructor()
    {
        Object::TOLVinvokeconstructor();
        return this;
    }

    virtual int getPreferredPowerConsumption() { return preferredPowerConsumption; }
    virtual int getHorizontalAccuracy() { return horizontalAccuracy; }
    virtual int getPreferredResponseTime() { return preferredResponseTime; }
    virtual int getVerticalAccuracy() { return verticalAccuracy; }
    virtual bool isAddressInfoRequired() { return addressInfoRequired; }
    virtual bool isAllowedToCost() { return costAllowed; }
    virtual bool isAltitudeRequired() { return altitudeRequired; }
    virtual bool isSpeedAndCourseRequired() { return speedAndCourseRequired; }
    virtual void setAddressInfoRequired(bool required) { addressInfoRequired = required; }
    virtual void setAltitudeRequired(bool required) { altitudeRequired = required; }
    virtual void setCostAllowed(bool allowed) { costAllowed = allowed; }
    virtual void setHorizontalAccuracy(int accuracy) { horizontalAccuracy = accuracy; }
    virtual void setPreferredPowerConsumption(int level) { preferredPowerConsumption = level; }
    virtual void setPreferredResponseTime(int time) { preferredResponseTime = time; }
    virtual void setSpeedAndCourseRequired(bool required) { speedAndCourseRequired = required; }
    virtual void setVerticalAccuracy(int accuracy) { verticalAccuracy = accuracy; }
};

} // namespace javax::microedition::location
