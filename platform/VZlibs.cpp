/*
 * Runs the libraries' static set-up and tear-down in fixed orders, System's own statics first in
 * each, through each library's slot in the shell hooks, and polls media, sensors and location once
 * per ticker pass.
 */
#include "VZlibs.h"
#include "platform/RuntimeStatics.h"
#include "platform/ShellHooks.h"

using platform::StaticsOf;

namespace {

// Each entry indexes the statics table of the shell hooks, so reordering these entries reorders
// the libraries' set-up.
constexpr StaticsOf initOrder[] = {
    StaticsOf::HttpConnection,
    StaticsOf::Manager,
    StaticsOf::PlayerListener,
    StaticsOf::MetaDataControl,
    StaticsOf::jEGL10,
    StaticsOf::Condition,
    StaticsOf::SensorInfo,
    StaticsOf::SensorManager,
    StaticsOf::LocationProvider,
    StaticsOf::MessageConnection,
};

// Matches the set-up order except that Display is destroyed second, although nothing here creates
// it.
constexpr StaticsOf destroyOrder[] = {
    StaticsOf::HttpConnection,
    StaticsOf::Display,
    StaticsOf::Manager,
    StaticsOf::PlayerListener,
    StaticsOf::MetaDataControl,
    StaticsOf::Condition,
    StaticsOf::SensorInfo,
    StaticsOf::SensorManager,
    StaticsOf::LocationProvider,
    StaticsOf::MessageConnection,
};

} // namespace

void VZlibs_staticInit()
{
    platform::systemStaticInit();
    for (StaticsOf which : initOrder)
        platform::callHook(platform::shellHooks().statics[static_cast<int>(which)].staticInit);
}

// Runs media first, then sensors, then location, each through its own hook, once per call.
void VZlibs_tickPolling()
{
    auto& hooks = platform::shellHooks();
    platform::callHook(hooks.media.tick);
    platform::callHook(hooks.devices.sensorCheckListeners);
    platform::callHook(hooks.devices.locationCheckListeners);
}

void VZlibs_staticDestroy()
{
    platform::systemStaticDestroy();
    for (StaticsOf which : destroyOrder)
        platform::callHook(platform::shellHooks().statics[static_cast<int>(which)].staticDestroy);
}
