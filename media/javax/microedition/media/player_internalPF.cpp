#include "javax/microedition/media/player_internalPF.h"

#include "host/AudioOutput.h"
#include "host/AudioSession.h"
#include "javax/microedition/media/Manager.h"
#include "platform/BuildConstants.h"

#include <string>

namespace javax::microedition::media {

std::atomic<bool> player_internalPF::in_an_interrupt { false };
std::atomic<bool> player_internalPF::initialised_audio_session { false };

namespace {

    constexpr uint16_t kNoLevel = 0xFFFF;

    PlatformPlayerFactory platformPlayerFactory = nullptr;

    void installInterruptionListener()
    {
        bool expected = false;
        if (!player_internalPF::initialised_audio_session.compare_exchange_strong(expected, true))
            return;
        host::audioOutput().setInterruptionListener(
            [](bool began) { interruptionListenerCallback(nullptr, began ? 1u : 0u); });
    }

} // namespace

// Sounds that keep playing beside other programs' sound are ambient; otherwise the session plays media.
host::AudioCategory audioSessionCategory()
{
    return KEEP_MP3S_PLAYING_IN_BACKGROUND ? host::AudioCategory::Ambient : host::AudioCategory::MediaPlayback;
}

void setPlatformPlayerFactory(PlatformPlayerFactory factory) { platformPlayerFactory = factory; }

AbstractPlatformPlayer* createPlatformPlayer()
{
    if (platformPlayerFactory)
        return platformPlayerFactory();
    return new player_internalPF();
}

player_internalPF::~player_internalPF() { destroy(); }

bool player_internalPF::setSoundData(void* data, long long length)
{
    m_soundData = data;
    m_soundDataLength = length;
    m_bufferEnqueued = false;
    m_busy = true;
    m_voice.reset();
    if (data && length > 0) {
        // The session's category is set before its output first opens.
        if (!initialised_audio_session.load())
            host::setAudioSessionCategory(audioSessionCategory());
        std::string error;
        m_voice = host::audioOutput().createVoice(data, static_cast<size_t>(length), error);
    }
    if (m_voice) {
        installInterruptionListener();
        // The decoded sound is ready at its first frame, like a buffer handed to a queue that is not running.
        if (!in_an_interrupt && !m_interrupted)
            enqueue();
    }
    m_busy = false;
    m_interrupted = false;
    m_destroyed = false;
    return m_voice != nullptr;
}

void player_internalPF::enqueue()
{
    if (!m_voice)
        return;
    m_playbackHalted = false;
    m_bufferEnqueued = true;
}

// The mixer marks a voice finished on the audio thread; this is where the player learns of it.
void player_internalPF::noticeEnd()
{
    if (m_voice && m_bufferEnqueued && m_voice->state() == host::VoiceState::Finished)
        m_playbackHalted = true;
}

float player_internalPF::gain() const { return static_cast<float>(m_volume) * 0.01f; }

bool player_internalPF::playSoundData()
{
    seekToTime(0);
    if (m_playbackHalted) {
        m_bufferEnqueued = false;
        if (!in_an_interrupt && !m_interrupted)
            enqueue();
    }
    return resumePlayback();
}

bool player_internalPF::resumePlayback()
{
    if (!m_voice || in_an_interrupt)
        return false;
    if (m_interrupted) {
        // The output went away under this sound: start again from a fresh decode.
        destroy();
        setSoundData(m_soundData, m_soundDataLength);
        m_bufferEnqueued = false;
        if (!m_voice)
            return false;
        enqueue();
    } else if (!m_bufferEnqueued) {
        enqueue();
    }
    if (m_volume != kNoLevel)
        m_voice->setGain(gain());
    // A voice that cannot reach any output keeps its sound, so a later start can try again.
    if (!m_voice->resume())
        return false;
    m_busy = true;
    m_playbackHalted = false;
    return true;
}

bool player_internalPF::pausePlayback()
{
    if (!m_voice)
        return false;
    if (!m_interrupted) {
        m_voice->pause();
        m_playbackHalted = true;
    }
    return true;
}

bool player_internalPF::hasIncompletePlaybackTask()
{
    if (in_an_interrupt || m_interrupted)
        return true;
    noticeEnd();
    if (m_playbackHalted) {
        m_busy = false;
        return false;
    }
    if (m_voice)
        m_busy = m_voice->state() == host::VoiceState::Playing;
    return m_busy;
}

long long player_internalPF::seekToTime(long long time)
{
    if (time == 0) {
        if (m_voice)
            m_voice->stop();
        m_bufferEnqueued = false;
        m_playbackHalted = true;
    }
    return 0;
}

long long player_internalPF::getPlaybackPos() { return -1; }

bool player_internalPF::setVolume(int level)
{
    m_volume = static_cast<uint16_t>(level & 0xFFFF);
    if (m_volume != kNoLevel && m_voice && !in_an_interrupt && !m_interrupted)
        m_voice->setGain(gain());
    return true;
}

unsigned short player_internalPF::getVolume() { return m_volume; }

void player_internalPF::destroy()
{
    // The voice leaves the mixer before its destructor returns, so the audio thread no longer sees it.
    m_voice.reset();
    m_bufferEnqueued = false;
    m_busy = false;
    m_destroyed = true;
    // A released sound has nothing left to resume; keeping the mark would keep it from being deleted.
    m_interrupted = false;
}

bool player_internalPF::canBeDeleted() { return !m_voice && m_destroyed; }

void player_internalPF::markInterrupted() { m_interrupted = true; }

void interruptionListenerCallback(void*, uint32_t state)
{
    if (state == 1) {
        player_internalPF::in_an_interrupt = true;
        Manager::pauseAllSounds();
    } else if (state == 0) {
        player_internalPF::in_an_interrupt = false;
    }
}

} // namespace javax::microedition::media
