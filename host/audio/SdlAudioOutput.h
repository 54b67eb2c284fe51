#pragma once

#include "audio/Mixer.h"
#include "host/AudioOutput.h"
#include "sdl/SdlLibrary.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace host {

// AudioOutput over one SDL device in callback mode. Lock order: m_mutex, then SDL's device lock; the audio
// callback takes only the device lock (SDL holds it around the callback), so it never waits on a controller.
class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    // Voices must be gone first.
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    std::unique_ptr<AudioVoice> createVoice(const void* data, size_t length, std::string& error) override;
    void setInterruptionListener(std::function<void(bool began)> listener) override;
    void deviceRemoved(uint32_t sdlDeviceId) override;
    void useManualClock() override;
    bool renderManually(float* out, int frames) override;

    // The open device (0 for none) and the driver behind it ("" for none); for tests and logging.
    uint32_t deviceId() const;
    std::string driverName() const;

    // Holds everything the audio thread might be reading: voices are changed only under a Guard.
    class Guard {
    public:
        explicit Guard(const SdlAudioOutput& output);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        std::unique_lock<std::mutex> m_lock;
        const SdlLibrary* m_sdl;
        SDL_AudioDeviceID m_device;
    };

    // Opens the device when none is open; true when sound can run (a device, or the manual clock).
    bool ensureOutput();
    void addVoice(MixerVoice* voice);
    void removeVoice(MixerVoice* voice);

private:
    enum class Init { None, SubSystem, DummyDriver };

    bool openLocked();
    bool openOnThisThread();
    void reportNoOutput(const std::string& reason);
    void closeLocked();
    SDL_AudioDeviceID openDevice();
    // The idle closer's thread: closes the device once a whole period went by without a voice playing, so
    // the audio thread does not wake the processor for silence. The next play opens it again.
    void closeWhenIdle();

    mutable std::mutex m_mutex;
    std::condition_variable m_idleChanged;
    std::thread m_idleCloser;
    bool m_stopping = false;
    Mixer m_mixer;
    // Loaded by the first open; never null while a device is open.
    const SdlLibrary* m_sdl = nullptr;
    SDL_AudioDeviceID m_device = 0;
    Init m_init = Init::None;
    bool m_manual = false;
    bool m_reportedSilent = false;
    bool m_reportedNoOutput = false;

    std::mutex m_listenerMutex;
    std::function<void(bool)> m_listener;
};

} // namespace host
