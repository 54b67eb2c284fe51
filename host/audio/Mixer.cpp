/*
 * Sums a set of voices into interleaved stereo floats. Each voice carries its samples, position,
 * gain and state. The mixer keeps only pointers to the voices and never owns them. mix advances
 * the voices it plays, so the state and position that play, pause and seek set take effect on the
 * next mix call.
 */
#include "audio/Mixer.h"

#include <algorithm>

namespace host {

void MixerVoice::play()
{
    position = 0;
    state = VoiceState::Playing;
}

void MixerVoice::pause()
{
    if (state == VoiceState::Playing)
        state = VoiceState::Paused;
}

// A voice that already reached its end becomes Finished instead of playing nothing.
void MixerVoice::resume() { state = position < frames ? VoiceState::Playing : VoiceState::Finished; }

void MixerVoice::stop()
{
    position = 0;
    state = VoiceState::Stopped;
}

// Out-of-range targets clamp to the ends; leaving Finished lets resume decide again from the new
// position.
void MixerVoice::seek(int64_t frame)
{
    position = std::clamp<int64_t>(frame, 0, frames);
    if (state == VoiceState::Finished)
        state = VoiceState::Stopped;
}

// Adding twice is ignored, so a voice is never mixed twice in one call.
void Mixer::add(MixerVoice* voice)
{
    if (std::find(m_voices.begin(), m_voices.end(), voice) == m_voices.end())
        m_voices.push_back(voice);
}

void Mixer::remove(MixerVoice* voice)
{
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

bool Mixer::playing() const
{
    return std::any_of(
        m_voices.begin(), m_voices.end(), [](const MixerVoice* v) { return v->state == VoiceState::Playing; });
}

void Mixer::mix(float* out, int frames)
{
    if (frames <= 0)
        return;
    const size_t count = static_cast<size_t>(frames) * kMixChannels;
    // Zeroed first, because voices add into the buffer and none may be playing.
    std::fill_n(out, count, 0.0f);
    for (MixerVoice* voice : m_voices) {
        if (voice->state != VoiceState::Playing)
            continue;
        // Records that something was heard; only a flag, so relaxed order suffices.
        m_sounded.store(true, std::memory_order_relaxed);
        // Stops at the voice's end: 100 frames at position 90 with 32 requested mix 10 frames,
        // leave the rest to other voices, and mark it Finished.
        const int64_t n = std::min<int64_t>(frames, voice->frames - voice->position);
        const float* in = voice->samples.data() + voice->position * kMixChannels;
        const float gain = voice->gain;
        for (int64_t i = 0; i < n * kMixChannels; ++i)
            out[i] += in[i] * gain;
        voice->position += n;
        if (voice->position >= voice->frames)
            voice->state = VoiceState::Finished;
    }
    // Loud voices together, or a gain above 1, must saturate rather than wrap when the device converts.
    for (size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace host
