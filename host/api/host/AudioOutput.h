#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace host {

// Every sound is converted once to this format: interleaved 32-bit float stereo at 44.1 kHz.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

enum class VoiceState {
    Stopped, // never played, stopped or rewound
    Playing,
    Paused,
    Finished, // played to its end; set on the audio thread, read by whoever polls
};

// One decoded sound with its own play position, played by the process-wide mixer. Any thread may
// control a voice; no call waits longer than one mix pass, and none calls back into the caller.
class AudioVoice {
public:
    // Leaves the mixer at once: the audio thread no longer sees the voice when the destructor returns.
    virtual ~AudioVoice() = default;
    // From the beginning. False when no output could be opened, not even the silent one.
    virtual bool play() = 0;
    // Keeps the position.
    virtual void pause() = 0;
    // From the current position; false as for play.
    virtual bool resume() = 0;
    // Not playing, position 0.
    virtual void stop() = 0;
    virtual VoiceState state() const = 0;
    // Microseconds from the start of the sound.
    virtual int64_t positionMicros() const = 0;
    // Clamped to the sound; a playing voice plays on from there, a finished one becomes stopped.
    virtual void setPositionMicros(int64_t micros) = 0;
    virtual int64_t durationMicros() const = 0;
    // 1 is the sound as recorded, 0 silence; above 1 amplifies, and the mixed output is clamped.
    virtual void setGain(float gain) = 0;
};

// The sound output: SDL audio in callback mode with our own mixer, one voice per sound. The device is
// opened at the first voice (retried by later voices and plays); when no real device opens, SDL's dummy
// driver is used, so sounds play silently and still take their real time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Decodes the whole sound (WAV, CAF, AIFF, FLAC, Ogg, MP3, ... as libsndfile reads them) from memory
    // and converts it to the mix format. The bytes are not kept. Null with a message when they are no
    // sound that can be read.
    virtual std::unique_ptr<AudioVoice> createVoice(const void* data, size_t length, std::string& error) = 0;
    // Called with true when the device is lost and with false once output runs again. It runs on the
    // thread that reports the loss, never on the audio thread and never with an audio lock held.
    virtual void setInterruptionListener(std::function<void(bool began)> listener) = 0;
    // For the SDL event loop: an audio device was removed (SDL_AUDIODEVICEREMOVED). When it is ours,
    // the output is reopened between the two listener calls; voices keep their state.
    virtual void deviceRemoved(uint32_t sdlDeviceId) = 0;
    // Tests and fixed-clock runs: close the device and never open one again; the caller drives the mixer
    // with renderManually, so time passes only as frames are mixed.
    virtual void useManualClock() = 0;
    // Mixes frames of output into out (frames * kMixChannels floats). False, with silence written,
    // unless the manual clock is in use.
    virtual bool renderManually(float* out, int frames) = 0;
};

// The process-wide output.
AudioOutput& audioOutput();

} // namespace host
