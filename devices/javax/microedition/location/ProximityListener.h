#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::location {

class Coordinates;
class Location;

// Told once when a fix comes within the registered radius of a point.
class ProximityListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(ProximityListener, "javax.microedition.location.ProximityListener", ::java::lang::Smart)

    virtual void proximityReached(JavaPtr<Coordinates, true> coordinates, JavaPtr<Location, true> location) = 0;
    virtual void monitoringStateReported(bool isMonitoringActive) = 0;
    ~ProximityListener() override = default;
};

} // namespace javax::microedition::location
