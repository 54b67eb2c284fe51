#include "javax/microedition/media/control/VolumeControlImpl.h"

#include "javax/microedition/media/PlayerImpl.h"

namespace javax::microedition::media::control {

namespace {
    // What the back end plays at when no level was ever set.
    constexpr int kDefaultLevel = 100;
}

VolumeControlImpl::~VolumeControlImpl() = default;

VolumeControlImpl* VolumeControlImpl::TOLVinvokeconstructor(JavaPtr<PlayerImpl, true> player)
{
    Object::TOLVinvokeconstructor();
    m_player = player;
    m_level = -1;
    m_muted = false;
    m_levelRequested = false;
    return this;
}

JavaPtr<PlayerImpl, true> VolumeControlImpl::availablePlayer()
{
    JavaPtr<PlayerImpl, true> player;
    {
        std::lock_guard lock(m_mutex);
        player = m_player;
    }
    if (player && player->getState() != Player::CLOSED)
        return player;
    return nullptr;
}

int VolumeControlImpl::setLevel(int level)
{
    JavaPtr<PlayerImpl, true> player = availablePlayer();
    if (!player)
        return -1;
    const int clamped = level < 0 ? 0 : level > 100 ? 100 : level;
    {
        std::lock_guard lock(m_mutex);
        m_levelRequested = true;
        if (clamped == m_level)
            return clamped;
    }
    // The player's listeners hear of the change inside this call and still see the previous level here.
    const bool ok = player->setVolume(clamped);
    std::lock_guard lock(m_mutex);
    if (ok)
        m_level = clamped;
    return m_level;
}

int VolumeControlImpl::getLevel()
{
    JavaPtr<PlayerImpl, true> player = availablePlayer();
    bool requested;
    {
        std::lock_guard lock(m_mutex);
        if (!player || m_level != -1)
            return m_level;
        requested = m_levelRequested;
    }
    if (player->getState() == Player::REALIZED && !requested)
        return -1;
    const int volume = player->getVolume();
    std::lock_guard lock(m_mutex);
    m_level = volume;
    return m_level;
}

void VolumeControlImpl::setMute(bool mute)
{
    JavaPtr<PlayerImpl, true> player = availablePlayer();
    if (!player)
        return;
    int level;
    {
        std::lock_guard lock(m_mutex);
        if (mute == m_muted)
            return;
        level = mute ? 0 : m_level;
    }
    // Unmuting a control whose level was never set restores the default rather than sending "no level",
    // which would leave the sound silent while the control reports it unmuted.
    if (level == -1)
        level = kDefaultLevel;
    if (player->setVolume(level)) {
        std::lock_guard lock(m_mutex);
        m_muted = mute;
    }
}

bool VolumeControlImpl::isMuted()
{
    if (!availablePlayer())
        return false;
    std::lock_guard lock(m_mutex);
    return m_muted;
}

void VolumeControlImpl::notifyParentClosed()
{
    JavaPtr<PlayerImpl, true> dropped;
    std::lock_guard lock(m_mutex);
    dropped = std::move(m_player);
}

bool VolumeControlImpl::isParentClosed() { return !availablePlayer(); }

} // namespace javax::microedition::media::control
