#include "audio/SdlAudioVoice.h"

#include "audio/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

    constexpr int64_t kMicrosPerSecond = 1000000;

    int64_t framesToMicros(int64_t frames) { return frames * kMicrosPerSecond / kMixRate; }

    // Far beyond any level the volume control can ask for; keeps the products finite.
    constexpr float kMaxGain = 1000;

} // namespace

SdlAudioVoice::SdlAudioVoice(SdlAudioOutput& output, std::vector<float> samples)
    : m_output(output)
{
    m_voice.frames = static_cast<int64_t>(samples.size() / kMixChannels);
    m_voice.samples = std::move(samples);
    m_output.addVoice(&m_voice);
}

SdlAudioVoice::~SdlAudioVoice() { m_output.removeVoice(&m_voice); }

bool SdlAudioVoice::play()
{
    if (!m_output.ensureOutput())
        return false;
    SdlAudioOutput::Guard guard(m_output);
    m_voice.play();
    return true;
}

void SdlAudioVoice::pause()
{
    SdlAudioOutput::Guard guard(m_output);
    m_voice.pause();
}

bool SdlAudioVoice::resume()
{
    if (!m_output.ensureOutput())
        return false;
    SdlAudioOutput::Guard guard(m_output);
    m_voice.resume();
    return true;
}

void SdlAudioVoice::stop()
{
    SdlAudioOutput::Guard guard(m_output);
    m_voice.stop();
}

VoiceState SdlAudioVoice::state() const
{
    SdlAudioOutput::Guard guard(m_output);
    return m_voice.state;
}

int64_t SdlAudioVoice::positionMicros() const
{
    SdlAudioOutput::Guard guard(m_output);
    return framesToMicros(m_voice.position);
}

void SdlAudioVoice::setPositionMicros(int64_t micros)
{
    // The frame count is fixed after construction, so the clamp needs no lock.
    micros = std::clamp<int64_t>(micros, 0, durationMicros());
    // Rounded, so a position read back from positionMicros lands on the same frame.
    const int64_t frame = (micros * kMixRate + kMicrosPerSecond / 2) / kMicrosPerSecond;
    SdlAudioOutput::Guard guard(m_output);
    m_voice.seek(frame);
}

int64_t SdlAudioVoice::durationMicros() const { return framesToMicros(m_voice.frames); }

void SdlAudioVoice::setGain(float gain)
{
    gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, kMaxGain) : 0.0f;
    SdlAudioOutput::Guard guard(m_output);
    m_voice.gain = gain;
}

} // namespace host
