/*
 * Keeps the one process-wide hook table, built with every entry empty on its first call.
 */
#include "platform/ShellHooks.h"

namespace platform {

ShellHooks& shellHooks()
{
    static ShellHooks hooks;
    return hooks;
}

} // namespace platform
