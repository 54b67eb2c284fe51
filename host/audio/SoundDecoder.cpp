#include "audio/SoundDecoder.h"

#include "audio/SndfileLibrary.h"
#include "host/LazyLibrary.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>

// libsndfile hands MPEG audio to libmpg123, whose decoders print notes about every damaged frame to stderr
// unless told to be quiet, and libsndfile offers no way to tell them. The program exports its own mpg123_new
// (host/layer.cmake), and the program comes first in the dynamic linker's search, so every decoder libsndfile
// makes passes through here and is made quiet: a bad sound shows only as decodeSound's error. The real
// functions come from the libmpg123 that libsndfile loaded.
extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error)
{
    static const auto create = host::libraryFunction<decltype(&::mpg123_new)>("libmpg123.so.0", "mpg123_new");
    static const auto param = host::libraryFunction<decltype(&::mpg123_param)>("libmpg123.so.0", "mpg123_param");
    if (!create || !param) {
        if (error)
            *error = MPG123_ERR;
        return nullptr;
    }
    mpg123_handle* handle = create(decoder, error);
    if (handle)
        param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    return handle;
}

namespace host {

namespace {

    struct MemoryFile {
        const unsigned char* data;
        sf_count_t length;
        sf_count_t position;
    };

    sf_count_t memoryLength(void* user) { return static_cast<MemoryFile*>(user)->length; }

    sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
    {
        auto* file = static_cast<MemoryFile*>(user);
        if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
            return -1;
        sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->length : 0;
        // Offsets come from the file's own headers. Like lseek, a position past the end is allowed (reads
        // there find nothing); a negative one or an overflowing sum is not.
        if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base)
            return -1;
        file->position = base + offset;
        return file->position;
    }

    sf_count_t memoryRead(void* destination, sf_count_t count, void* user)
    {
        auto* file = static_cast<MemoryFile*>(user);
        if (count <= 0 || file->position >= file->length)
            return 0;
        sf_count_t n = std::min(count, file->length - file->position);
        std::copy_n(file->data + file->position, n, static_cast<unsigned char*>(destination));
        file->position += n;
        return n;
    }

    sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

    sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

    // libsndfile keeps the error of a failed open in one process-wide variable.
    std::mutex openMutex;

    struct SndfileCloser {
        const SndfileLibrary* sndfile;
        void operator()(SNDFILE* file) const { sndfile->close(file); }
    };

} // namespace

bool decodeSound(const void* data, size_t length, DecodedSound& sound, std::string& error)
{
    sound = DecodedSound();
    if (!data || length == 0) {
        error = "empty sound data";
        return false;
    }
    const SndfileLibrary* sndfile = sndfileLibrary(error);
    if (!sndfile)
        return false;
    MemoryFile file { static_cast<const unsigned char*>(data), static_cast<sf_count_t>(length), 0 };
    SF_VIRTUAL_IO io { memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell };
    SF_INFO info {};
    std::unique_ptr<SNDFILE, SndfileCloser> handle(nullptr, SndfileCloser { sndfile });
    {
        std::lock_guard lock(openMutex);
        handle.reset(sndfile->open_virtual(&io, SFM_READ, &info, &file));
        if (!handle) {
            error = std::string("unreadable sound: ") + sndfile->strerror(nullptr);
            return false;
        }
    }
    if (info.channels < 1 || info.channels > kMaxSoundChannels) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return false;
    }
    if (info.samplerate < 1 || info.samplerate > kMaxSoundRate) {
        error = "unsupported sample rate " + std::to_string(info.samplerate);
        return false;
    }

    // The frame count in the header may be a lie: read until the data ends, never allocating ahead of it.
    const int64_t maxFrames = kMaxSoundSeconds * info.samplerate;
    constexpr sf_count_t chunkFrames = 4096;
    std::vector<float> samples;
    int64_t frames = 0;
    for (;;) {
        samples.resize(static_cast<size_t>((frames + chunkFrames) * info.channels));
        sf_count_t got = sndfile->readf_float(handle.get(), samples.data() + frames * info.channels, chunkFrames);
        if (got <= 0)
            break;
        frames += got;
        if (frames > maxFrames) {
            error = "sound longer than " + std::to_string(kMaxSoundSeconds) + " s";
            return false;
        }
        if (frames * info.channels > kMaxSoundSamples) {
            error = "sound too large to hold in memory";
            return false;
        }
    }
    samples.resize(static_cast<size_t>(frames * info.channels));
    samples.shrink_to_fit();
    // Float files can carry NaN or infinity, which would poison every mixed sample after them.
    for (float& sample : samples) {
        if (!std::isfinite(sample))
            sample = 0;
    }

    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.frames = frames;
    sound.samples = std::move(samples);
    return true;
}

} // namespace host
