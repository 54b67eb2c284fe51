/*
 * Maps the device profile's model text and machine name to a model family and a numbered model
 * code, caches both in atomics, and turns them into a device name or the application's device
 * family. currentModelFamily and currentModel detect lazily, while detectDevice always reads the
 * profile again. Each iPhone hook stores its request code in callback_value before calling
 * objcThreadHook.
 */
#include "DeviceDetection.h"
#include "PlatformServices.h"
#include "StaticProxy.h"
#include "platform/ShellContext.h"
#include <atomic>
#include <cstring>

namespace {

// Cached results, 0 until detected; any thread may detect.
std::atomic<int> m_currentModelFamily { 0 };
std::atomic<int> m_currentModel { 0 };

// Compares only as many characters as the prefix has, so "iPhone2,1" starts with "iPhone2".
bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

} // namespace

// Always writes *family, with 0 for an unknown model, and returns a code from 0 to 13 that indexes
// the names in returnDeviceName.
int DeviceDetection::modelCodeFor(const char* model, const char* machine, int* family)
{
    auto is = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
    if (is(model, "iPhone Simulator")) {
        *family = 1;
        return 1;
    }
    // Any of the three spellings counts as the iPod touch family, and a machine name not listed
    // falls through to code 6.
    if (is(model, "iPod Touch") || is(model, "iPod touch") || is(model, "iPod")) {
        *family = 2;
        if (is(machine, "iPod1,1"))
            return 2;
        if (is(machine, "iPod2,1"))
            return 3;
        if (is(machine, "iPod3,1"))
            return 4;
        if (is(machine, "iPod4,1"))
            return 5;
        return 6;
    }
    if (is(model, "iPhone")) {
        *family = 3;
        if (is(machine, "iPhone1,1"))
            return 7;
        if (is(machine, "iPhone1,2"))
            return 8;
        // Prefix matching takes every variant of a generation, for example "iPhone3,3" gives 10.
        if (startsWith(machine, "iPhone2"))
            return 9;
        if (startsWith(machine, "iPhone3"))
            return 10;
        return 11;
    }
    if (is(model, "iPad")) {
        *family = 4;
        return is(machine, "iPad1,1") ? 12 : 13;
    }
    *family = 0;
    return 0;
}

int DeviceDetection::detectDevice()
{
    const host::DeviceProfile& profile = platform::currentProfile();
    int family = 0;
    int model = modelCodeFor(profile.modelText, profile.machine, &family);
    m_currentModelFamily.store(family);
    m_currentModel.store(model);
    return model;
}

int DeviceDetection::currentModelFamily()
{
    // An unknown device also caches 0, so every call on such a device runs detection again.
    if (m_currentModelFamily.load() == 0)
        detectDevice();
    return m_currentModelFamily.load();
}

int DeviceDetection::currentModel()
{
    if (m_currentModel.load() == 0)
        detectDevice();
    return m_currentModel.load();
}

const char* DeviceDetection::returnDeviceName(bool simulatorAs3G)
{
    static const char* const names[] = { "Unknown Device", "iPhone Simulator", "iPod Touch", "iPod Touch 2G",
        "iPod Touch 3G", "iPod Touch 4G", "iPod Touch 5G or later", "iPhone", "iPhone 3G", "iPhone 3GS", "iPhone 4G",
        "iPhone 5G or later", "iPad", "iPad 2G or later" };
    // Reads the profile afresh instead of the cache. For the simulator (code 1) with simulatorAs3G
    // set, the answer is "iPhone 3G" instead of "iPhone Simulator".
    int code = detectDevice();
    if (code == 1 && simulatorAs3G)
        return "iPhone 3G";
    if (code < 1 || code > 13)
        return names[0];
    return names[code];
}

void iPhone::getDeviceDetails()
{
    // Family 1 (the simulator) and family 0 take the default branch and leave the device family as
    // it was.
    switch (DeviceDetection::currentModelFamily()) {
    case 2:
        StaticProxy::setDeviceFamily(0);
        break;
    case 3:
        StaticProxy::setDeviceFamily(1);
        break;
    case 4:
        StaticProxy::setDeviceFamily(2);
        break;
    default:
        break;
    }
}

// The four hooks send codes 0 to 3 in this order.
void iPhone::textOverlayStart()
{
    callback_value.store(0);
    objcThreadHook();
}

void iPhone::textOverlayStop()
{
    callback_value.store(1);
    objcThreadHook();
}

void iPhone::viewSetup()
{
    callback_value.store(2);
    objcThreadHook();
}

void iPhone::viewReplace()
{
    callback_value.store(3);
    objcThreadHook();
}
