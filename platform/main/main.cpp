#include "ShellRegistrations.h"
#include "StaticProxy.h"
#include "platform/Program.h"

// The shell asks the application for its seam; naming it here first makes the linker take it from the
// application's library, which comes before the shell's on the link line.
// Kept in optimised builds too (gnu::used), or the references would go with the unused array.
[[maybe_unused, gnu::used]] static void (*const applicationSeam[])() = {
    &StaticProxy::initialiseAllStatics,
    &StaticProxy::destroyAllStatics,
    reinterpret_cast<void (*)()>(&StaticProxy::newAppMidlet),
    reinterpret_cast<void (*)()>(&StaticProxy::setDeviceFamily),
};

int main(int argc, char** argv)
{
    registerLayerShellHooks();
    platform::exitProgram(platform::runProgram(argc, argv));
}
