#include "audio/AlsaQuiet.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

namespace host {

namespace {

    void dropAlsaError(const char*, int, const char*, int, const char*, ...) { }

    using SetHandler = decltype(&snd_lib_error_set_handler);

    // The shared libasound SDL opens at run time (it is one of SDL's own libraries), so the handler set here
    // is the one its probe reaches. Null without ALSA: then nothing prints either.
    SetHandler setHandler()
    {
        static const SetHandler set = [] {
            void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
            return alsa ? reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
        }();
        return set;
    }

} // namespace

AlsaQuiet::AlsaQuiet()
{
    if (SetHandler set = setHandler())
        set(dropAlsaError);
}

// Null puts back ALSA's own handler, which prints.
AlsaQuiet::~AlsaQuiet()
{
    if (SetHandler set = setHandler())
        set(nullptr);
}

} // namespace host
