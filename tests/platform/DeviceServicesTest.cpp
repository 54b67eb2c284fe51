/*
 * Checks how devices are identified: model text plus machine string map to a family and model
 * code, and each named host profile answers the name, retina, iPad and iPhone queries and reports
 * a family through getDeviceDetails. Two native view hooks are shown to finish before they return,
 * and strings that are not URLs are refused.
 */
#include "DeviceDetection.h"
#include "FakeApplication.h"
#include "PlatformServices.h"
#include "PlatformTestSupport.h"
#include "platform/ShellContext.h"
#include <filesystem>

using platformtest::TempDir;

namespace {

// Selects a device profile for one test.
class ProfileScope {
public:
    // The profile is set for the life of the scope and cleared to nullptr when it ends, so no
    // later test inherits it.
    explicit ProfileScope(const char* name) { platform::shellContext().profile = host::findDeviceProfile(name); }
    ~ProfileScope() { platform::shellContext().profile = nullptr; }
};

} // namespace

TEST(DeviceDetection, MapsModelTextAndMachineToFamilyAndModel)
{
    struct Case {
        const char* model;
        const char* machine;
        int family;
        int code;
    };
    // The last case shows the model text is checked as well: "Toaster" with a known machine string
    // gives code 0 and family 0.
    const Case cases[] = {
        { "iPhone Simulator", "x86_64", 1, 1 },
        { "iPod touch", "iPod1,1", 2, 2 },
        { "iPod Touch", "iPod2,1", 2, 3 },
        { "iPod", "iPod3,1", 2, 4 },
        { "iPod touch", "iPod4,1", 2, 5 },
        { "iPod touch", "iPod7,1", 2, 6 },
        { "iPhone", "iPhone1,1", 3, 7 },
        { "iPhone", "iPhone1,2", 3, 8 },
        { "iPhone", "iPhone2,1", 3, 9 },
        { "iPhone", "iPhone3,3", 3, 10 },
        { "iPhone", "iPhone9,1", 3, 11 },
        { "iPad", "iPad1,1", 4, 12 },
        { "iPad", "iPad2,5", 4, 13 },
        { "Toaster", "iPhone1,1", 0, 0 },
    };
    for (const Case& c : cases) {
        // family starts at -1 so a call that never writes it fails the check, even against the
        // expected 0.
        int family = -1;
        EXPECT_EQ(DeviceDetection::modelCodeFor(c.model, c.machine, &family), c.code) << c.model << " " << c.machine;
        EXPECT_EQ(family, c.family) << c.model << " " << c.machine;
    }
}

TEST(DeviceDetection, ProfilesGiveTheirDeviceQueriesAndFamilies)
{
    struct Case {
        const char* profile;
        const char* name;
        bool retina;
        bool iPad;
        bool iPhone;
        int deviceFamily;
    };
    // The "ipod" profile answers false to every query and reports family 0.
    const Case cases[] = {
        { "iphone", "iPhone 3G", false, false, true, 1 },
        { "iphone-retina", "iPhone 4G", true, false, true, 1 },
        { "ipod", "iPod Touch 3G", false, false, false, 0 },
        { "ipad", "iPad", false, true, false, 2 },
    };
    for (const Case& c : cases) {
        ProfileScope scope(c.profile);
        EXPECT_STREQ(DeviceDetection::returnDeviceName(false), c.name) << c.profile;
        EXPECT_EQ(isRetinaDisplay(), c.retina) << c.profile;
        EXPECT_EQ(isIPad(), c.iPad) << c.profile;
        EXPECT_EQ(isIPhone(), c.iPhone) << c.profile;
        // The family is reset to -1 before each call, so a value left over from the last profile
        // cannot pass. The fake StaticProxy::setDeviceFamily stores into it.
        fakeapp::deviceFamily.store(-1);
        iPhone::getDeviceDetails();
        EXPECT_EQ(fakeapp::deviceFamily.load(), c.deviceFamily) << c.profile;
    }
}

TEST(PlatformServices, NativeHooksRunAtOnceOnTheCallingThread)
{
    iPhone::viewSetup();
    // The value is read right after each call returns, so 2 and then 3 show the hooks ran
    // synchronously on this thread.
    EXPECT_EQ(callback_value.load(), 2);
    iPhone::viewReplace();
    EXPECT_EQ(callback_value.load(), 3);
}

TEST(PlatformServices, UrlsThatAreNoUrlsAreRefused)
{
    // The refused inputs are a space, an empty string, a space in the host, a trailing newline, a
    // missing scheme and a lone percent sign; a null pointer is refused too.
    for (const char* text : { "a b", "", "http://exa mple.com/", "http://x/\n", "://nothing", "100%" })
        EXPECT_FALSE(URLplatformRequest(text)) << text;
    EXPECT_FALSE(URLplatformRequest(nullptr));
}
