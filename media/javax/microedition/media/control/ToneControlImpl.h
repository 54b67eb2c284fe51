/*
 * Declares a tone control made through TOLVinvokeconstructor on its PlayerImpl, which it keeps in
 * m_player beside a mutex. notifyParentClosed is the player's way of telling it that the player
 * has closed.
 */
#pragma once
#include "java/lang/Object.h"
#include "javax/microedition/media/control/ToneControl.h"

#include <mutex>

namespace javax::microedition::media {
class PlayerImpl;
}

namespace javax::microedition::media::control {

// Accepts any tone sequence and plays none.
class ToneControlImpl : public ::java::lang::Object, public virtual ToneControl {
public:
    TOLV_CLASS(ToneControlImpl, "javax.microedition.media.control.ToneControlImpl", ::java::lang::Object, ToneControl)
    ToneControlImpl() = default;
    ~ToneControlImpl() override;

    ToneControlImpl* TOLVinvokeconstructor(JavaPtr<PlayerImpl, true> player);
    void setSequence(JavaPtr<JArray<signed char>, true> sequence) override;
    void notifyParentClosed();

private:
    std::mutex m_mutex;
    JavaPtr<PlayerImpl, true> m_player;
};

} // namespace javax::microedition::media::control
