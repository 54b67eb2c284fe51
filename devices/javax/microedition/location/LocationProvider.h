#pragma once
#include "JArray.h"
#include "javax/microedition/location/Coordinates.h"
#include "javax/microedition/location/Criteria.h"
#include "javax/microedition/location/Location.h"
#include "javax/microedition/location/LocationListener.h"
#include "javax/microedition/location/ProximityListener.h"

namespace javax::microedition::location {

// The entry point of the location API. Fixes arrive from the platform on its main thread (locationFeedback),
// are taken over by the ticker's poll (checkListeners) and are read by getLocation, getLastKnownLocation and
// the listeners.
//
// Locks: the fix hand-over, the provider table, the providers' listener fields, the proximity registrations
// and the usage count each have their own lock, and no code holds two at once. No lock is held while a
// listener runs, so a listener may call back into the provider (getInstance, registrations, getLocation).
class LocationProvider : public ::java::lang::Object {
public:
    TOLV_CLASS(LocationProvider, "javax.microedition.location.LocationProvider", ::java::lang::Object)

    static constexpr int AVAILABLE = 1;
    static constexpr int TEMPORARILY_UNAVAILABLE = 2;
    static constexpr int OUT_OF_SERVICE = 3;

    // Listener fields, guarded by the listener lock. Intervals in seconds; lastReportTime on the devices'
    // monotonic clock, -1 until the first report.
    JavaPtr<LocationListener, true> locationListener;
    int interval = 0;
    int timeout = 0;
    int maxAge = 0;
    long long lastReportTime = -1;
    JavaPtr<Location, true> lastReportedLocation;
    bool hasReported = false;
    JavaPtr<Criteria, true> criteria;
    int state = AVAILABLE;

    static JavaPtr<Location, true> lastKnownLocation;
    static JavaPtr<Location, true> lastUnreportedLocation;
    // Every provider made, oldest first; a listed provider stays alive until the statics are released.
    static JavaPtr<JArray<JavaPtr<LocationProvider, true>>, true> allLocationProviders;
    static int locationMechanismUsageCount;
    static JavaPtr<JArray<JavaPtr<ProximityListener, true>>, true> allProximityListeners;
    static JavaPtr<JArray<JavaPtr<Coordinates, true>>, true> allProximityListenerCoordinates;
    static JavaPtr<JArray<float>, true> allProximityListenerRadii;

    LocationProvider* TOLVinvokeconstructor()
    {
        Object::TOLVinvokeconstructor();
        return this;
    }
    ~LocationProvider() override;

    // Waits on the caller's thread for the next fix the poll takes over, at most timeout seconds (-1: five).
    virtual JavaPtr<Location, true> getLocation(int timeout);
    virtual int getState() { return state; }
    virtual void reset() { }
    virtual void setLocationListener(JavaPtr<LocationListener, true> listener, int interval, int timeout, int maxAge);

    static JavaPtr<LocationProvider, true> getInstance(JavaPtr<Criteria, true> criteria);
    static JavaPtr<Location, true> getLastKnownLocation();
    static void addProximityListener(
        JavaPtr<ProximityListener, true> listener, JavaPtr<Coordinates, true> coordinates, float proximityRadius);
    static void removeProximityListener(JavaPtr<ProximityListener, true> listener);
    static void removeProximityListener(
        JavaPtr<ProximityListener, true> listener, JavaPtr<Coordinates, true> coordinates);
    static JavaPtr<Location, true> createInvalidLocationPtr();

    // The platform's location service runs while the count is above 0.
    static void increaseLocationMechanismUsageCount();
    static void decreaseLocationMechanismUsageCount();
    static void initiateLocationMechanism();
    static void terminateLocationMechanism();

    // One poll, on the ticker thread: takes over the newest fix, fires proximity registrations, reports to the
    // location listeners.
    static void checkListeners();

    static void LocationProvider_staticInit();
    static void LocationProvider_staticDestroy();
};

} // namespace javax::microedition::location

// A fix from the platform, on its main thread. A latitude or longitude out of range drops the fix.
void locationFeedback(double latitude, double longitude, double horizontalAccuracy, double altitude,
    double verticalAccuracy, double time, const char* description);
