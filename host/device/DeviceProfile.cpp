#include "host/DeviceProfile.h"

#include <cstdlib>

namespace host {

namespace {

    const DeviceProfile profiles[] = {
        { "iphone", "iPhone", "iPhone1,2", 320, 480, false, 0, 1, 320, 480 },
        { "iphone-retina", "iPhone", "iPhone3,1", 640, 960, true, 1, 1, 640, 960 },
        { "ipod", "iPod touch", "iPod3,1", 320, 480, false, 0, 0, 320, 480 },
        // The quiz is an iPhone application: an iPad gives it the phone's 320 x 480 screen and shows that
        // at twice the size in the middle of its own.
        { "ipad", "iPad", "iPad1,1", 320, 480, false, 0, 2, 768, 1024 },
    };

} // namespace

const DeviceProfile* findDeviceProfile(const std::string& name)
{
    for (const DeviceProfile& profile : profiles) {
        if (name == profile.name)
            return &profile;
    }
    return nullptr;
}

const DeviceProfile& defaultDeviceProfile() { return profiles[1]; }

std::string localeFromEnvironment()
{
    std::string locale;
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && value[0]) {
            locale = value;
            break;
        }
    }
    // "de_DE.UTF-8@euro" -> "de_DE"
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return "en_US";
    return locale;
}

} // namespace host
