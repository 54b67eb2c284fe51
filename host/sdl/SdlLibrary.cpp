#include "sdl/SdlLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace host {

namespace {

    std::mutex sdlMutex;
    void* handle = nullptr;
    SdlLibrary functions {};

    bool load(std::string& error)
    {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            error = std::string("libSDL2 cannot be loaded: ") + (why ? why : "unknown reason");
            return false;
        }
        SdlLibrary loaded {};
        const char* missing = nullptr;
#define PLIMSETT_SDL_RESOLVE(name)                                                                                     \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(library, "SDL_" #name));                               \
    if (!loaded.name && !missing)                                                                                      \
        missing = "SDL_" #name;
        PLIMSETT_SDL_FUNCTIONS(PLIMSETT_SDL_RESOLVE)
        PLIMSETT_SDL_RESOLVE(GetWindowWMInfo)
#undef PLIMSETT_SDL_RESOLVE
        if (missing) {
            error = std::string("libSDL2 lacks ") + missing;
            dlclose(library);
            return false;
        }
        functions = loaded;
        handle = library;
        return true;
    }

} // namespace

const SdlLibrary* sdlLibrary(std::string& error)
{
    std::lock_guard lock(sdlMutex);
    if (!handle && !load(error))
        return nullptr;
    return &functions;
}

} // namespace host
