/*
 * Opens a shared library with dlopen, binding all symbols now and keeping them local, and on
 * failure sets error from dlerror's reason.
 */
#include "host/LazyLibrary.h"

namespace host {

void* openLibrary(const char* soname, const char* what, std::string& error)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = std::string(what) + " cannot be loaded: " + (why ? why : "unknown reason");
    }
    return library;
}

} // namespace host
