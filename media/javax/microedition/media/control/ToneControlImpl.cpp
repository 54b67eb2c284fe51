/*
 * Tone control tied to one PlayerImpl: getControl creates it holding the player, and close() calls
 * notifyParentClosed to let go.
 */
#include "javax/microedition/media/control/ToneControlImpl.h"

#include "javax/microedition/media/PlayerImpl.h"

namespace javax::microedition::media::control {

ToneControlImpl::~ToneControlImpl() = default;

ToneControlImpl* ToneControlImpl::TOLVinvokeconstructor(JavaPtr<PlayerImpl, true> player)
{
    Object::TOLVinvokeconstructor();
    m_player = player;
    return this;
}

void ToneControlImpl::setSequence(JavaPtr<JArray<signed char>, true>) { }

void ToneControlImpl::notifyParentClosed()
{
    // Declared before the lock, so the player is released only after m_mutex is unlocked.
    JavaPtr<PlayerImpl, true> dropped;
    std::lock_guard lock(m_mutex);
    dropped = std::move(m_player);
}

} // namespace javax::microedition::media::control
