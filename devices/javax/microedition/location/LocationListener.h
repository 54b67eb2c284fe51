#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::location {

class Location;
class LocationProvider;

// Receives a provider's fixes, or invalid locations, on the ticker thread; and the provider's state when it
// is registered, on the registering thread.
class LocationListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(LocationListener, "javax.microedition.location.LocationListener", ::java::lang::Smart)

    virtual void locationReported(JavaPtr<LocationProvider, true> provider, JavaPtr<Location, true> location) = 0;
    virtual void providerStateReported(JavaPtr<LocationProvider, true> provider, int newState) = 0;
    ~LocationListener() override = default;
};

} // namespace javax::microedition::location
