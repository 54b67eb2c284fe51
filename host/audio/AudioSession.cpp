#include "host/AudioSession.h"
#include "sdl/SdlLibrary.h"

namespace host {

const char* audioStreamRole(AudioCategory category) { return category == AudioCategory::Ambient ? "game" : "music"; }

void setAudioSessionCategory(AudioCategory category)
{
    // Without SDL no output opens, and opening it reports why.
    std::string error;
    const SdlLibrary* sdl = sdlLibrary(error);
    if (!sdl)
        return;
    sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, audioStreamRole(category));
    // SDL's own name for the category, read where the system has audio sessions.
    sdl->SetHint(SDL_HINT_AUDIO_CATEGORY, category == AudioCategory::Ambient ? "ambient" : "playback");
}

} // namespace host
