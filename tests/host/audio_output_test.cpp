/*
 * Tests SdlAudioOutput with voices built from WAV bytes made in memory, under SDL's dummy driver
 * unless a test picks another one. In manual-clock tests, time passes only through renderManually,
 * so exact samples can be checked: a 16-bit value v comes out as v / 32768, with left and right
 * interleaved. The other tests let the real device thread drain the sound and wait for Finished.
 * They cover closing and reopening the device when it is silent, falling back to the dummy driver,
 * losing the device, capturing output with the disk driver, and voices driven from several threads
 * at once.
 */
#include "Eventually.h"
#include "ScopedEnv.h"
#include "audio/SdlAudioOutput.h"
#include "audio_test_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <unistd.h>

using namespace host;

namespace {

using testsupport::ScopedEnv;

// frames of stereo PCM whose left sample of frame i is i + 1 and right sample -(i + 1), as 16-bit values.
std::vector<uint8_t> rampWav(int frames)
{
    // Frame i holds i + 1 rather than i, so the first frame is not zero, and a capture can find
    // where the sound starts by looking for the first non-zero sample.
    std::vector<int16_t> pcm;
    for (int i = 0; i < frames; ++i) {
        pcm.push_back(int16_t(i + 1));
        pcm.push_back(int16_t(-(i + 1)));
    }
    // The file is written at kMixRate, and the tests expect each file frame to become exactly one
    // mixed frame, with no resampling.
    return audiotest::makeWav(kMixRate, 2, pcm);
}

// On failure, createVoice returns null and fills error. The EXPECT only reports that message, so
// each caller still ASSERTs on the pointer before using it.
std::unique_ptr<AudioVoice> makeVoice(AudioOutput& output, const std::vector<uint8_t>& bytes)
{
    std::string error;
    auto voice = output.createVoice(bytes.data(), bytes.size(), error);
    EXPECT_TRUE(voice) << error;
    return voice;
}

// Renders frames * kMixChannels interleaved floats. renderManually returns false unless the output
// is on the manual clock.
std::vector<float> render(AudioOutput& output, int frames)
{
    std::vector<float> out(size_t(frames) * kMixChannels);
    EXPECT_TRUE(output.renderManually(out.data(), frames));
    return out;
}

// Waits for the audio thread to finish the voice. A bound, not a timing check: it only stops a hang.
bool waitUntilFinished(const AudioVoice& voice)
{
    return testsupport::eventually([&] { return voice.state() == VoiceState::Finished; });
}

class AudioOutputTest : public testing::Test {
protected:
    // Sets the dummy driver for every test, so none of them needs a sound card. A test that
    // constructs its own ScopedEnv for the same variable overrides this one inside its own scope.
    ScopedEnv m_driver { "SDL_AUDIODRIVER", "dummy" };
};

} // namespace

TEST_F(AudioOutputTest, ManualClockEndsAfterExactlyTheSoundsFrames)
{
    SdlAudioOutput output;
    // Under the manual clock no device is opened, so deviceId stays 0. The voice advances only by
    // the frames that render asks for.
    output.useManualClock();
    // Half a second of frames, so durationMicros comes to frames * 1000000 / kMixRate = 500000.
    const int frames = kMixRate / 2;
    auto voice = makeVoice(output, rampWav(frames));
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->durationMicros(), 500000);
    EXPECT_EQ(voice->state(), VoiceState::Stopped);
    EXPECT_EQ(output.deviceId(), 0u);

    ASSERT_TRUE(voice->play());
    // After all but the last frame, the voice is still Playing. The left sample of mixed frame
    // frames - 2 sits at index (frames - 2) * 2 and holds frames - 1.
    std::vector<float> out = render(output, frames - 1);
    EXPECT_EQ(voice->state(), VoiceState::Playing);
    EXPECT_EQ(out[0], 1.0f / 32768);
    EXPECT_EQ(out[1], -1.0f / 32768);
    EXPECT_EQ(out[size_t(frames - 2) * 2], float(frames - 1) / 32768);
    // Of the two frames rendered, the first is the sound's last frame, holding frames and -frames,
    // and the second is silence. The voice is already Finished when render returns, and its
    // position equals the full 500000.
    out = render(output, 2);
    EXPECT_EQ(out, (std::vector<float> { float(frames) / 32768, -float(frames) / 32768, 0, 0 }));
    EXPECT_EQ(voice->state(), VoiceState::Finished);
    EXPECT_EQ(voice->positionMicros(), 500000);
}

TEST_F(AudioOutputTest, TwoVoicesMixWithTheirOwnGain)
{
    SdlAudioOutput output;
    output.useManualClock();
    auto a = makeVoice(output, audiotest::makeWav(kMixRate, 1, { 8192, 8192, 8192 }));
    auto b = makeVoice(output, audiotest::makeWav(kMixRate, 2, { 4096, -4096 }));
    ASSERT_TRUE(a && b);
    a->setGain(0.5f);
    a->play();
    b->play();
    // Frame 0 combines a's mono 8192 / 32768 = 0.25, halved to 0.125 on both sides, with b's 0.125
    // and -0.125. That gives 0.25 on the left and 0 on the right. Frames 1 and 2 hold only a's
    // 0.125, because b has a single frame.
    EXPECT_EQ(render(output, 3), (std::vector<float> { 0.25f, 0.0f, 0.125f, 0.125f, 0.125f, 0.125f }));
    EXPECT_EQ(a->state(), VoiceState::Finished);
    EXPECT_EQ(b->state(), VoiceState::Finished);

    // A gain that is not a number is silence, not a poisoned mix.
    a->setGain(std::numeric_limits<float>::quiet_NaN());
    // With a NaN gain, playing a again still yields 0 rather than NaN.
    a->play();
    EXPECT_EQ(render(output, 1), (std::vector<float> { 0, 0 }));
}

TEST_F(AudioOutputTest, PositionPauseAndResume)
{
    SdlAudioOutput output;
    output.useManualClock();
    auto voice = makeVoice(output, rampWav(kMixRate / 2));
    ASSERT_TRUE(voice);

    // On a stopped voice, setting the position only moves it: the voice stays Stopped. resume then
    // plays from frame kMixRate / 4, whose left value is kMixRate / 4 + 1.
    voice->setPositionMicros(250000);
    EXPECT_EQ(voice->positionMicros(), 250000);
    EXPECT_EQ(voice->state(), VoiceState::Stopped);
    ASSERT_TRUE(voice->resume());
    EXPECT_EQ(render(output, 1)[0], float(kMixRate / 4 + 1) / 32768);

    // While paused, 100 rendered frames do not move the position. It stays at kMixRate / 4 + 1
    // frames, converted to microseconds with integer division.
    voice->pause();
    render(output, 100);
    EXPECT_EQ(voice->state(), VoiceState::Paused);
    EXPECT_EQ(voice->positionMicros(), (int64_t(kMixRate / 4) + 1) * 1000000 / kMixRate);
    voice->resume();
    EXPECT_EQ(render(output, 1)[0], float(kMixRate / 4 + 2) / 32768);

    // A position read back lands on the same frame.
    const int64_t at = voice->positionMicros();
    voice->setPositionMicros(at);
    EXPECT_EQ(voice->positionMicros(), at);

    // A position past the end clamps to the 500000 length. The voice was playing, so the next
    // frame is silence and the voice turns Finished.
    voice->setPositionMicros(5000000);
    EXPECT_EQ(voice->positionMicros(), 500000);
    EXPECT_EQ(render(output, 1)[0], 0.0f);
    EXPECT_EQ(voice->state(), VoiceState::Finished);
    // A negative position clamps to 0.
    voice->setPositionMicros(-3);
    EXPECT_EQ(voice->positionMicros(), 0);
    voice->stop();
    EXPECT_EQ(voice->state(), VoiceState::Stopped);
}

TEST_F(AudioOutputTest, UnreadableSoundGivesNoVoice)
{
    SdlAudioOutput output;
    output.useManualClock();
    // The bytes carry RIFF, WAVE and fmt tags but no valid format chunk, so creating a voice fails
    // and the error is not empty.
    const std::string garbage = "RIFF....WAVEfmt definitely not a sound";
    std::string error;
    EXPECT_FALSE(output.createVoice(garbage.data(), garbage.size(), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AudioOutputTest, RenderingIsRefusedWithoutTheManualClock)
{
    SdlAudioOutput output;
    // The buffer is filled with 5 first, to show that a refused render still zero-fills the
    // output.
    std::vector<float> out(8, 5.0f);
    EXPECT_FALSE(output.renderManually(out.data(), 4));
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST_F(AudioOutputTest, DummyDeviceDrainsTheSoundInRealTime)
{
    SdlAudioOutput output;
    // kMixRate / 20 frames is a twentieth of a second, so the device thread finishes it quickly.
    auto voice = makeVoice(output, rampWav(kMixRate / 20));
    ASSERT_TRUE(voice);
    // Without the manual clock, a device is open on the dummy driver by the time the voice exists.
    EXPECT_NE(output.deviceId(), 0u);
    EXPECT_EQ(output.driverName(), "dummy");
    ASSERT_TRUE(voice->play());
    EXPECT_TRUE(waitUntilFinished(*voice));
}

// Silence costs no audio thread: the device goes once nothing has played for a while, and the next play
// opens it again.
TEST_F(AudioOutputTest, TheDeviceClosesWhenSilentAndOpensAgainToPlay)
{
    SdlAudioOutput output;
    auto voice = makeVoice(output, rampWav(kMixRate / 20));
    ASSERT_TRUE(voice);
    ASSERT_TRUE(voice->play());
    EXPECT_TRUE(waitUntilFinished(*voice));
    // Once the voice is finished, the device is expected to close and deviceId to fall back to 0.
    EXPECT_TRUE(testsupport::eventually([&] { return output.deviceId() == 0; }));
    ASSERT_TRUE(voice->play());
    // play reopens the device before it returns, so deviceId is non-zero at once, with no wait.
    EXPECT_NE(output.deviceId(), 0u);
    EXPECT_TRUE(waitUntilFinished(*voice));
}

TEST_F(AudioOutputTest, FallsBackToTheDummyDriverWhenNoDeviceOpens)
{
    // An unknown driver name makes opening fail. The output falls back to the dummy driver instead
    // of leaving the voice without a device.
    ScopedEnv driver("SDL_AUDIODRIVER", "plimsett-no-such-driver");
    SdlAudioOutput output;
    auto voice = makeVoice(output, rampWav(kMixRate / 20));
    ASSERT_TRUE(voice);
    EXPECT_EQ(output.driverName(), "dummy");
    ASSERT_TRUE(voice->play());
    EXPECT_TRUE(waitUntilFinished(*voice));
}

TEST_F(AudioOutputTest, LosingTheDeviceInterruptsAndReopens)
{
    SdlAudioOutput output;
    std::vector<bool> calls;
    uint32_t deviceDuringCall = 0;
    output.setInterruptionListener([&](bool began) {
        calls.push_back(began);
        deviceDuringCall = output.deviceId(); // the listener may call back into the output
    });
    auto voice = makeVoice(output, rampWav(kMixRate / 20));
    ASSERT_TRUE(voice);
    const uint32_t device = output.deviceId();
    ASSERT_NE(device, 0u);

    // The removal of a device id other than the open one is ignored, and the listener is not
    // called.
    output.deviceRemoved(device + 100);
    EXPECT_TRUE(calls.empty());

    // Removing the open device reports the interruption beginning (true) and then ending (false)
    // within this one call. Because deviceDuringCall is non-zero, a device was open again when the
    // listener ran, and play works afterwards.
    output.deviceRemoved(device);
    EXPECT_EQ(calls, (std::vector<bool> { true, false }));
    EXPECT_NE(deviceDuringCall, 0u);
    ASSERT_TRUE(voice->play());
    EXPECT_TRUE(waitUntilFinished(*voice));
}

TEST_F(AudioOutputTest, DiskDriverCapturesTheMixedSound)
{
    // mkstemp creates a unique file. Its descriptor is closed at once, because SDL opens the file
    // by the path it finds in SDL_DISKAUDIOFILE.
    char path[] = "/tmp/plimsett-audio-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path);
    const int frames = kMixRate / 10;
    {
        // The output is destroyed at the end of this block, before the file is read back.
        SdlAudioOutput output;
        auto voice = makeVoice(output, rampWav(frames));
        ASSERT_TRUE(voice);
        ASSERT_EQ(output.driverName(), "disk");
        ASSERT_TRUE(voice->play());
        EXPECT_TRUE(waitUntilFinished(*voice));
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(path);
    // The file is read as raw native floats, interleaved left and right. Trailing bytes that do
    // not make up a whole float are dropped by the division.
    std::vector<float> captured(bytes.size() / sizeof(float));
    std::memcpy(captured.data(), bytes.data(), captured.size() * sizeof(float));

    // Silence, then every frame of the sound in order, then silence.
    auto first = std::find_if(captured.begin(), captured.end(), [](float s) { return s != 0; });
    // The first non-zero sample must be frame 0's left value, 1 / 32768, with at least frames * 2
    // samples from there on.
    ASSERT_GE(captured.end() - first, frames * 2);
    std::vector<float> sound(first, first + frames * 2);
    for (int i = 0; i < frames; ++i) {
        ASSERT_EQ(sound[size_t(i) * 2], float(i + 1) / 32768) << i;
        ASSERT_EQ(sound[size_t(i) * 2 + 1], -float(i + 1) / 32768) << i;
    }
    // Only zeros follow the sound, so no frame was repeated or mixed in twice.
    EXPECT_TRUE(std::all_of(first + frames * 2, captured.end(), [](float s) { return s == 0; }));
}

TEST_F(AudioOutputTest, VoicesCanBeDrivenFromManyThreadsWhileTheDeviceMixes)
{
    SdlAudioOutput output;
    // All four threads drive this voice on odd iterations, and each thread's own voice on even
    // ones. That makes calls to one voice race with each other and with the mixing device.
    auto shared = makeVoice(output, rampWav(2000));
    ASSERT_TRUE(shared);
    std::atomic<bool> failed = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            auto own = makeVoice(output, rampWav(500 + t));
            for (int i = 0; i < 300; ++i) {
                AudioVoice& voice = (i % 2) ? *shared : *own;
                // Adding t shifts each thread's cycle, so at the same i the threads call different
                // operations.
                switch ((i + t) % 6) {
                case 0:
                    failed = failed || !voice.play();
                    break;
                case 1:
                    voice.pause();
                    break;
                case 2:
                    voice.resume();
                    break;
                case 3:
                    voice.setPositionMicros(i * 37);
                    break;
                case 4:
                    voice.setGain(float(i % 3));
                    break;
                default:
                    (void)voice.state();
                    (void)voice.positionMicros();
                }
                if (i % 50 == 0)
                    own = makeVoice(output, rampWav(100)); // the old voice leaves the mixer while it runs
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Only the result of play is checked. The rest of the test passes by finishing without a crash
    // or a hang.
    EXPECT_FALSE(failed);
}
