/*
 * Declares a metadata control interface that carries four static key strings.
 */
#pragma once
#include "java/lang/String.h"
#include "javax/microedition/media/Control.h"

namespace javax::microedition::media::control {

// Only its key constants exist: nothing implements it.
class MetaDataControl : public virtual Control {
public:
    TOLV_INTERFACE(MetaDataControl, "javax.microedition.media.control.MetaDataControl", Control)
    ~MetaDataControl() override = default;

    static JavaPtr<::java::lang::String, true> AUTHOR_KEY;
    static JavaPtr<::java::lang::String, true> COPYRIGHT_KEY;
    static JavaPtr<::java::lang::String, true> DATE_KEY;
    static JavaPtr<::java::lang::String, true> TITLE_KEY;
};

// Free functions, not members, that set and clear the keys; their definitions sit beside the
// statics.
void MetaDataControl_staticInit();
void MetaDataControl_staticDestroy();

} // namespace javax::microedition::media::control
