#pragma once
#include <cstdint>

namespace javax::microedition::media {

// What a player needs of the device's audio. A plain class held through an owning pointer; the PlayerImpl
// that owns it calls it only under the player's lock.
class AbstractPlatformPlayer {
public:
    virtual ~AbstractPlatformPlayer() = default;

    // Takes the whole sound. The bytes stay the caller's and must stay valid and unchanged for the object's life.
    virtual bool setSoundData(void* data, long long length) = 0;
    // From the beginning; false when it cannot.
    virtual bool playSoundData() = 0;
    virtual bool pausePlayback() = 0;
    // Continues a paused sound; false when it cannot.
    virtual bool resumePlayback() = 0;
    // True while the sound still has something to play; false once played out, paused or stopped.
    virtual bool hasIncompletePlaybackTask() = 0;
    // -1 is failure.
    virtual long long seekToTime(long long time) = 0;
    // -1 when it cannot tell.
    virtual long long getPlaybackPos() = 0;
    // Loudness in per cent; a level whose low 16 bits are 0xFFFF means no level.
    virtual bool setVolume(int level) = 0;
    virtual unsigned short getVolume() = 0;
    // Stops and releases the audio resources; the object stays usable for canBeDeleted.
    virtual void destroy() = 0;
    // True once nothing of the audio output still refers to the object.
    virtual bool canBeDeleted() = 0;
    // Set on every platform player when the audio output is lost; the next resume starts afresh.
    virtual void markInterrupted() = 0;
};

// Makes the platform player of every new PlayerImpl. Tests install a scripted one; null restores the real one.
using PlatformPlayerFactory = AbstractPlatformPlayer* (*)();
void setPlatformPlayerFactory(PlatformPlayerFactory factory);
AbstractPlatformPlayer* createPlatformPlayer();

} // namespace javax::microedition::media
