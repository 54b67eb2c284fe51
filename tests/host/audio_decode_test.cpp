/*
 * Tests host::decodeSound, which turns the bytes of a sound file into float samples plus a sample
 * rate, channel count and frame count, and toMixFormat and mixFramesFor, which convert a decoded
 * sound to the mix layout. Sounds from WAV and from formats written by libsndfile must come back
 * with the right shape and level. Bad bytes must fail with a message and zero frames, damaged MPEG
 * audio must leave stderr empty, and truncated data or non-finite samples must still decode.
 */
#include "audio/MixFormat.h"
#include "audio/SoundDecoder.h"
#include "audio_test_sounds.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <cmath>
#include <limits>

using namespace host;

TEST(AudioDecode, Pcm16WavGivesExactSamples)
{
    // The extremes are included: -32768 becomes exactly -1, and 32767 becomes just under 1.
    const std::vector<int16_t> pcm { 0, 16384, -32768, 32767, -1, 8192 };
    const auto wav = audiotest::makeWav(22050, 2, pcm);
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(decodeSound(wav.data(), wav.size(), sound, error)) << error;
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.channels, 2);
    // Six interleaved samples over two channels make three frames.
    ASSERT_EQ(sound.frames, 3);
    ASSERT_EQ(sound.samples.size(), pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        EXPECT_EQ(sound.samples[i], float(pcm[i]) / 32768.0f) << i;
}

TEST(AudioDecode, ReadsTheFormatsLibsndfileWrites)
{
    struct Case {
        const char* name;
        int format;
        int slackFrames; // block codecs pad the end; MP3 adds decoder delay and padding
    };
    const Case cases[] = {
        { "CAF PCM16", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 0 },
        { "WAV IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2048 }, // whole blocks
        { "FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0 },
        { "Ogg Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1024 },
        { "MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 4096 },
    };
    // 11025 frames at 44100 Hz is a quarter of a second.
    const int frames = 11025;
    const auto source = audiotest::sine(44100, frames, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = audiotest::encode(c.format, 44100, source);
        ASSERT_FALSE(bytes.empty());
        DecodedSound sound;
        std::string error;
        ASSERT_TRUE(decodeSound(bytes.data(), bytes.size(), sound, error)) << error;
        EXPECT_EQ(sound.sampleRate, 44100);
        EXPECT_EQ(sound.channels, 1);
        // The frame count may differ from the source only by the codec's slack, in either
        // direction.
        EXPECT_GE(sound.frames, frames - c.slackFrames);
        EXPECT_LE(sound.frames, frames + c.slackFrames);
        // A sine of amplitude 0.5 has an RMS of about 0.354: the sound came through, not silence or noise.
        double sum = 0;
        for (float s : sound.samples)
            sum += double(s) * s;
        // The RMS of a sine of amplitude A is A over the square root of two, so 0.5 gives about
        // 0.354; the 0.05 tolerance allows for lossy codecs.
        EXPECT_NEAR(std::sqrt(sum / double(sound.samples.size())), 0.354, 0.05);
    }
}

TEST(AudioDecode, BadBytesFailCleanly)
{
    const auto good = audiotest::makeWav(44100, 1, std::vector<int16_t>(100, 1000));
    // Copies the good WAV and writes a 16-bit little-endian value at the given offset, which the
    // cases use for the channel field at 22.
    auto withField = [&](size_t offset, uint16_t value) {
        auto bytes = good;
        bytes[offset] = uint8_t(value);
        bytes[offset + 1] = uint8_t(value >> 8);
        return bytes;
    };
    // A linear congruential generator with a fixed seed gives the same 4096 bytes of noise on
    // every run, each taken from the top byte of the state.
    std::vector<uint8_t> noise(4096);
    uint32_t seed = 12345;
    for (auto& b : noise) {
        seed = seed * 1103515245 + 12345;
        b = uint8_t(seed >> 24);
    }
    const std::string text = "this is not a sound file, just some text that goes on for a while";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "text", std::vector<uint8_t>(text.begin(), text.end()) },
        { "header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20) },
        { "zero channels", withField(22, 0) },
        { "too many channels", withField(22, 40) },
        { "noise", noise },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        std::string error;
        // Each case must fail, set an error message and leave the frame count at zero.
        EXPECT_FALSE(decodeSound(c.bytes.data(), c.bytes.size(), sound, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(sound.frames, 0);
    }
    DecodedSound sound;
    std::string error;
    // A null pointer with a nonzero size must also be refused.
    EXPECT_FALSE(decodeSound(nullptr, 100, sound, error));
}

// Damaged MPEG audio goes to a decoder library that would print a note for every bad frame; none of that may
// reach our stderr, whether the sound fails or decodes around the damage.
TEST(AudioDecode, DamagedMpegPrintsNothing)
{
    // Half a second of sine encoded as MP3, large enough to take several holes.
    auto mp3 = audiotest::encode(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, audiotest::sine(44100, 22050, 0.5f));
    ASSERT_GT(mp3.size(), 2000u);
    auto holes = mp3;
    // Zeroes 40 bytes every 700, starting at 600 (600 to 639, then 1300 to 1339, and so on); the
    // loop's condition keeps each hole inside the buffer.
    for (size_t at = 600; at + 40 < holes.size(); at += 700)
        std::fill(holes.begin() + long(at), holes.begin() + long(at) + 40, 0);
    std::vector<uint8_t> frameSyncs; // frame headers with garbage behind them
    uint32_t seed = 7;
    // Sixty frames of 104 bytes each: the two header bytes, then 102 random ones.
    for (int frame = 0; frame < 60; ++frame) {
        frameSyncs.push_back(0xFF);
        frameSyncs.push_back(0xFB);
        for (int i = 0; i < 102; ++i) {
            seed = seed * 1103515245 + 12345;
            frameSyncs.push_back(uint8_t(seed >> 24));
        }
    }
    // A ten-byte header beginning with the letters "ID3" is put in front of the same frames.
    std::vector<uint8_t> tagged = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0 };
    tagged.insert(tagged.end(), frameSyncs.begin(), frameSyncs.end());

    testsupport::TempDir dir("plimsett-stderr-");
    const std::string captured = dir.path() + "/stderr";
    // Buffered output is flushed before fd 2 is redirected, so none of it is counted; dup keeps
    // the real stderr for restoring afterwards.
    fflush(stderr);
    int saved = dup(2);
    int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    close(file);
    int decoded = 0;
    // decodeSound returns a bool, so adding the results counts the inputs that decoded.
    for (const auto* bytes : { &holes, &frameSyncs, &tagged }) {
        DecodedSound sound;
        std::string error;
        decoded += decodeSound(bytes->data(), bytes->size(), sound, error);
    }
    // A second flush before stderr is restored sends anything the decoders buffered into the
    // capture file.
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    EXPECT_EQ(std::filesystem::file_size(captured), 0u);
    EXPECT_GE(decoded, 1); // the sound with holes still plays around them
}

TEST(AudioDecode, DataCutShortGivesTheFramesBeforeTheCut)
{
    // The data chunk claims a gigabyte but holds 10 samples: nothing may be allocated for the claim.
    const std::vector<int16_t> pcm { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    // The fourth argument makes the data chunk's header claim 2^30 bytes while only ten samples
    // follow.
    const auto wav = audiotest::makeWav(8000, 1, pcm, int64_t(1) << 30);
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(decodeSound(wav.data(), wav.size(), sound, error)) << error;
    ASSERT_EQ(sound.frames, 10);
    // The last sample before the cut is 10 scaled by 1/32768.
    EXPECT_EQ(sound.samples[9], 10.0f / 32768.0f);
}

TEST(AudioDecode, NonFiniteFloatSamplesBecomeSilence)
{
    const float inf = std::numeric_limits<float>::infinity();
    const auto wav
        = audiotest::makeFloatWav(44100, 1, { 0.25f, std::numeric_limits<float>::quiet_NaN(), inf, -inf, -0.5f });
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(decodeSound(wav.data(), wav.size(), sound, error)) << error;
    // NaN and both infinities become zero, while the finite samples pass through unchanged.
    EXPECT_EQ(sound.samples, (std::vector<float> { 0.25f, 0, 0, 0, -0.5f }));
}

TEST(AudioMixFormat, ConvertsLayoutAndRate)
{
    struct Case {
        const char* name;
        int rate;
        int channels;
        std::vector<float> in;
        std::vector<float> out;
    };
    // At half the mix rate each input frame gives two output frames, the second halfway to the
    // next frame, and the last frame is repeated: 0, 0.5, 1 give 0, 0.25, 0.5, 0.75, 1, 1, each on
    // both sides. At double the rate every other frame is kept, so five frames give three.
    const Case cases[] = {
        { "stereo at the mix rate is copied", 44100, 2, { 0.1f, -0.2f, 0.3f, -0.4f }, { 0.1f, -0.2f, 0.3f, -0.4f } },
        { "mono goes to both sides", 44100, 1, { 0.5f, -0.25f }, { 0.5f, 0.5f, -0.25f, -0.25f } },
        { "four channels are averaged", 44100, 4, { 0.5f, 0.25f, -0.25f, 0.5f }, { 0.25f, 0.25f } },
        { "half rate doubles with midpoints", 22050, 1, { 0, 0.5f, 1 },
            { 0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1, 1, 1, 1 } },
        { "double rate keeps every other frame", 88200, 1, { 0, 0.1f, 0.2f, 0.3f, 0.4f },
            { 0, 0, 0.2f, 0.2f, 0.4f, 0.4f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        sound.sampleRate = c.rate;
        sound.channels = c.channels;
        // Frames are interleaved samples divided by the channel count.
        sound.frames = int64_t(c.in.size()) / c.channels;
        sound.samples = c.in;
        EXPECT_EQ(toMixFormat(sound), c.out);
        // mixFramesFor must predict the output length, for example 12 samples over two mix
        // channels for the half-rate case make 6 frames.
        EXPECT_EQ(mixFramesFor(sound.frames, c.rate), int64_t(c.out.size()) / kMixChannels);
    }
    // A long sound at 48 kHz keeps its length to within one frame.
    EXPECT_EQ(mixFramesFor(48000 * 60, 48000), 44100 * 60);
}
