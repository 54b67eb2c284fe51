#include "audio/AlsaQuiet.h"

#include <alsa/asoundlib.h>

namespace host {

namespace {

    void dropAlsaError(const char*, int, const char*, int, const char*, ...) { }

} // namespace

// SDL opens the same shared libasound at run time, so the handler set here is the one its probe reaches.
AlsaQuiet::AlsaQuiet() { snd_lib_error_set_handler(dropAlsaError); }

// Null puts back ALSA's own handler, which prints.
AlsaQuiet::~AlsaQuiet() { snd_lib_error_set_handler(nullptr); }

} // namespace host
