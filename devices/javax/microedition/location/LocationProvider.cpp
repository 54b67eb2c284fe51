#include "javax/microedition/location/LocationProvider.h"

#include "DevicesClock.h"
#include "PlatformServices.h"
#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/location/LocationException.h"
#include "javax/microedition/location/LocationLocks.h"

#include <chrono>
#include <cstdint>

namespace javax::microedition::location {

namespace locks {
    std::mutex fix;
    std::condition_variable fixTaken;
    std::mutex table;
    std::mutex listeners;
    std::mutex proximity;
    std::mutex usage;
} // namespace locks

using Providers = JArray<JavaPtr<LocationProvider, true>>;

JavaPtr<Location, true> LocationProvider::lastKnownLocation;
JavaPtr<Location, true> LocationProvider::lastUnreportedLocation;
JavaPtr<Providers, true> LocationProvider::allLocationProviders;
int LocationProvider::locationMechanismUsageCount = 0;
JavaPtr<JArray<JavaPtr<ProximityListener, true>>, true> LocationProvider::allProximityListeners;
JavaPtr<JArray<JavaPtr<Coordinates, true>>, true> LocationProvider::allProximityListenerCoordinates;
JavaPtr<JArray<float>, true> LocationProvider::allProximityListenerRadii;

void LocationProvider::initiateLocationMechanism() { startLocationManager(); }

void LocationProvider::terminateLocationMechanism() { stopLocationManager(); }

// The count and the start or stop it decides change together, so starts and stops from different threads
// pair up in the order of the count.
void LocationProvider::increaseLocationMechanismUsageCount()
{
    std::lock_guard guard(locks::usage);
    if (++locationMechanismUsageCount == 1)
        initiateLocationMechanism();
}

void LocationProvider::decreaseLocationMechanismUsageCount()
{
    std::lock_guard guard(locks::usage);
    if (--locationMechanismUsageCount == 0)
        terminateLocationMechanism();
}

JavaPtr<LocationProvider, true> LocationProvider::getInstance(JavaPtr<Criteria, true> given)
{
    JavaPtr<Criteria, true> kept = given ? given : jnew<Criteria>();
    increaseLocationMechanismUsageCount();
    JavaPtr<LocationProvider, true> provider = jnew<LocationProvider>();
    provider->criteria = kept;
    provider->state = AVAILABLE;
    std::lock_guard guard(locks::table);
    JavaPtr<Providers, true> grown = new Providers();
    if (allLocationProviders) {
        for (int i = 0; i < allLocationProviders->length; ++i)
            grown->append(allLocationProviders->span()[i]);
    }
    grown->append(provider);
    // The old table's references move to the new one; dropping it under the lock ends no provider.
    allLocationProviders = grown;
    return provider;
}

LocationProvider::~LocationProvider()
{
    // The table holds a reference to every listed provider, so a provider ends only after the table let it go:
    // there is no entry to remove, only its count to give back, and its listener's when one is still set.
    if (locationListener)
        decreaseLocationMechanismUsageCount();
    decreaseLocationMechanismUsageCount();
}

JavaPtr<Location, true> LocationProvider::getLastKnownLocation()
{
    std::lock_guard guard(locks::fix);
    return lastKnownLocation;
}

namespace {
    // Seconds to milliseconds in wrapping 32-bit arithmetic, as the platform's int products are.
    int millisOf(int seconds) { return static_cast<int>(static_cast<uint32_t>(seconds) * 1000u); }
} // namespace

JavaPtr<Location, true> LocationProvider::getLocation(int seconds)
{
    if (seconds < -1 || seconds == 0)
        throw ::java::lang::IllegalArgumentException();
    const long long deadline = devices::monotonicMillis() + (seconds == -1 ? 5000 : millisOf(seconds));
    JavaPtr<Location, true> result;
    increaseLocationMechanismUsageCount();
    {
        std::unique_lock guard(locks::fix);
        JavaPtr<Location, true> remembered = lastKnownLocation;
        for (;;) {
            if (!(lastKnownLocation == remembered)) {
                result = lastKnownLocation;
                break;
            }
            const long long left = deadline - devices::monotonicMillis();
            if (left <= 0)
                break;
            locks::fixTaken.wait_for(guard, std::chrono::milliseconds(left));
        }
    }
    decreaseLocationMechanismUsageCount();
    if (!result)
        throw LocationException();
    return result;
}

JavaPtr<Location, true> LocationProvider::createInvalidLocationPtr()
{
    JavaPtr<Location, true> known = getLastKnownLocation();
    JavaPtr<Location, true> invalid = jnew<Location>();
    if (known) {
        invalid->addressInfo = known->addressInfo;
        invalid->course = known->course;
        invalid->speed = known->speed;
        invalid->locationMethod = known->locationMethod;
        invalid->qualifiedCoordinates = known->qualifiedCoordinates;
        invalid->timestamp = known->timestamp;
        invalid->extraInfo = jstr("This Location information is out of date");
    } else {
        invalid->extraInfo = jstr("We haven't received any Location information yet");
    }
    return invalid;
}

void LocationProvider::LocationProvider_staticInit() { }

void LocationProvider::LocationProvider_staticDestroy()
{
    JavaPtr<Location, true> known;
    JavaPtr<Location, true> unreported;
    JavaPtr<Providers, true> providers;
    JavaPtr<JArray<JavaPtr<ProximityListener, true>>, true> proximityListeners;
    JavaPtr<JArray<JavaPtr<Coordinates, true>>, true> proximityCoordinates;
    JavaPtr<JArray<float>, true> proximityRadii;
    {
        std::lock_guard guard(locks::fix);
        known = std::move(lastKnownLocation);
        unreported = std::move(lastUnreportedLocation);
    }
    {
        std::lock_guard guard(locks::table);
        providers = std::move(allLocationProviders);
    }
    {
        std::lock_guard guard(locks::proximity);
        proximityListeners = std::move(allProximityListeners);
        proximityCoordinates = std::move(allProximityListenerCoordinates);
        proximityRadii = std::move(allProximityListenerRadii);
    }
    // Released here, with no lock held: a provider held only by the table ends now and gives back its count.
}

} // namespace javax::microedition::location
