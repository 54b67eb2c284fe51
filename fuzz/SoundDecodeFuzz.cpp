// Sound decoding from memory: any bytes must give a sound within the limits or a clean refusal.
#include "audio/SoundDecoder.h"
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::DecodedSound sound;
    std::string error;
    if (!host::decodeSound(data, size, sound, error)) {
        if (error.empty())
            abort();
        return 0;
    }
    if (sound.channels < 1 || sound.channels > host::kMaxSoundChannels || sound.sampleRate < 1
        || sound.sampleRate > host::kMaxSoundRate || sound.frames < 0
        || sound.samples.size() != size_t(sound.frames) * size_t(sound.channels)
        || sound.samples.size() > size_t(host::kMaxSoundSamples))
        abort();
    for (float s : sound.samples)
        if (!std::isfinite(s))
            abort();
    return 0;
}
