/*
 * Keeps one process-wide shell context, built on its first call, and returns its device profile
 * or, while none is set, the default profile.
 */
#include "platform/ShellContext.h"

namespace platform {

ShellContext& shellContext()
{
    static ShellContext context;
    return context;
}

const host::DeviceProfile& currentProfile()
{
    const host::DeviceProfile* profile = shellContext().profile;
    return profile ? *profile : host::defaultDeviceProfile();
}

} // namespace platform
