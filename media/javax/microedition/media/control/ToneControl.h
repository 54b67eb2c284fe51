/*
 * Declares the control that accepts a tone sequence as signed bytes, with constants for its
 * command markers and notes.
 */
#pragma once
#include "JArray.h"
#include "javax/microedition/media/Control.h"

namespace javax::microedition::media::control {

class ToneControl : public virtual Control {
public:
    TOLV_INTERFACE(ToneControl, "javax.microedition.media.control.ToneControl", Control)
    ~ToneControl() override = default;
    virtual void setSequence(JavaPtr<JArray<signed char>, true> sequence) = 0;

    // The command markers are all negative; C4 is the one non-negative value.
    static constexpr signed char VERSION = -2;
    static constexpr signed char TEMPO = -3;
    static constexpr signed char RESOLUTION = -4;
    static constexpr signed char BLOCK_START = -5;
    static constexpr signed char BLOCK_END = -6;
    static constexpr signed char PLAY_BLOCK = -7;
    static constexpr signed char SET_VOLUME = -8;
    static constexpr signed char REPEAT = -9;
    static constexpr signed char SILENCE = -1;
    static constexpr signed char C4 = 60;
};

} // namespace javax::microedition::media::control
