#include "audio/SndfileLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace host {

namespace {

    std::mutex sndfileMutex;
    void* handle = nullptr;
    SndfileLibrary functions {};

    template <typename F> bool resolve(void* library, F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(library, name));
        return f != nullptr;
    }

    bool load(std::string& error)
    {
        void* library = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            error = std::string("libsndfile cannot be loaded: ") + (why ? why : "unknown reason");
            return false;
        }
        SndfileLibrary& f = functions;
        if (resolve(library, f.open_virtual, "sf_open_virtual") && resolve(library, f.strerror, "sf_strerror")
            && resolve(library, f.readf_float, "sf_readf_float") && resolve(library, f.close, "sf_close")) {
            handle = library;
            return true;
        }
        error = "libsndfile lacks a function the decoder needs";
        dlclose(library);
        return false;
    }

} // namespace

const SndfileLibrary* sndfileLibrary(std::string& error)
{
    std::lock_guard lock(sndfileMutex);
    if (!handle && !load(error))
        return nullptr;
    return &functions;
}

} // namespace host
