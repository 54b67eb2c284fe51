#include "audio/Mixer.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

// A voice whose frame i holds (i + 1) * step on the left and -(i + 1) * step on the right, so every mixed
// sample tells which frame it came from.
MixerVoice rampVoice(int frames, float step)
{
    MixerVoice voice;
    voice.frames = frames;
    for (int i = 0; i < frames; ++i) {
        voice.samples.push_back(float(i + 1) * step);
        voice.samples.push_back(-float(i + 1) * step);
    }
    return voice;
}

std::vector<float> mixFrames(Mixer& mixer, int frames)
{
    std::vector<float> out(size_t(frames) * kMixChannels, 99.0f);
    mixer.mix(out.data(), frames);
    return out;
}

std::vector<float> leftChannel(const std::vector<float>& out)
{
    std::vector<float> left;
    for (size_t i = 0; i < out.size(); i += kMixChannels)
        left.push_back(out[i]);
    return left;
}

} // namespace

TEST(AudioMixer, SumsPlayingVoicesAndFinishesEachAtItsEnd)
{
    Mixer mixer;
    MixerVoice longVoice = rampVoice(6, 1.0f / 64);
    MixerVoice shortVoice = rampVoice(2, 1.0f / 8);
    MixerVoice idleVoice = rampVoice(6, 1.0f / 4);
    mixer.add(&longVoice);
    mixer.add(&shortVoice);
    mixer.add(&idleVoice);
    longVoice.play();
    shortVoice.play();

    const auto out = mixFrames(mixer, 4);
    EXPECT_EQ(
        leftChannel(out), (std::vector<float> { 1.0f / 64 + 1.0f / 8, 2.0f / 64 + 2.0f / 8, 3.0f / 64, 4.0f / 64 }));
    EXPECT_EQ(out[1], -(1.0f / 64 + 1.0f / 8));
    EXPECT_EQ(shortVoice.state, VoiceState::Finished);
    EXPECT_EQ(shortVoice.position, 2);
    EXPECT_EQ(longVoice.state, VoiceState::Playing);
    EXPECT_EQ(idleVoice.state, VoiceState::Stopped);

    // The long voice ends exactly at its last frame; what follows is silence.
    EXPECT_EQ(leftChannel(mixFrames(mixer, 3)), (std::vector<float> { 5.0f / 64, 6.0f / 64, 0 }));
    EXPECT_EQ(longVoice.state, VoiceState::Finished);

    // Playing again starts over: this is how a looping sound is restarted after each end.
    shortVoice.play();
    EXPECT_EQ(leftChannel(mixFrames(mixer, 3)), (std::vector<float> { 1.0f / 8, 2.0f / 8, 0 }));
    EXPECT_EQ(shortVoice.state, VoiceState::Finished);

    mixer.remove(&shortVoice);
    shortVoice.play();
    EXPECT_EQ(leftChannel(mixFrames(mixer, 1)), (std::vector<float> { 0 }));
    EXPECT_EQ(shortVoice.position, 0);
    EXPECT_EQ(mixer.voiceCount(), 2u);
}

TEST(AudioMixer, GainScalesAndTheSumIsClamped)
{
    Mixer mixer;
    MixerVoice a = rampVoice(4, 0.25f); // 0.25, 0.5, 0.75, 1.0
    MixerVoice b = rampVoice(4, 0.25f);
    mixer.add(&a);
    mixer.add(&b);

    a.gain = 0.5f;
    a.play();
    EXPECT_EQ(leftChannel(mixFrames(mixer, 2)), (std::vector<float> { 0.125f, 0.25f }));

    // 0.75 + 0.75 and 1.0 + 1.0 saturate instead of wrapping; the right side saturates at -1.
    a.gain = 1;
    b.gain = 1;
    b.seek(2);
    b.resume();
    const auto out = mixFrames(mixer, 2);
    EXPECT_EQ(out, (std::vector<float> { 1, -1, 1, -1 }));

    // A gain above 1 amplifies and clamps too; a gain of 0 is silent but time still passes.
    a.play();
    a.gain = 3;
    b.play();
    b.gain = 0;
    EXPECT_EQ(leftChannel(mixFrames(mixer, 2)), (std::vector<float> { 0.75f, 1 }));
    EXPECT_EQ(b.position, 2);
}

TEST(AudioMixer, PauseResumeStopAndSeek)
{
    Mixer mixer;
    MixerVoice voice = rampVoice(8, 1.0f / 16);
    mixer.add(&voice);
    voice.play();
    mixFrames(mixer, 3);

    voice.pause();
    EXPECT_EQ(voice.state, VoiceState::Paused);
    EXPECT_EQ(leftChannel(mixFrames(mixer, 2)), (std::vector<float> { 0, 0 }));
    EXPECT_EQ(voice.position, 3);
    voice.resume();
    EXPECT_EQ(leftChannel(mixFrames(mixer, 2)), (std::vector<float> { 4.0f / 16, 5.0f / 16 }));

    voice.stop();
    EXPECT_EQ(voice.state, VoiceState::Stopped);
    EXPECT_EQ(voice.position, 0);
    EXPECT_EQ(leftChannel(mixFrames(mixer, 1)), (std::vector<float> { 0 }));

    // Seeking while playing plays on from the new frame; out-of-range positions are clamped.
    voice.play();
    voice.seek(6);
    EXPECT_EQ(leftChannel(mixFrames(mixer, 3)), (std::vector<float> { 7.0f / 16, 8.0f / 16, 0 }));
    EXPECT_EQ(voice.state, VoiceState::Finished);
    voice.seek(100);
    EXPECT_EQ(voice.position, 8);
    EXPECT_EQ(voice.state, VoiceState::Stopped);
    voice.resume(); // at the end there is nothing left to play
    EXPECT_EQ(voice.state, VoiceState::Finished);
    voice.seek(-5);
    EXPECT_EQ(voice.position, 0);
    voice.pause(); // pausing a voice that is not playing changes nothing
    EXPECT_EQ(voice.state, VoiceState::Stopped);
}

TEST(AudioMixer, EmptyVoiceFinishesAtOnce)
{
    Mixer mixer;
    MixerVoice voice;
    mixer.add(&voice);
    mixer.add(&voice); // a second add is ignored
    voice.play();
    EXPECT_EQ(leftChannel(mixFrames(mixer, 2)), (std::vector<float> { 0, 0 }));
    EXPECT_EQ(voice.state, VoiceState::Finished);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}
