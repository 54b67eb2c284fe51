#include "PlatformServices.h"
#include "host/DeviceProfile.h"
#include "host/UrlOpener.h"
#include "platform/ShellContext.h"
#include <cstring>
#include <mutex>
#include <string>

std::atomic<int> callback_value { 0 };

const char* getLocale()
{
    // Read once: the environment does not change while the program runs.
    static const std::string locale = host::localeFromEnvironment();
    return locale.c_str();
}

bool isRetinaDisplay() { return platform::currentProfile().retina; }

bool isIPad() { return std::strncmp(platform::currentProfile().modelText, "iPad", 4) == 0; }

bool isIPhone() { return std::strncmp(platform::currentProfile().modelText, "iPhone", 6) == 0; }

void objcNativeHook() { }

// The hook has no effect in this build; waiting for the main thread here could deadlock against a main
// thread that is stopping the caller.
void objcThreadHook() { objcNativeHook(); }

bool URLplatformRequest(const char* url)
{
    if (!url)
        return false;
    return host::openUrl(url);
}
