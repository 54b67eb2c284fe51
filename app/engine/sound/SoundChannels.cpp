/*
 * Keeps up to 21 sound channels, each holding one resource's bytes, its id, a media player, a loop
 * count and a priority, and drives the platform players from them. loadSound binds an id to a free
 * channel and makes its player through createPlayerAndPrefetch, which evicts the lowest-priority
 * prefetched player once the prefetch limit is reached. playResumeSound loads if needed, stops a
 * started sound of lower or equal priority when the concurrent limit is reached, then sets loop
 * count and volume and starts. The methods call one another while holding the one mutex, which is
 * why it is recursive; contentTypeOf and beep are static and touch no channel state.
 */
#include "engine/sound/SoundChannels.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/lang/Exception.h"
#include "javax/microedition/media/Manager.h"
#include "javax/microedition/media/control/ToneControl.h"
#include "javax/microedition/media/control/VolumeControl.h"
#include <utility>

namespace engine::sound {

using javax::microedition::media::Manager;
using javax::microedition::media::control::ToneControl;
using javax::microedition::media::control::VolumeControl;

SoundChannels::SoundChannels(ResourceReader reader, ListenerSource listener)
    : m_reader(std::move(reader))
    , m_listener(std::move(listener))
{
}

const char* SoundChannels::contentTypeOf(const Bytes& data)
{
    // The first four bytes are packed big-endian after a cast to unsigned char, so a byte of 0x80
    // or more does not sign-extend over the bytes above it.
    uint32_t word = 0;
    if (data && data->length >= 4)
        for (int i = 0; i < 4; ++i)
            word = word << 8 | static_cast<unsigned char>(data->span()[i]);
    // The entry past the last format is the default, returned for null data and when no pair
    // matches; the loop does not stop at a match, so a later matching pair would win.
    const char* type = sound_mime_types[kFormats];
    // A sound shorter than four bytes has no signature; its word of zeros matches none of the pairs.
    for (int f = 0; f < kFormats && data && data->length >= 4; ++f)
        if ((word & sound_magic_numbers[size_t(2 * f + 1)]) == sound_magic_numbers[size_t(2 * f)])
            type = sound_mime_types[size_t(f)];
    return type;
}

bool SoundChannels::isPrefetchedOrStarted(int state) { return state == Player::PREFETCHED || state == Player::STARTED; }

// A null player reads as CLOSED, so an empty channel never counts toward the prefetch or
// concurrency limits.
int SoundChannels::stateOf(const JavaPtr<Player>& player) { return player ? player->getState() : Player::CLOSED; }

int SoundChannels::loadSound(int id)
{
    Lock lock(m_mutex);
    if (id < 0)
        return -1;
    // A second load of the same id returns the channel it already has instead of taking another.
    int found = alreadyLoadedChannel(id);
    if (found >= 0)
        return found;
    for (int c = 0; c < kChannels; ++c) {
        // A channel is free only while it has neither bytes nor a player; unloadSound clears the
        // bytes but leaves the player in the table, so that channel stays bound to its id.
        if (sound_data[size_t(c)] || sound_players[size_t(c)])
            continue;
        sound_data[size_t(c)] = m_reader ? m_reader(id) : nullptr;
        if (!sound_data[size_t(c)])
            continue; // missing: the next free channel reads again
        sound_ids[size_t(c)] = id;
        // The id is recorded before the player is made, so alreadyLoadedChannel finds this channel
        // even if making the player fails.
        createPlayerAndPrefetch(c);
        return c;
    }
    return -1;
}

void SoundChannels::unloadSound(int id)
{
    Lock lock(m_mutex);
    for (int c = 0; c < kChannels; ++c) {
        if (!sound_data[size_t(c)] || sound_ids[size_t(c)] != id)
            continue;
        cleanUpPlayerFromChannel(c);
        sound_data[size_t(c)] = nullptr;
    }
}

int SoundChannels::alreadyLoadedChannel(int id)
{
    Lock lock(m_mutex);
    for (int c = 0; c < kChannels; ++c)
        if (sound_ids[size_t(c)] == id && (sound_data[size_t(c)] || sound_players[size_t(c)]))
            return c;
    return -1;
}

void SoundChannels::createPlayerAndPrefetch(int channel)
{
    Lock lock(m_mutex);
    // Does nothing for a channel that already has a player or has no bytes, so calling it again
    // after loadSound is harmless.
    if (!validChannel(channel) || sound_players[size_t(channel)] || !sound_data[size_t(channel)])
        return;
    const char* type = contentTypeOf(sound_data[size_t(channel)]);
    try {
        JavaPtr<Player> player
            = Manager::createPlayer(jnew<java::io::ByteArrayInputStream>(sound_data[size_t(channel)]), jstr(type));
        // The player is stored before the checks below, so a player that never prefetches still
        // stays on the channel.
        sound_players[size_t(channel)] = player;
        if (!player)
            return;
        if (m_listener)
            player->addPlayerListener(m_listener());
        // Otherwise the new player, not yet counted, must fit beside those already prefetched or
        // started.
        if (isPrefetchedOrStarted(player->getState()))
            return;
        int busy = 0;
        int lowest = -1;
        for (int c = 0; c < kChannels; ++c) {
            if (!isPrefetchedOrStarted(stateOf(sound_players[size_t(c)])))
                continue;
            ++busy;
            if (lowest < 0 || sound_priorities[size_t(c)] < sound_priorities[size_t(lowest)])
                lowest = c;
        }
        // With eight prefetched or started, the one of smallest priority (lowest channel number on
        // ties) is stopped and deallocated before this one prefetches, whatever this channel's own
        // priority.
        if (busy >= PARAM_VZ_SOUND_JSR135_MAX_PREFETCHED_PLAYERS) {
            if (lowest < 0) {
                cleanUpPlayerFromChannel(channel);
                return;
            }
            stopSoundChannel(lowest);
            cleanUpPlayerFromChannel(lowest);
        }
        player->prefetch();
    } catch (java::lang::Exception&) {
        // A sound the media layer cannot take stays silent.
    }
}

bool SoundChannels::playResumeSound(int id, int priority, int loopCount, bool resume)
{
    Lock lock(m_mutex);
    if (id < 0)
        return false;
    if (resume) {
        int loaded = alreadyLoadedChannel(id);
        if (loaded < 0)
            return false;
        // A resume keeps the channel's stored priority and ignores the argument.
        priority = sound_priorities[size_t(loaded)];
    }
    // Counted before loading, so the sound's own channel, if it is playing, counts and can be the
    // one stopped.
    int started = 0;
    int candidate = -1;
    for (int c = 0; c < kChannels; ++c) {
        if (stateOf(sound_players[size_t(c)]) != Player::STARTED)
            continue;
        ++started;
        int p = sound_priorities[size_t(c)];
        // Example: a request of 5 with started priorities 3, 5 and 7 picks the 3; a priority above
        // the request is never stopped.
        if (p <= priority && (candidate < 0 || p < sound_priorities[size_t(candidate)]))
            candidate = c;
    }
    int channel = loadSound(id);
    if (channel < 0)
        return true;
    if (started >= PARAM_VZ_SOUND_AUDIO_MAX_CONCURRENT_CHANNELS) {
        if (candidate < 0)
            return false;
        stopSoundChannel(candidate);
    }
    // Acts only when the channel has bytes but no player, as after an attempt that threw before a
    // player was stored.
    createPlayerAndPrefetch(channel);
    sound_priorities[size_t(channel)] = priority;
    // A loop count of 0 is stored as -1, which the media API takes as looping without end; a
    // resume reuses the count kept by pauseSound.
    if (!resume)
        sound_loop_counts[size_t(channel)] = loopCount == 0 ? -1 : loopCount;
    JavaPtr<Player> player = sound_players[size_t(channel)];
    if (!player)
        return true;
    try {
        if (player->getState() == Player::STARTED)
            player->stop();
        player->setLoopCount(sound_loop_counts[size_t(channel)]);
        // The master volume is applied at every start, since setVolume reaches only players
        // started at that moment.
        applyVolume(player);
        if (!resume) {
            try {
                // Skipped on resume, so a paused sound continues from where stop left it.
                player->setMediaTime(0);
            } catch (java::lang::Exception&) {
                // Plays from where it is.
            }
        }
        player->start();
    } catch (java::lang::Exception&) {
        // The sound stays silent.
    }
    return true;
}

void SoundChannels::_FuSeD_mThD_1_playSound(int id, int priority, int loopCount)
{
    playResumeSound(id, priority, loopCount, false);
}

bool SoundChannels::resumeSound(int id) { return playResumeSound(id, -1, -1, true); }

void SoundChannels::pauseSound(int id)
{
    Lock lock(m_mutex);
    for (int c = 0; c < kChannels; ++c) {
        if (!sound_players[size_t(c)] || sound_ids[size_t(c)] != id)
            continue;
        // stopSoundChannel zeroes the loop count, so it is saved and put back for resumeSound.
        int loops = sound_loop_counts[size_t(c)];
        stopSoundChannel(c);
        sound_loop_counts[size_t(c)] = loops;
    }
}

void SoundChannels::stopSound(int id)
{
    Lock lock(m_mutex);
    // Unlike pauseSound, this leaves the loop count at zero.
    for (int c = 0; c < kChannels; ++c)
        if (sound_players[size_t(c)] && sound_ids[size_t(c)] == id)
            stopSoundChannel(c);
}

void SoundChannels::stopAllSounds()
{
    Lock lock(m_mutex);
    for (int c = 0; c < kChannels; ++c)
        stopSoundChannel(c);
}

void SoundChannels::stopSoundChannel(int channel)
{
    Lock lock(m_mutex);
    if (!validChannel(channel) || !sound_players[size_t(channel)])
        return;
    // Cleared before stop, so it is zero even when stop throws.
    sound_loop_counts[size_t(channel)] = 0;
    try {
        sound_players[size_t(channel)]->stop();
    } catch (java::lang::Exception&) {
        // A player that cannot stop is left as it is.
    }
}

void SoundChannels::cleanUpPlayerFromChannel(int channel)
{
    Lock lock(m_mutex);
    if (!validChannel(channel) || !sound_players[size_t(channel)])
        return;
    try {
        // The player stays in the table after deallocation; only its prefetched resources are
        // given up, and the channel keeps its id.
        sound_players[size_t(channel)]->deallocate();
    } catch (java::lang::Exception&) {
        // A closed player has nothing left to release.
    }
}

void SoundChannels::applyVolume(const JavaPtr<Player>& player)
{
    // Takes no lock of its own; every caller already holds the mutex.
    try {
        JavaPtr<VolumeControl> control = java_cast<VolumeControl>(player->getControl(jstr("VolumeControl")));
        if (control)
            control->setLevel(sound_volume);
    } catch (java::lang::Exception&) {
        // The sound plays at the level it has.
    }
}

void SoundChannels::setVolume(int level)
{
    Lock lock(m_mutex);
    // Stored without a range check; players not started now get it when playResumeSound starts
    // them.
    sound_volume = level;
    for (int c = 0; c < kChannels; ++c)
        if (stateOf(sound_players[size_t(c)]) == Player::STARTED)
            applyVolume(sound_players[size_t(c)]);
}

int SoundChannels::volume()
{
    Lock lock(m_mutex);
    return sound_volume;
}

void SoundChannels::beep()
{
    static const signed char sequence[] = { -2, 1, -3, 30, 60, 8 };
    try {
        JavaPtr<Player> player = Manager::createPlayer(Manager::TONE_DEVICE_LOCATOR);
        // Realized first so its ToneControl can be fetched; without that control the player starts
        // with no sequence set.
        player->realize();
        JavaPtr<ToneControl> tone = java_cast<ToneControl>(player->getControl(jstr("ToneControl")));
        if (tone) {
            JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(int(sizeof sequence));
            for (int i = 0; i < bytes->length; ++i)
                bytes->span()[i] = sequence[i];
            tone->setSequence(bytes);
        }
        player->start();
    } catch (java::lang::Exception&) {
        // No tone device: no beep.
    }
}

SoundChannels::Channel SoundChannels::channel(int channel)
{
    Lock lock(m_mutex);
    // An out-of-range channel gives a default Channel: no data, id 0, null player.
    if (!validChannel(channel))
        return {};
    size_t c = size_t(channel);
    return { bool(sound_data[c]), sound_ids[c], sound_players[c], sound_loop_counts[c], sound_priorities[c] };
}

} // namespace engine::sound
