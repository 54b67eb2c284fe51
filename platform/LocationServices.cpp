#include "PlatformServices.h"
#include "location/LocationReplay.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"
#include <memory>
#include <mutex>

namespace {

std::mutex locationMutex;
// The one location source, made on the main thread on first use.
std::unique_ptr<host::LocationSource> locationManagerHolder;

void deliverFix(const host::LocationFix& fix)
{
    // The fix is stamped with the current time by its receiver; the time argument is not read.
    platform::callHook(platform::shellHooks().devices.locationFeedback, fix.latitude, fix.longitude,
        fix.horizontalAccuracy, fix.altitude, fix.verticalAccuracy, 0.0,
        fix.description.empty() ? nullptr : fix.description.c_str());
}

} // namespace

void startLocationManager()
{
    host::EventLoop* loop = platform::shellContext().loop;
    if (!loop)
        return;
    host::MainThread& main = loop->mainThread();
    std::lock_guard lock(locationMutex);
    if (!locationManagerHolder) {
        // No replay of recorded fixes is configured, so the source is made without any: no fix arrives,
        // as on a device that has none.
        main.runOnMain([&main] {
            locationManagerHolder = std::make_unique<host::LocationReplay>(main, std::vector<host::LocationFix> {});
        });
        if (!locationManagerHolder)
            return;
    }
    locationManagerHolder->start(&deliverFix);
}

void stopLocationManager()
{
    std::lock_guard lock(locationMutex);
    if (locationManagerHolder)
        locationManagerHolder->stop();
}
