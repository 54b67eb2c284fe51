/*
 * Recording listeners for the location tests, plus fix() and poll(), which call the shell's device
 * hooks the way the platform and the ticker do. Each recorder takes its own mutex around its
 * vectors, since callbacks can arrive on a thread other than the test's.
 */
#pragma once
// Listeners that record what the location provider tells them.
#include "DevicesTestSupport.h"
#include "javax/microedition/location/LocationProvider.h"

#include <mutex>
#include <string>
#include <vector>

namespace devicestest {

using namespace javax::microedition::location;

// One report as heard: the location pointer for identity checks, its validity, its text/plain
// extra or an empty string, the fake clock's time, and the latitude, or NaN when no coordinates
// came.
struct Reported {
    Location* location;
    bool valid;
    std::string extra;
    long long at;
    double latitude;
};

class RecordingLocationListener : public Object, public virtual LocationListener {
public:
    TOLV_CLASS(RecordingLocationListener, "devicestest.RecordingLocationListener", Object, LocationListener)

    std::mutex mutex;
    std::vector<Reported> reports;
    std::vector<int> states;
    // Set by both callbacks, so tests can check which provider spoke.
    LocationProvider* lastProvider = nullptr;

    void locationReported(JavaPtr<LocationProvider> provider, JavaPtr<Location> location) override
    {
        JavaPtr<String> extra = location->getExtraInfo(jstr("text/plain"));
        JavaPtr<QualifiedCoordinates> where = location->getQualifiedCoordinates();
        std::lock_guard guard(mutex);
        lastProvider = provider.get();
        reports.push_back({ location.get(), location->isValid(), extra ? extra->val() : "", FakeClock::read(),
            where ? where->getLatitude() : NAN });
    }
    void providerStateReported(JavaPtr<LocationProvider> provider, int newState) override
    {
        std::lock_guard guard(mutex);
        lastProvider = provider.get();
        states.push_back(newState);
    }
};

class RecordingProximityListener : public Object, public virtual ProximityListener {
public:
    TOLV_CLASS(RecordingProximityListener, "devicestest.RecordingProximityListener", Object, ProximityListener)

    std::mutex mutex;
    // Raw pointers compared only for identity; the test holds the Coordinates.
    std::vector<Coordinates*> reached;
    std::vector<bool> monitoring;

    void proximityReached(JavaPtr<Coordinates> coordinates, JavaPtr<Location>) override
    {
        std::lock_guard guard(mutex);
        reached.push_back(coordinates.get());
    }
    void monitoringStateReported(bool active) override
    {
        std::lock_guard guard(mutex);
        monitoring.push_back(active);
    }
    size_t reachedCount()
    {
        std::lock_guard guard(mutex);
        return reached.size();
    }
};

// A fix from the platform, through the shell's hook, and the ticker's next pass.
inline void fix(double latitude, double longitude, const char* description = nullptr)
{
    // Horizontal accuracy 5, altitude 10 and vertical accuracy 7 are fixed; only position and
    // description vary.
    platform::callHook(
        platform::shellHooks().devices.locationFeedback, latitude, longitude, 5.0, 10.0, 7.0, 0.0, description);
}

// One ticker pass: it takes over the newest handed-in position and tells the listeners that are
// due.
inline void poll() { platform::callHook(platform::shellHooks().devices.locationCheckListeners); }

} // namespace devicestest
