#pragma once

#include "host/AudioOutput.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace host {

// A sound in the mix format and where it stands. Plain data: whoever owns the mixer guards it.
struct MixerVoice {
    std::vector<float> samples; // kMixChannels per frame
    int64_t frames = 0;
    int64_t position = 0; // next frame to mix
    float gain = 1;
    VoiceState state = VoiceState::Stopped;

    void play();
    void pause();
    void resume();
    void stop();
    void seek(int64_t frame);
};

// Sums the playing voices into the output buffer. mix allocates nothing, takes no lock and calls nothing
// outside: it runs on the audio thread inside SDL's device lock, which every other access to the voices holds.
class Mixer {
public:
    void add(MixerVoice* voice);
    void remove(MixerVoice* voice);
    // Overwrites frames * kMixChannels floats; the sum is clamped to [-1, 1].
    void mix(float* out, int frames);
    size_t voiceCount() const { return m_voices.size(); }
    // Whether a voice is playing now.
    bool playing() const;
    // Whether a mix since the last call had a voice playing. Any thread, without the owner's guard.
    bool takeSounded() { return m_sounded.exchange(false, std::memory_order_relaxed); }

private:
    std::vector<MixerVoice*> m_voices;
    std::atomic<bool> m_sounded { false };
};

} // namespace host
