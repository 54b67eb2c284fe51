#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A whole sound as interleaved float samples in its own rate and channel count.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    std::vector<float> samples; // frames * channels
};

// Longest sound accepted, so a small damaged or hostile file cannot claim gigabytes of samples.
constexpr int64_t kMaxSoundSeconds = 600;
constexpr int kMaxSoundChannels = 8;
constexpr int kMaxSoundRate = 384000;
// A cap on all samples together (600 s of 48 kHz stereo, 230 MB of floats): a small compressed file of silence
// must not claim what the per-second limit alone would allow at high rates and channel counts.
constexpr int64_t kMaxSoundSamples = int64_t(600) * 48000 * 2;

// Reads any container and encoding libsndfile knows from memory. False with a message for bytes that are
// no readable sound, or one beyond the limits above; a file cut short gives the frames before the cut.
bool decodeSound(const void* data, size_t length, DecodedSound& sound, std::string& error);

} // namespace host
