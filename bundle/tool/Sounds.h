#pragma once

#include "Bytes.h"

#include <vector>

namespace bundle {

constexpr int kSoundRate = 22050;

// RIFF/WAVE, PCM 16-bit mono at kSoundRate.
Bytes encodeWav(const std::vector<int16_t>& samples);

struct SoundResource {
    int id;
    const char* name;
    Bytes wav;
};

// The 21 sounds of the quiz in load order, synthesised from fixed recipes: the same bytes on every run.
std::vector<SoundResource> synthesiseSounds();

} // namespace bundle
