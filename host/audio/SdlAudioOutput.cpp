#include "audio/SdlAudioOutput.h"

#include "audio/AlsaQuiet.h"
#include "audio/MixFormat.h"
#include "audio/SdlAudioVoice.h"
#include "audio/SoundDecoder.h"
#include "java/lang/ThreadStarts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

namespace host {

namespace {

    // About 23 ms at 44.1 kHz: the longest a control call can wait for a mix pass.
    constexpr Uint16 kDeviceFrames = 1024;
    // How long the device stays open without a voice playing.
    constexpr std::chrono::seconds kIdlePeriod { 1 };

    void SDLCALL mixCallback(void* user, Uint8* stream, int length)
    {
        static_cast<Mixer*>(user)->mix(
            reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * kMixChannels));
    }

} // namespace

SdlAudioOutput::Guard::Guard(const SdlAudioOutput& output)
    : m_lock(output.m_mutex)
    , m_sdl(output.m_sdl)
    , m_device(output.m_device)
{
    if (m_device)
        m_sdl->LockAudioDevice(m_device);
}

SdlAudioOutput::Guard::~Guard()
{
    if (m_device)
        m_sdl->UnlockAudioDevice(m_device);
}

SdlAudioOutput::~SdlAudioOutput()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_idleChanged.notify_all();
    if (m_idleCloser.joinable())
        m_idleCloser.join();
    std::lock_guard lock(m_mutex);
    closeLocked();
}

void SdlAudioOutput::closeWhenIdle()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_device) {
            m_idleChanged.wait(lock, [&] { return m_device || m_stopping; });
            m_mixer.takeSounded(); // what played before the open does not count
            continue;
        }
        m_idleChanged.wait_for(lock, kIdlePeriod, [&] { return m_stopping; });
        if (m_stopping || !m_device)
            continue;
        // Mixing happens under the device lock; a voice started during the period was mixed at least once.
        m_sdl->LockAudioDevice(m_device);
        bool idle = !m_mixer.playing() && !m_mixer.takeSounded();
        m_sdl->UnlockAudioDevice(m_device);
        if (idle)
            closeLocked();
    }
}

std::unique_ptr<AudioVoice> SdlAudioOutput::createVoice(const void* data, size_t length, std::string& error)
{
    DecodedSound sound;
    if (!decodeSound(data, length, sound, error))
        return nullptr;
    auto voice = std::make_unique<SdlAudioVoice>(*this, toMixFormat(std::move(sound)));
    // A sound can be made without a device; its play then tries again.
    ensureOutput();
    return voice;
}

void SdlAudioOutput::setInterruptionListener(std::function<void(bool began)> listener)
{
    std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

void SdlAudioOutput::deviceRemoved(uint32_t sdlDeviceId)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_manual || sdlDeviceId == 0 || sdlDeviceId != m_device)
            return;
    }
    std::function<void(bool)> listener;
    {
        std::lock_guard lock(m_listenerMutex);
        listener = m_listener;
    }
    if (listener)
        listener(true);
    {
        // The mix format is fixed, so voices play on unchanged through whatever device opens now.
        std::lock_guard lock(m_mutex);
        closeLocked();
        openLocked();
    }
    if (listener)
        listener(false);
}

void SdlAudioOutput::useManualClock()
{
    std::lock_guard lock(m_mutex);
    closeLocked();
    m_manual = true;
}

bool SdlAudioOutput::renderManually(float* out, int frames)
{
    std::lock_guard lock(m_mutex);
    if (!m_manual) {
        std::fill_n(out, static_cast<size_t>(std::max(frames, 0)) * kMixChannels, 0.0f);
        return false;
    }
    m_mixer.mix(out, frames);
    return true;
}

uint32_t SdlAudioOutput::deviceId() const
{
    std::lock_guard lock(m_mutex);
    return m_device;
}

std::string SdlAudioOutput::driverName() const
{
    std::lock_guard lock(m_mutex);
    const char* name = m_device ? m_sdl->GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

bool SdlAudioOutput::ensureOutput()
{
    std::lock_guard lock(m_mutex);
    return openLocked();
}

void SdlAudioOutput::addVoice(MixerVoice* voice)
{
    Guard guard(*this);
    m_mixer.add(voice);
}

void SdlAudioOutput::removeVoice(MixerVoice* voice)
{
    Guard guard(*this);
    m_mixer.remove(voice);
}

SDL_AudioDeviceID SdlAudioOutput::openDevice()
{
    SDL_AudioSpec wanted {};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = mixCallback;
    wanted.userdata = &m_mixer;
    SDL_AudioSpec obtained {};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mix format never changes.
    SDL_AudioDeviceID device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device)
        m_sdl->PauseAudioDevice(device, 0);
    // SDL words a refused thread so, and only then; the dummy driver would need one as well.
    else if (std::strcmp(m_sdl->GetError(), "Couldn't create audio thread") == 0)
        java::lang::threadStartRefused("the sound device's thread", EAGAIN);
    return device;
}

bool SdlAudioOutput::openLocked()
{
    if (m_manual || m_device)
        return true;
    if (!m_idleCloser.joinable())
        m_idleCloser = java::lang::startThread("the audio device's closer thread", [this] { closeWhenIdle(); });
    // SDL keeps an error message per thread and frees it, for a thread it did not start, only when that
    // thread asks. Where no sound device answers the open fails before the dummy driver takes over, so it
    // runs on a thread of its own that asks before it ends, whichever thread plays the first sound.
    bool opened = false;
    java::lang::startThread("the audio device's opener thread", [&] {
        opened = openOnThisThread();
        if (m_sdl)
            m_sdl->TLSCleanup();
    }).join();
    if (opened)
        m_idleChanged.notify_all();
    return opened;
}

bool SdlAudioOutput::openOnThisThread()
{
    std::string reason;
    if (!m_sdl)
        m_sdl = sdlLibrary(reason);
    if (!m_sdl) {
        reportNoOutput(reason);
        return false;
    }
    AlsaQuiet quiet;
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_init = Init::SubSystem;
        m_device = openDevice();
        if (m_device)
            return true;
        reason = m_sdl->GetError();
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
        m_init = Init::None;
    } else {
        reason = m_sdl->GetError();
    }
    // No usable sound device (a server or CI machine): the dummy driver consumes audio in real time, so
    // sounds still end when they should.
    if (m_sdl->AudioInit("dummy") == 0) {
        m_init = Init::DummyDriver;
        m_device = openDevice();
        if (!m_device) {
            reason += std::string("; dummy driver: ") + m_sdl->GetError();
            m_sdl->AudioQuit();
            m_init = Init::None;
        }
    } else {
        reason += std::string("; dummy driver: ") + m_sdl->GetError();
    }
    if (!m_device) {
        reportNoOutput(reason);
        return false;
    }
    if (!m_reportedSilent) {
        m_reportedSilent = true;
        std::fprintf(stderr, "plimsett: no sound device (%s); sound plays silently\n", reason.c_str());
    }
    return true;
}

void SdlAudioOutput::reportNoOutput(const std::string& reason)
{
    // Every sound tries the open again; the reason does not change, so it is told once.
    if (!m_reportedNoOutput) {
        m_reportedNoOutput = true;
        std::fprintf(stderr, "plimsett: no audio output: %s\n", reason.c_str());
    }
}

void SdlAudioOutput::closeLocked()
{
    if (m_device) {
        // Waits for the audio thread to leave the callback; it takes no lock of ours, so this cannot deadlock.
        m_sdl->CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_init == Init::SubSystem)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    else if (m_init == Init::DummyDriver)
        m_sdl->AudioQuit();
    m_init = Init::None;
}

} // namespace host

namespace host {

AudioOutput& audioOutput()
{
    // Never destroyed: the audio thread may still run while the process exits.
    static SdlAudioOutput* output = new SdlAudioOutput();
    return *output;
}

} // namespace host
