/*
 * Declares the player interface: lifecycle calls that move a player between the integer states
 * below, listener registration, media time, loop count and time base.
 */
#pragma once
#include "javax/microedition/media/Controllable.h"
#include "javax/microedition/media/TimeBase.h"

namespace javax::microedition::media {

class PlayerListener;

class Player : public virtual Controllable {
public:
    TOLV_INTERFACE(Player, "javax.microedition.media.Player", Controllable)
    ~Player() override = default;

    // States climb by 100 from UNREALIZED to STARTED with CLOSED at 0; PlayerImpl compares them
    // only for equality.
    static constexpr int CLOSED = 0;
    static constexpr int UNREALIZED = 100;
    static constexpr int REALIZED = 200;
    static constexpr int PREFETCHED = 300;
    static constexpr int STARTED = 400;
    // PlayerImpl's getDuration answers this whenever the player is open.
    static constexpr long long TIME_UNKNOWN = -1;

    virtual void addPlayerListener(JavaPtr<PlayerListener, true> playerListener) = 0;
    virtual void close() = 0;
    virtual void deallocate() = 0;
    virtual JavaPtr<::java::lang::String, true> getContentType() = 0;
    virtual long long getDuration() = 0;
    virtual long long getMediaTime() = 0;
    virtual int getState() = 0;
    virtual JavaPtr<TimeBase, true> getTimeBase() = 0;
    virtual void prefetch() = 0;
    virtual void realize() = 0;
    virtual void removePlayerListener(JavaPtr<PlayerListener, true> playerListener) = 0;
    // PlayerImpl rejects 0 and treats -1 as endless looping.
    virtual void setLoopCount(int count) = 0;
    virtual long long setMediaTime(long long now) = 0;
    virtual void setTimeBase(JavaPtr<TimeBase, true> master) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

} // namespace javax::microedition::media
