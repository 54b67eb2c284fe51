#pragma once

#include <string>

namespace host {

// A device the program pretends to be: screen size, model text and machine name for device detection.
struct DeviceProfile {
    const char* name; // the --device value
    const char* modelText; // what the device reports as its model
    const char* machine; // the machine name of the system identification
    int outputWidth; // pixels the application is given
    int outputHeight;
    bool retina;
    int shiftScale; // points to pixels: 1 on a retina screen, else 0
    int deviceFamily; // 0 iPod, 1 iPhone, 2 iPad
    // The device's own screen in pixels. Larger than the output when the device runs the application in a
    // window of the phone's size, as an iPad runs an iPhone application: the picture is then scaled up by a
    // whole factor and centred, with black bars round it (host/PanelView.h).
    int panelWidth;
    int panelHeight;
};

// Null for an unknown name.
const DeviceProfile* findDeviceProfile(const std::string& name);
const DeviceProfile& defaultDeviceProfile();

// From LC_ALL, LC_MESSAGES or LANG, without codeset or modifier; "en_US" for C, POSIX or nothing.
std::string localeFromEnvironment();

} // namespace host
