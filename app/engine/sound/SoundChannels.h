#pragma once
// The canvas's sound engine: 21 channels, each bound to one sound resource for the life of the canvas, with the
// sound's bytes and a media player. At most eight players are prefetched or started at once; when eight are
// playing, a new sound stops the one of lowest priority that does not outrank it, or is refused.
//
// The game thread plays and stops, the loading thread loads and unloads, the platform's pause path stops every
// sound: one mutex guards the channel tables and every call into a player.
#include "JArray.h"
#include "java/lang/String.h"
#include "javax/microedition/media/Player.h"
#include "javax/microedition/media/PlayerListener.h"
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>

namespace engine::sound {

class SoundChannels {
public:
    using Player = javax::microedition::media::Player;
    using PlayerListener = javax::microedition::media::PlayerListener;
    using Bytes = JavaPtr<JArray<signed char>>;
    // The canvas's getResourceByteArray(id).
    using ResourceReader = std::function<Bytes(int id)>;
    // The listener every new player reports to (the canvas), fetched when a player is made.
    using ListenerSource = std::function<JavaPtr<PlayerListener>()>;

    static constexpr int PARAM_VZ_SOUND_AUDIO_MAX_PIECES = 21;
    static constexpr int PARAM_VZ_SOUND_AUDIO_MAX_CONCURRENT_CHANNELS = 8;
    static constexpr int PARAM_VZ_SOUND_JSR135_MAX_PREFETCHED_PLAYERS = 8;
    static constexpr int PARAM_VZ_SOUND_AUDIO_DEFAULT_VOLUME = 100;
    static constexpr int kChannels = PARAM_VZ_SOUND_AUDIO_MAX_PIECES;
    static constexpr int kFormats = 7;

    SoundChannels(ResourceReader reader, ListenerSource listener);

    // Format recognition: seven (magic, mask) pairs over the first four bytes read big-endian, and the content
    // type of each with the default last.
    static constexpr std::array<uint32_t, 2 * kFormats> sound_magic_numbers { 0x2321414D, 0xFFFFFFFF, 0x4D546864,
        0xFFFFFFFF, 0x52494646, 0xFFFFFFFF, 0x63616666, 0xFFFFFFFF, 0x4F676753, 0xFFFFFFFF, 0x56414770, 0xFFFFFFFF,
        0x4D4D4D44, 0xFFFFFFFF };
    static constexpr std::array<const char*, kFormats + 1> sound_mime_types { "audio/amr", "audio/midi", "audio/x-wav",
        "audio/x-caf", "application/ogg", "audio/x-vag", "application/vnd.smaf", "audio/mpeg" };
    // The content type of a sound's bytes.
    static const char* contentTypeOf(const Bytes& data);

    int loadSound(int id);
    void unloadSound(int id);
    int alreadyLoadedChannel(int id);
    void createPlayerAndPrefetch(int channel);
    bool playResumeSound(int id, int priority, int loopCount, bool resume);
    void _FuSeD_mThD_1_playSound(int id, int priority, int loopCount);
    bool resumeSound(int id);
    // Stops the sound's channels; each keeps its loop count, so a later resume plays it out as it was asked.
    void pauseSound(int id);
    void stopSound(int id);
    void stopAllSounds();
    void stopSoundChannel(int channel);
    void cleanUpPlayerFromChannel(int channel);
    void setVolume(int level);
    int volume();
    // A short tone on the tone device.
    static void beep();
    static bool isPrefetchedOrStarted(int state);

    // A copy of a channel's state, for inspection.
    struct Channel {
        bool hasData = false;
        int id = 0;
        JavaPtr<Player> player;
        int loopCount = 0;
        int priority = 0;
    };
    Channel channel(int channel);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    bool validChannel(int channel) const { return channel >= 0 && channel < kChannels; }
    static int stateOf(const JavaPtr<Player>& player);
    void applyVolume(const JavaPtr<Player>& player);

    ResourceReader m_reader;
    ListenerSource m_listener;
    std::recursive_mutex m_mutex;

    std::array<Bytes, kChannels> sound_data;
    std::array<int, kChannels> sound_ids {};
    std::array<JavaPtr<Player>, kChannels> sound_players;
    std::array<int, kChannels> sound_loop_counts {};
    std::array<int, kChannels> sound_priorities {};
    int sound_volume = PARAM_VZ_SOUND_AUDIO_DEFAULT_VOLUME;
};

} // namespace engine::sound
