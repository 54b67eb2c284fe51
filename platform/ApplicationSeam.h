#pragma once
#include "StaticProxy.h"

// The shell asks the application for its seam; naming it in a program's own object first makes the linker take
// it from the application's library, which comes before the shell's on the link line. Include this in exactly
// one source of each program that links both. Kept in optimised builds too (gnu::used), or the references
// would go with the unused array.
[[maybe_unused, gnu::used]] static void (*const applicationSeam[])() = {
    &StaticProxy::initialiseAllStatics,
    &StaticProxy::destroyAllStatics,
    reinterpret_cast<void (*)()>(&StaticProxy::newAppMidlet),
    reinterpret_cast<void (*)()>(&StaticProxy::setDeviceFamily),
};
