/*
 * Interface for a player's volume: a level that is read and set, and a mute switch that is read
 * and set apart from the level.
 */
#pragma once
#include "javax/microedition/media/Control.h"

namespace javax::microedition::media::control {

class VolumeControl : public virtual Control {
public:
    TOLV_INTERFACE(VolumeControl, "javax.microedition.media.control.VolumeControl", Control)
    ~VolumeControl() override = default;
    virtual int getLevel() = 0;
    virtual bool isMuted() = 0;
    virtual int setLevel(int level) = 0;
    virtual void setMute(bool mute) = 0;
};

} // namespace javax::microedition::media::control
