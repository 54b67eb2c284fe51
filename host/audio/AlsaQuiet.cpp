#include "audio/AlsaQuiet.h"

#include "host/LazyLibrary.h"

#include <alsa/asoundlib.h>

namespace host {

namespace {

    void dropAlsaError(const char*, int, const char*, int, const char*, ...) { }

    using SetHandler = decltype(&snd_lib_error_set_handler);

    // The shared libasound SDL opens at run time (it is one of SDL's own libraries), so the handler set here
    // is the one its probe reaches. Null without ALSA: then nothing prints either.
    SetHandler setHandler()
    {
        static const SetHandler set = libraryFunction<SetHandler>("libasound.so.2", "snd_lib_error_set_handler");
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
