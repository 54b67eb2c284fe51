#pragma once
#include "javax/microedition/media/AbstractPlatformPlayer.h"
#include "javax/microedition/media/Player.h"
#include "javax/microedition/media/PlayerListener.h"

#include <mutex>

namespace java::io {
class InputStream;
}

namespace javax::microedition::media {

namespace control {
    class ToneControlImpl;
    class VolumeControlImpl;
}

// The one Player: the platform API state, a play state of its own, the loop count, listeners and cached
// controls, over one platform player that does the audio work. The end of a sound is found by tick(), which
// Manager calls once per ticker pass; it also restarts looping sounds.
//
// Every field is guarded by m_mutex, which is never held while a listener runs: an operation makes its state
// change under the lock, sends its event with the lock released, and then takes the lock again for the play
// state change that follows the event. That last change is skipped when another operation (from a listener
// or another thread) changed the player in between, so it never undoes a newer change.
class PlayerImpl : public ::java::lang::Object, public virtual Player {
public:
    TOLV_CLASS(PlayerImpl, "javax.microedition.media.PlayerImpl", ::java::lang::Object, Player)

    enum PlayState { PLAY_IDLE = 0, PLAY_PLAYING = 1, PLAY_PAUSED = 2, PLAY_FAILED = 3 };

    PlayerImpl() = default;
    ~PlayerImpl() override;
    PlayerImpl(const PlayerImpl&) = delete;
    PlayerImpl& operator=(const PlayerImpl&) = delete;

    PlayerImpl* TOLVinvokeconstructor(JavaPtr<::java::io::InputStream, true> stream);
    PlayerImpl* TOLVinvokeconstructor(JavaPtr<JArray<signed char>, true> data);

    void addPlayerListener(JavaPtr<PlayerListener, true> playerListener) override;
    void close() override;
    void deallocate() override;
    JavaPtr<::java::lang::String, true> getContentType() override;
    JavaPtr<Control, true> getControl(JavaPtr<::java::lang::String, true> controlType) override;
    JavaPtr<JArray<JavaPtr<Control, true>>, true> getControls() override;
    long long getDuration() override;
    long long getMediaTime() override;
    int getState() override;
    JavaPtr<TimeBase, true> getTimeBase() override;
    void prefetch() override;
    void realize() override;
    void removePlayerListener(JavaPtr<PlayerListener, true> playerListener) override;
    void setLoopCount(int count) override;
    long long setMediaTime(long long now) override;
    void setTimeBase(JavaPtr<TimeBase, true> master) override;
    void start() override;
    void stop() override;

    virtual void start(bool restart);
    virtual bool setVolume(int level);
    virtual int getVolume();

    void init();
    void tick();
    bool canBeDeleted();
    void interruptPause();

    // Read under the lock; for tests.
    int loopCount();
    int playState();

private:
    JavaPtr<JArray<JavaPtr<PlayerListener, true>>, true> m_listeners;
    JavaPtr<JArray<signed char>, true> m_soundData;
    int m_state = 0;
    int m_loopCount = 0;
    int m_playState = PLAY_IDLE;
    bool m_closing = false;
    AbstractPlatformPlayer* m_platformPlayer = nullptr;
    JavaPtr<control::ToneControlImpl, true> m_toneControl;
    JavaPtr<control::VolumeControlImpl, true> m_volumeControl;

    using Lock = std::unique_lock<std::mutex>;

    void realizeLocked();
    void prefetchLocked();
    long long getMediaTimeLocked();
    // Calls every listener in index order, re-reading the array before each; the lock must not be held.
    void sendEvent(const JavaPtr<::java::lang::String, true>& event, const JavaPtr<::java::lang::Object, true>& data);
    // Play state change made after an event, unless the player was changed since `serial`.
    void setPlayStateAfterEvent(unsigned serial, int playState);

    std::mutex m_mutex;
    // Counts the changes of state and play state.
    unsigned m_serial = 0;
};

} // namespace javax::microedition::media
