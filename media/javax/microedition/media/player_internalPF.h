#pragma once
#include "host/AudioSession.h"
#include "javax/microedition/media/AbstractPlatformPlayer.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace host {
class AudioVoice;
}

namespace javax::microedition::media {

// The platform player over the host's audio output: the sound is decoded once into one voice of the mixer,
// and a play hands that voice back to the mixer from its first frame. The voice's own "finished" answer
// stands for the audio thread noticing the end; nothing calls back into the player.
//
// Fields are changed only under the owning player's lock; the voice guards itself against the audio thread.
class player_internalPF : public AbstractPlatformPlayer {
public:
    player_internalPF() = default;
    ~player_internalPF() override;
    player_internalPF(const player_internalPF&) = delete;
    player_internalPF& operator=(const player_internalPF&) = delete;

    bool setSoundData(void* data, long long length) override;
    bool playSoundData() override;
    bool pausePlayback() override;
    bool resumePlayback() override;
    bool hasIncompletePlaybackTask() override;
    long long seekToTime(long long time) override;
    long long getPlaybackPos() override;
    bool setVolume(int level) override;
    unsigned short getVolume() override;
    void destroy() override;
    bool canBeDeleted() override;
    void markInterrupted() override;

    // Whether output is interrupted; set and cleared on the thread that reports the loss of the device.
    static std::atomic<bool> in_an_interrupt;
    // The interruption listener has been installed with the audio output.
    static std::atomic<bool> initialised_audio_session;

private:
    void enqueue();
    void noticeEnd();
    float gain() const;

    void* m_soundData = nullptr;
    long long m_soundDataLength = 0;
    bool m_destroyed = false;
    bool m_interrupted = false;
    std::unique_ptr<host::AudioVoice> m_voice;
    bool m_bufferEnqueued = false;
    bool m_playbackHalted = false;
    bool m_busy = false;
    uint16_t m_volume = 0xFFFF;
};

// The audio output's interruption listener: state 1 begins an interruption (every player is paused and
// marked interrupted), state 0 ends it. userData is not used.
void interruptionListenerCallback(void* userData, uint32_t state);

// The audio session's category, set when the first sound is parsed: ambient when sounds keep playing beside
// other programs' sound (the build's choice), else media playback.
host::AudioCategory audioSessionCategory();

} // namespace javax::microedition::media
