/*
 * Resolves SDL2's functions by name into one shared SdlLibrary table, from a library loaded on
 * first request.
 */
#include "sdl/SdlLibrary.h"

#include "host/LazyLibrary.h"

namespace host {

namespace {

    bool fill(void* library, SdlLibrary& sdl, std::string& error)
    {
        const char* missing = nullptr;
// Every lookup runs, but only the first missing name is kept for the error.
#define PLIMSETT_SDL_RESOLVE(name)                                                                                     \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(dlsym(library, "SDL_" #name));                                     \
    if (!sdl.name && !missing)                                                                                         \
        missing = "SDL_" #name;
        PLIMSETT_SDL_FUNCTIONS(PLIMSETT_SDL_RESOLVE)
        PLIMSETT_SDL_RESOLVE(GetWindowWMInfo)
#undef PLIMSETT_SDL_RESOLVE
        if (missing)
            error = std::string("libSDL2 lacks ") + missing;
        return !missing;
    }

} // namespace

const SdlLibrary* sdlLibrary(std::string& error)
{
    // A function-local static, so the loader is built once, on the first call.
    static LazyLibrary<SdlLibrary> library("libSDL2-2.0.so.0", "libSDL2", fill);
    return library.get(error);
}

} // namespace host
