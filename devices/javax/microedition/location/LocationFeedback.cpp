/*
 * Turns a fix from the platform into a Location and leaves it for the ticker. The fix is
 * range-checked, stamped with wall-clock and monotonic time, and given the description's bytes as
 * extra info. It is then placed in lastUnreportedLocation under the fix lock, where checkListeners
 * takes it over.
 */
#include "javax/microedition/location/LocationProvider.h"

#include "DevicesClock.h"
#include "java/lang/System.h"
#include "javax/microedition/location/LocationLocks.h"

#include <cstdio>
#include <cstring>

using javax::microedition::location::Location;
using javax::microedition::location::LocationProvider;
using javax::microedition::location::QualifiedCoordinates;

// The sixth value is accepted but never used.
void locationFeedback(double latitude, double longitude, double horizontalAccuracy, double altitude,
    double verticalAccuracy, double, const char* description)
{
    // The coordinates would refuse the fix by throwing, and nothing on the platform's callback path may throw.
    if (latitude < -90 || latitude > 90 || longitude < -180 || longitude >= 180) {
        std::fprintf(
            stderr, "plimsett: location fix dropped: latitude %g, longitude %g out of range\n", latitude, longitude);
        return;
    }
    JavaPtr<Location, true> fix = jnew<Location>();
    fix->locationMethod = Location::MTE_SATELLITE;
    fix->valid = true;
    // The wall-clock time serves getTimestamp. Maximum-age checks compare arrivalMillis instead,
    // so a change of the wall clock cannot age a fix.
    fix->timestamp = java::lang::System::currentTimeMillis();
    fix->arrivalMillis = devices::monotonicMillis();
    fix->qualifiedCoordinates = jnew<QualifiedCoordinates>(latitude, longitude, static_cast<float>(altitude),
        static_cast<float>(horizontalAccuracy), static_cast<float>(verticalAccuracy));
    if (description) {
        // The bytes as they are: the text is the platform's, not a literal with escapes.
        const int n = static_cast<int>(std::strlen(description));
        // An empty description still gets a zero-length array, so the fix carries an empty string
        // rather than null.
        JavaPtr<JArray<signed char>, true> bytes = new JArray<signed char>(n);
        if (n > 0)
            std::memcpy(bytes->span(), description, size_t(n));
        fix->extraInfo = new java::lang::String(bytes);
    }
    // Declared before the guard, so it is destroyed after the lock is released: the previous
    // unreported fix is let go outside the lock.
    JavaPtr<Location, true> replaced;
    std::lock_guard guard(javax::microedition::location::locks::fix);
    replaced = std::move(LocationProvider::lastUnreportedLocation);
    LocationProvider::lastUnreportedLocation = fix;
}
