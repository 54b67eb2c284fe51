/*
 * Puts one sound in the output's mixer from construction to destruction; each call except
 * durationMicros takes the output's Guard, and play and resume first open a device.
 */
#pragma once

#include "audio/Mixer.h"
#include "host/AudioOutput.h"

namespace host {

class SdlAudioOutput;

class SdlAudioVoice final : public AudioVoice {
public:
    SdlAudioVoice(SdlAudioOutput& output, std::vector<float> samples);
    ~SdlAudioVoice() override;

    bool play() override;
    void pause() override;
    bool resume() override;
    void stop() override;
    VoiceState state() const override;
    int64_t positionMicros() const override;
    void setPositionMicros(int64_t micros) override;
    int64_t durationMicros() const override;
    void setGain(float gain) override;

private:
    SdlAudioOutput& m_output;
    // The mixer holds this field's address.
    MixerVoice m_voice;
};

} // namespace host
