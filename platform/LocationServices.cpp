#include "PlatformServices.h"
#include "host/InputScript.h"
#include "location/LocationReplay.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"
#include <cstdio>
#include <cstdlib>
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

// Recorded fixes to replay, from the file named by PLIMSETT_LOCATION_REPLAY; none when it is unset or unreadable.
std::vector<host::LocationFix> configuredFixes()
{
    const char* path = std::getenv("PLIMSETT_LOCATION_REPLAY");
    if (!path || !*path)
        return {};
    std::string text;
    std::string error;
    if (!host::readTextFile(path, text, error)) {
        std::fprintf(stderr, "plimsett: cannot read the location replay %s\n", error.c_str());
        return {};
    }
    std::vector<host::LocationFix> fixes;
    if (!host::parseLocationReplay(text, fixes, error)) {
        std::fprintf(stderr, "plimsett: location replay %s: %s\n", path, error.c_str());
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
    std::unique_lock lock(locationMutex);
    if (!locationManagerHolder) {
        // The source is made on the main thread without the lock held: the main thread may itself be waiting
        // for the lock (a touch handler stopping updates), and waiting for it with the lock held would deadlock.
        lock.unlock();
        // Without a replay file the source has no fixes: none arrives, as on a device without a position.
        std::vector<host::LocationFix> fixes = configuredFixes();
        host::MainThread& main = loop->mainThread();
        std::unique_ptr<host::LocationSource> made;
        main.runOnMain([&] { made = std::make_unique<host::LocationReplay>(main, std::move(fixes)); });
        if (!made)
            return;
        lock.lock();
        // Another caller may have made one meanwhile; the first stays, the unused one was never started.
        if (!locationManagerHolder)
            locationManagerHolder = std::move(made);
    }
    locationManagerHolder->start(&deliverFix);
}

void stopLocationManager()
{
    std::lock_guard lock(locationMutex);
    if (locationManagerHolder)
        locationManagerHolder->stop();
}
