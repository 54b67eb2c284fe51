#pragma once

namespace host {

// The audio session's category: media playback, or ambient sound that mixes with other programs' sound. The
// desktop has no session; the category becomes the role of the output stream, by which the sound server
// (PulseAudio, PipeWire) routes, ducks or corks it.
enum class AudioCategory { MediaPlayback, Ambient };

// The stream role: "music" for media playback, "game" for ambient sound.
const char* audioStreamRole(AudioCategory category);
// Sets the category of the output opened from now on (SDL reads it when the device opens).
void setAudioSessionCategory(AudioCategory category);

} // namespace host
