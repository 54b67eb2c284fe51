/*
 * Wires the devices module into the shell. The shell's device hook table gets the sensor and
 * location poll functions and the tilt and location feeds, each statics pair is registered under
 * its StaticsOf key, and Connector gets a factory for sensor addresses. The function only stores
 * pointers into these tables.
 */
#include "DevicesShellHooks.h"

#include "javax/microedition/io/Connector.h"
#include "javax/microedition/location/LocationProvider.h"
#include "javax/microedition/sensor/Condition.h"
#include "javax/microedition/sensor/SensorInfo.h"
#include "javax/microedition/sensor/SensorManager.h"
#include "platform/ShellHooks.h"

namespace {

// Adapts SensorManager::openConnection to the factory signature Connector takes; url, mode and the
// timeouts flag are passed on as given.
JavaPtr<javax::microedition::io::Connection, true> openSensorConnection(
    const JavaPtr<java::lang::String, true>& url, int mode, bool timeouts)
{
    return javax::microedition::sensor::SensorManager::openConnection(url, mode, timeouts);
}

} // namespace

void registerDevicesShellHooks()
{
    using namespace javax::microedition::sensor;
    // A reference, so the assignments below fill in the shell's own hook table, not a copy of it.
    platform::DeviceHooks& devices = platform::shellHooks().devices;
    devices.sensorCheckListeners = &SensorManager::checkListeners;
    devices.setTilt = &setTilt;
    devices.locationCheckListeners = &javax::microedition::location::LocationProvider::checkListeners;
    devices.locationFeedback = &locationFeedback;
    // Each kind of statics gets its init and destroy functions as a pair, keyed by its StaticsOf
    // value.
    platform::registerStatics(
        platform::StaticsOf::Condition, &Condition::Condition_staticInit, &Condition::Condition_staticDestroy);
    platform::registerStatics(
        platform::StaticsOf::SensorInfo, &SensorInfo::SensorInfo_staticInit, &SensorInfo::SensorInfo_staticDestroy);
    platform::registerStatics(platform::StaticsOf::SensorManager, &SensorManager::SensorManager_staticInit,
        &SensorManager::SensorManager_staticDestroy);
    using javax::microedition::location::LocationProvider;
    platform::registerStatics(platform::StaticsOf::LocationProvider, &LocationProvider::LocationProvider_staticInit,
        &LocationProvider::LocationProvider_staticDestroy);
    javax::microedition::io::Connector::setSensorFactory(&openSensorConnection);
}
