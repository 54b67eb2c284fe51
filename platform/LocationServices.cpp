#include "PlatformServices.h"
#include "location/LocationReplay.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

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

// Recorded fixes to replay, from the file named by PLIMSETT_LOCATION_REPLAY; none when it is unset or unreadable.
std::vector<host::LocationFix> configuredFixes()
{
    const char* path = getenv("PLIMSETT_LOCATION_REPLAY");
    if (!path || !*path)
        return {};
    std::ifstream in(path);
    if (!in) {
        fprintf(stderr, "plimsett: cannot read the location replay %s\n", path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<host::LocationFix> fixes;
    std::string error;
    if (!host::parseLocationReplay(text.str(), fixes, error)) {
        fprintf(stderr, "plimsett: location replay %s: %s\n", path, error.c_str());
        return {};
    }
    return fixes;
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
        // Without a replay file the source has no fixes: none arrives, as on a device without a position.
        std::vector<host::LocationFix> fixes = configuredFixes();
        main.runOnMain([&main, &fixes] { locationManagerHolder = std::make_unique<host::LocationReplay>(main, fixes); });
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
