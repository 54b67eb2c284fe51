#pragma once

// Sounds made in memory for the audio tests.

#include <dlfcn.h>
#include <sndfile.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audiotest {

inline void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline void putTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

// A RIFF/WAVE file of 16-bit PCM, written byte by byte. dataBytesClaimed overrides the data chunk's size field.
inline std::vector<uint8_t> makeWav(
    int rate, int channels, const std::vector<int16_t>& samples, int64_t dataBytesClaimed = -1)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    const uint32_t claimed = dataBytesClaimed < 0 ? dataBytes : uint32_t(dataBytesClaimed);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 36 + claimed);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, uint32_t(channels));
    put32(out, uint32_t(rate));
    put32(out, uint32_t(rate * channels * 2));
    put16(out, uint32_t(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, claimed);
    for (int16_t s : samples)
        put16(out, uint16_t(s));
    return out;
}

// A WAV of 32-bit float samples.
inline std::vector<uint8_t> makeFloatWav(int rate, int channels, const std::vector<float>& samples)
{
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 36 + uint32_t(samples.size() * 4));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 3); // IEEE float
    put16(out, uint32_t(channels));
    put32(out, uint32_t(rate));
    put32(out, uint32_t(rate * channels * 4));
    put16(out, uint32_t(channels * 4));
    put16(out, 32);
    putTag(out, "data");
    put32(out, uint32_t(samples.size() * 4));
    for (float s : samples) {
        uint32_t bits;
        std::memcpy(&bits, &s, 4);
        put32(out, bits);
    }
    return out;
}

// frames of a 441 Hz sine at the given amplitude, mono.
inline std::vector<float> sine(int rate, int frames, float amplitude)
{
    std::vector<float> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        out[size_t(i)] = amplitude * float(std::sin(2 * M_PI * 441.0 * i / rate));
    return out;
}

// Encodes mono float samples with libsndfile in any format it writes (Ogg, MP3, FLAC, CAF ...) and returns
// the file's bytes. Empty on failure.
// libsndfile is loaded as the program loads it (host's SndfileLibrary), never linked, so the decoding tests run
// in the program's setup: libsndfile in a scope of its own, still reaching the program's mpg123_new first.
inline std::vector<uint8_t> encode(int format, int rate, const std::vector<float>& samples)
{
    static void* const library = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
    auto sf_open_fd = reinterpret_cast<decltype(&::sf_open_fd)>(library ? dlsym(library, "sf_open_fd") : nullptr);
    auto sf_writef_float
        = reinterpret_cast<decltype(&::sf_writef_float)>(library ? dlsym(library, "sf_writef_float") : nullptr);
    auto sf_close = reinterpret_cast<decltype(&::sf_close)>(library ? dlsym(library, "sf_close") : nullptr);
    std::vector<uint8_t> bytes;
    if (!sf_open_fd || !sf_writef_float || !sf_close)
        return bytes;
    int fd = memfd_create("audio-test", 0);
    if (fd < 0)
        return bytes;
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, 0);
    if (file) {
        sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
        sf_close(file);
        off_t size = lseek(fd, 0, SEEK_END);
        bytes.resize(size_t(size));
        if (pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
            bytes.clear();
    }
    close(fd);
    return bytes;
}

} // namespace audiotest
