#include "host/AudioSession.h"
#include <SDL.h>

namespace host {

const char* audioStreamRole(AudioCategory category) { return category == AudioCategory::Ambient ? "game" : "music"; }

void setAudioSessionCategory(AudioCategory category)
{
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, audioStreamRole(category));
    // SDL's own name for the category, read where the system has audio sessions.
    SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, category == AudioCategory::Ambient ? "ambient" : "playback");
}

} // namespace host
