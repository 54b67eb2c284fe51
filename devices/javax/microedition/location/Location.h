#pragma once
#include "java/lang/String.h"
#include "javax/microedition/location/LocationAddress.h"
#include "javax/microedition/location/QualifiedCoordinates.h"

namespace javax::microedition::location {

// One fix, or a location marked invalid. The provider fills the fields; a handed-out location never changes.
class Location : public ::java::lang::Object {
public:
    TOLV_CLASS(Location, "javax.microedition.location.Location", ::java::lang::Object)

    static constexpr int MTE_SATELLITE = 1;
    static constexpr int MTE_TIMEDIFFERENCE = 2;
    static constexpr int MTE_TIMEOFARRIVAL = 4;
    static constexpr int MTE_CELLID = 8;
    static constexpr int MTE_SHORTRANGE = 16;
    static constexpr int MTE_ANGLEOFARRIVAL = 32;
    static constexpr int MTY_TERMINALBASED = 65536;
    static constexpr int MTY_NETWORKBASED = 131072;
    static constexpr int MTA_ASSISTED = 262144;
    static constexpr int MTA_UNASSISTED = 524288;

    JavaPtr<LocationAddress, true> addressInfo;
    float course = 0;
    float speed = 0;
    JavaPtr<::java::lang::String, true> extraInfo;
    int locationMethod = 0;
    JavaPtr<QualifiedCoordinates, true> qualifiedCoordinates;
    // Milliseconds since 1970 when the fix arrived.
    long long timestamp = -1;
    bool valid = false;
    // When the fix arrived on the devices' monotonic clock; its age for the listeners' maximum age.
    long long arrivalMillis = 0;

    Location* TOLVinvokeconstructor();

    virtual JavaPtr<LocationAddress, true> getAddressInfo() { return addressInfo; }
    virtual float getCourse() { return course; }
    // The extra information for "text/plain" (exactly); null for any other type.
    virtual JavaPtr<::java::lang::String, true> getExtraInfo(JavaPtr<::java::lang::String, true> mimeType);
    virtual int getLocationMethod() { return locationMethod; }
    virtual JavaPtr<QualifiedCoordinates, true> getQualifiedCoordinates() { return qualifiedCoordinates; }
    virtual float getSpeed() { return speed; }
    virtual long long getTimestamp() { return timestamp; }
    virtual bool isValid() { return valid; }
};

} // namespace javax::microedition::location
