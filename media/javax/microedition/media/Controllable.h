/*
 * Interface for an object that hands out controls, either one looked up by its type name or all of
 * them as an array.
 */
#pragma once
#include "JArray.h"
#include "java/lang/String.h"
#include "javax/microedition/media/Control.h"

namespace javax::microedition::media {

class Controllable : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Controllable, "javax.microedition.media.Controllable", ::java::lang::Smart)
    virtual JavaPtr<Control, true> getControl(JavaPtr<::java::lang::String, true> controlType) = 0;
    virtual JavaPtr<JArray<JavaPtr<Control, true>>, true> getControls() = 0;
    ~Controllable() override = default;
};

} // namespace javax::microedition::media
