/*
 * Registration of location and proximity listeners, and the ticker pass that serves them.
 * Proximity registrations live in three parallel arrays that are replaced whole under the
 * proximity lock and never edited in place. A reader that copied the three pointers therefore sees
 * one consistent set. checkListeners takes over the newest platform fix under the fix lock, wakes
 * waiters and fires proximity listeners. It then decides, per provider and under the listener
 * lock, whether the listener is due, and makes the calls with no lock held. Each registration
 * holds one count on the location mechanism.
 */
#include "javax/microedition/location/LocationProvider.h"

#include "DevicesClock.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/location/LocationLocks.h"

#include <cstdint>
#include <vector>

namespace javax::microedition::location {

using Listeners = JArray<JavaPtr<ProximityListener, true>>;
using Points = JArray<JavaPtr<Coordinates, true>>;
using Radii = JArray<float>;

void LocationProvider::setLocationListener(
    JavaPtr<LocationListener, true> listener, int newInterval, int newTimeout, int newMaxAge)
{
    // Raised before the old listener's count is given back, so replacing a listener never stops the service.
    if (listener)
        increaseLocationMechanismUsageCount();
    bool hadListener = false;
    JavaPtr<LocationListener, true> oldListener;
    JavaPtr<Location, true> oldReported;
    {
        std::lock_guard guard(locks::listeners);
        hadListener = static_cast<bool>(locationListener);
        interval = newInterval;
        timeout = newTimeout;
        maxAge = newMaxAge;
        // These resets make the next pass treat the listener as new, so it gets a fresh enough fix
        // or an invalid location at once.
        hasReported = false;
        lastReportTime = -1;
        // The old listener and the last report are moved into locals, so they are let go only
        // after the lock is released.
        oldReported = std::move(lastReportedLocation);
        oldListener = std::move(locationListener);
        locationListener = listener;
    }
    // Passing null clears the registration and gives back a count only when a listener was set, so
    // a second null gives nothing back.
    if (hadListener)
        decreaseLocationMechanismUsageCount();
    // The state is told on the caller's thread, outside the lock.
    if (listener)
        listener->providerStateReported(JavaPtr<LocationProvider, true>(this), state);
}

void LocationProvider::addProximityListener(
    JavaPtr<ProximityListener, true> listener, JavaPtr<Coordinates, true> coordinates, float proximityRadius)
{
    if (!listener || !coordinates)
        throw ::java::lang::NullPointerException();
    // A NaN radius passes this check because NaN <= 0 is false; firstReached then never finds it
    // within reach.
    if (proximityRadius <= 0)
        throw ::java::lang::IllegalArgumentException();
    {
        // New arrays one longer: a scan that read the old ones keeps a consistent set.
        std::lock_guard guard(locks::proximity);
        // With no earlier registration n is 0, and the new arrays hold just this one.
        const int n = allProximityListeners ? allProximityListeners->length : 0;
        JavaPtr<Listeners, true> listeners = new Listeners(n + 1);
        JavaPtr<Points, true> points = new Points(n + 1);
        JavaPtr<Radii, true> radii = new Radii(n + 1);
        for (int i = 0; i < n; ++i) {
            listeners->span()[i] = allProximityListeners->span()[i];
            points->span()[i] = allProximityListenerCoordinates->span()[i];
            radii->span()[i] = allProximityListenerRadii->span()[i];
        }
        listeners->span()[n] = listener;
        points->span()[n] = coordinates;
        radii->span()[n] = proximityRadius;
        allProximityListenerCoordinates = points;
        allProximityListenerRadii = radii;
        allProximityListeners = listeners;
    }
    // The count is raised and the listener told outside the lock; monitoringStateReported runs on
    // the registering thread.
    increaseLocationMechanismUsageCount();
    listener->monitoringStateReported(true);
}

void LocationProvider::removeProximityListener(JavaPtr<ProximityListener, true> listener)
{
    removeProximityListener(listener, nullptr);
}

void LocationProvider::removeProximityListener(
    JavaPtr<ProximityListener, true> listener, JavaPtr<Coordinates, true> coordinates)
{
    int dropped = 0;
    JavaPtr<Listeners, true> oldListeners;
    JavaPtr<Points, true> oldPoints;
    {
        std::lock_guard guard(locks::proximity);
        if (!allProximityListeners)
            return;
        // The arrays are rebuilt from empty in the survivors' order. They are replaced even when
        // nothing matched.
        JavaPtr<Listeners, true> listeners = new Listeners();
        JavaPtr<Points, true> points = new Points();
        JavaPtr<Radii, true> radii = new Radii();
        for (int i = 0; i < allProximityListeners->length; ++i) {
            // With null coordinates every registration of the listener is dropped; otherwise only
            // those at that point.
            const bool drop = allProximityListeners->span()[i] == listener
                && (!coordinates || allProximityListenerCoordinates->span()[i] == coordinates);
            if (drop) {
                ++dropped;
                continue;
            }
            listeners->append(allProximityListeners->span()[i]);
            points->append(allProximityListenerCoordinates->span()[i]);
            radii->append(allProximityListenerRadii->span()[i]);
        }
        oldListeners = std::move(allProximityListeners);
        oldPoints = std::move(allProximityListenerCoordinates);
        allProximityListeners = listeners;
        allProximityListenerCoordinates = points;
        allProximityListenerRadii = radii;
    }
    // One count is given back per dropped registration, after the lock is released.
    for (int i = 0; i < dropped; ++i)
        decreaseLocationMechanismUsageCount();
}

namespace {
    // The first registration within its radius of the fix, from one consistent reading of the three arrays.
    bool firstReached(const JavaPtr<QualifiedCoordinates, true>& where, JavaPtr<ProximityListener, true>& listener,
        JavaPtr<Coordinates, true>& point)
    {
        JavaPtr<Listeners, true> listeners;
        JavaPtr<Points, true> points;
        JavaPtr<Radii, true> radii;
        {
            std::lock_guard guard(locks::proximity);
            listeners = LocationProvider::allProximityListeners;
            points = LocationProvider::allProximityListenerCoordinates;
            radii = LocationProvider::allProximityListenerRadii;
        }
        // The arrays are null until a first registration is made.
        if (!listeners)
            return false;
        for (int j = 0; j < listeners->length; ++j) {
            // A NaN distance never reaches.
            if (points->span()[j]->distance(where) <= radii->span()[j]) {
                listener = listeners->span()[j];
                point = points->span()[j];
                return true;
            }
        }
        return false;
    }

    // Each registration fires once, on the first taken-over fix within its radius, and is then removed.
    void scanProximity(const JavaPtr<Location, true>& fix)
    {
        JavaPtr<QualifiedCoordinates, true> where = fix->qualifiedCoordinates;
        if (!where)
            return;
        JavaPtr<ProximityListener, true> listener;
        JavaPtr<Coordinates, true> point;
        // Each round reads the arrays again, so registrations a callback adds or removes are seen.
        // The removal after the call stops a registration firing twice. Two registrations of one
        // listener at one point fire once, because the removal takes both.
        while (firstReached(where, listener, point)) {
            listener->proximityReached(point, fix);
            LocationProvider::removeProximityListener(listener, point);
        }
    }

    // The multiplication is unsigned and stays exact up to 2147483 seconds; 3 gives 3000.
    int millisOf(int seconds) { return static_cast<int>(static_cast<uint32_t>(seconds) * 1000u); }

    JavaPtr<Location, true> invalidLocation() { return LocationProvider::createInvalidLocationPtr(); }

    struct Report {
        JavaPtr<LocationListener, true> listener;
        JavaPtr<LocationProvider, true> provider;
        JavaPtr<Location, true> location;
    };

    // What this pass reports to p's listener, if anything; p's listener fields are updated as the report goes.
    bool reportFor(
        const JavaPtr<LocationProvider, true>& p, const JavaPtr<Location, true>& known, long long now, Report& report)
    {
        std::lock_guard guard(locks::listeners);
        if (!p->locationListener || p->interval == 0)
            return false;
        // An interval of -1 takes the defaults of 5 s interval, 5 s timeout and 20 s maximum age,
        // whatever timeout and maxAge hold. Example: interval 10, timeout 2 and maxAge -1 give
        // 10000, 2000 and 20000 ms.
        const long long intervalMs = p->interval == -1 ? 5000 : millisOf(p->interval);
        const long long timeoutMs = p->timeout == -1 || p->interval == -1 ? 5000 : millisOf(p->timeout);
        const long long maxAgeMs = p->maxAge == -1 || p->interval == -1 ? 20000 : millisOf(p->maxAge);
        const bool neverReported = p->lastReportTime < 0;
        report.listener = p->locationListener;
        report.provider = p;
        // After a first real fix, one report is due per interval. It is either a fix the listener
        // has not had yet or, once the timeout has also run out, an invalid location. Example:
        // with the last report at 1000, interval 5000 and timeout 2000 and no new fix, 6000
        // reports nothing and 8000 reports an invalid location.
        if (p->hasReported) {
            if (now < p->lastReportTime + intervalMs)
                return false;
            if (known && !(known == p->lastReportedLocation)) {
                report.location = known;
                p->lastReportedLocation = known;
            } else if (now >= p->lastReportTime + intervalMs + timeoutMs) {
                report.location = nullptr;
            } else {
                return false;
            }
            p->lastReportTime = now;
            return true;
        }
        // Until a fix has been reported, only one no older than the maximum age on the monotonic
        // clock counts. Example: a fix that arrived at 1000 with a 20000 ms maximum age qualifies
        // up to 21000. Otherwise an invalid location goes out at once for a new listener, and then
        // once per interval.
        if (known && now <= known->arrivalMillis + maxAgeMs) {
            report.location = known;
            p->lastReportedLocation = known;
            // Only a real fix sets this, so invalid reports keep the listener in the first-fix
            // branch.
            p->hasReported = true;
        } else if (neverReported || now >= p->lastReportTime + intervalMs) {
            report.location = nullptr;
        } else {
            return false;
        }
        p->lastReportTime = now;
        return true;
    }
} // namespace

void LocationProvider::checkListeners()
{
    JavaPtr<Location, true> known;
    bool taken = false;
    {
        std::lock_guard guard(locks::fix);
        // A new fix object from the feed becomes the last known location. known is read either
        // way, so the reports below always judge the latest fix.
        if (!(lastUnreportedLocation == lastKnownLocation)) {
            lastKnownLocation = lastUnreportedLocation;
            taken = true;
        }
        known = lastKnownLocation;
    }
    if (taken) {
        // Waiters on fixTaken are woken once per take-over, after the fix lock is released.
        locks::fixTaken.notify_all();
        // A null slot can be taken over; then there is no position to scan.
        if (known)
            scanProximity(known);
    }

    JavaPtr<JArray<JavaPtr<LocationProvider, true>>, true> providers;
    {
        std::lock_guard guard(locks::table);
        // The provider table is copied under its lock and walked without it.
        providers = allLocationProviders;
    }
    if (!providers || providers->length == 0)
        return;
    // One reading of the clock serves every provider in this pass.
    const long long now = devices::monotonicMillis();
    // Reports are decided under the listener lock and made with no lock held: a listener may register,
    // ask for a provider or wait for a fix.
    std::vector<Report> reports;
    for (int i = 0; i < providers->length; ++i) {
        Report report;
        if (reportFor(providers->span()[i], known, now, report))
            reports.push_back(std::move(report));
    }
    for (Report& r : reports) {
        // Invalid locations are built here, outside every lock, one per report.
        if (!r.location)
            r.location = invalidLocation();
        // Which listeners are called was decided above. A listener that registers again during its
        // call changes the fields only for the next pass.
        r.listener->locationReported(r.provider, r.location);
    }
}

} // namespace javax::microedition::location
