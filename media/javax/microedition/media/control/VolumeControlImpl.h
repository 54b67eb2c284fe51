#pragma once
#include "java/lang/Object.h"
#include "javax/microedition/media/control/VolumeControl.h"

#include <mutex>

namespace javax::microedition::media {
class PlayerImpl;
}

namespace javax::microedition::media::control {

// Sets and reads its player's volume and mutes it. The fields are guarded by m_mutex, which is released
// before the player is called, since the player tells its listeners of every change.
class VolumeControlImpl : public ::java::lang::Object, public virtual VolumeControl {
public:
    TOLV_CLASS(
        VolumeControlImpl, "javax.microedition.media.control.VolumeControlImpl", ::java::lang::Object, VolumeControl)
    VolumeControlImpl() = default;
    ~VolumeControlImpl() override;

    VolumeControlImpl* TOLVinvokeconstructor(JavaPtr<PlayerImpl, true> player);

    int getLevel() override;
    bool isMuted() override;
    int setLevel(int level) override;
    void setMute(bool mute) override;

    void notifyParentClosed();
    bool isParentClosed();

private:
    // The player while it is open; null otherwise.
    JavaPtr<PlayerImpl, true> availablePlayer();

    std::mutex m_mutex;
    JavaPtr<PlayerImpl, true> m_player;
    int m_level = -1;
    bool m_muted = false;
    bool m_levelRequested = false;
};

} // namespace javax::microedition::media::control
