/*
 * Brings a decoded sound to the mix layout: toStereo first folds its channels into interleaved
 * left/right pairs, then toMixFormat resamples those pairs to kMixRate by linear interpolation,
 * sizing the output with mixFramesFor so that both always agree on the frame count.
 */
#include "audio/MixFormat.h"

namespace host {

namespace {

    // Two channels hand their samples over untouched and leave the sound's own vector moved-from;
    // one channel is copied to both sides; three or more are averaged, so five channels give each
    // side their mean.
    std::vector<float> toStereo(DecodedSound& sound)
    {
        const int channels = sound.channels;
        if (channels == 2)
            return std::move(sound.samples);
        std::vector<float> stereo(static_cast<size_t>(sound.frames) * 2);
        const float* in = sound.samples.data();
        for (int64_t frame = 0; frame < sound.frames; ++frame, in += channels) {
            float value = in[0];
            if (channels > 2) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += in[c];
                value = sum / static_cast<float>(channels);
            }
            stereo[frame * 2] = value;
            stereo[frame * 2 + 1] = value;
        }
        return stereo;
    }

} // namespace

// Rounds up, so a tail shorter than one output frame still gets one; for example, 3 frames at
// twice kMixRate give (3k + 2k - 1) / 2k = 2 frames. Empty, negative or nonpositive-rate input
// passes through unchanged.
int64_t mixFramesFor(int64_t frames, int sampleRate)
{
    if (sampleRate == kMixRate || frames <= 0 || sampleRate <= 0)
        return frames;
    return (frames * kMixRate + sampleRate - 1) / sampleRate;
}

std::vector<float> toMixFormat(DecodedSound sound)
{
    static_assert(kMixChannels == 2);
    std::vector<float> stereo = toStereo(sound);
    // Only the frame count and rate are read after toStereo, so the moved-from samples do not
    // matter here.
    if (sound.sampleRate == kMixRate || sound.frames == 0)
        return stereo;

    const int64_t inFrames = sound.frames;
    const int64_t outFrames = mixFramesFor(inFrames, sound.sampleRate);
    std::vector<float> out(static_cast<size_t>(outFrames) * 2);
    for (int64_t i = 0; i < outFrames; ++i) {
        // Exact integer source position, so long sounds do not drift.
        const int64_t scaled = i * sound.sampleRate;
        const int64_t index = scaled / kMixRate;
        const float fraction = static_cast<float>(scaled % kMixRate) / static_cast<float>(kMixRate);
        // Because outFrames is rounded up, index stays below inFrames; at the last source frame
        // there is no successor, so it is blended with itself.
        const int64_t next = index + 1 < inFrames ? index + 1 : index;
        for (int c = 0; c < 2; ++c) {
            const float a = stereo[index * 2 + c];
            const float b = stereo[next * 2 + c];
            out[i * 2 + c] = a + (b - a) * fraction;
        }
    }
    return out;
}

} // namespace host
