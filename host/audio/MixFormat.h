#pragma once

#include "audio/SoundDecoder.h"
#include "host/AudioOutput.h"

#include <vector>

namespace host {

// Converts a decoded sound to the mix format (kMixRate, kMixChannels). Mono goes to both sides, stereo stays,
// more channels are averaged into both; the rate is changed by linear interpolation. Same rate and layout
// copy the samples exactly. Taken by value: a caller that moves the sound in saves a copy of its samples.
std::vector<float> toMixFormat(DecodedSound sound);

// Output frames for a sound of these many frames at this rate.
int64_t mixFramesFor(int64_t frames, int sampleRate);

} // namespace host
