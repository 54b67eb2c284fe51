/*
 * Creates the four metadata key strings at start-up and releases them at shutdown.
 */
#include "javax/microedition/media/control/MetaDataControl.h"

namespace javax::microedition::media::control {

JavaPtr<::java::lang::String, true> MetaDataControl::AUTHOR_KEY;
JavaPtr<::java::lang::String, true> MetaDataControl::COPYRIGHT_KEY;
JavaPtr<::java::lang::String, true> MetaDataControl::DATE_KEY;
JavaPtr<::java::lang::String, true> MetaDataControl::TITLE_KEY;

// The keys stay null until this runs.
void MetaDataControl_staticInit()
{
    MetaDataControl::AUTHOR_KEY = jstr("author");
    MetaDataControl::COPYRIGHT_KEY = jstr("copyright");
    MetaDataControl::DATE_KEY = jstr("date");
    MetaDataControl::TITLE_KEY = jstr("title");
}

// Sets each key back to null, releasing the strings.
void MetaDataControl_staticDestroy()
{
    MetaDataControl::AUTHOR_KEY = nullptr;
    MetaDataControl::COPYRIGHT_KEY = nullptr;
    MetaDataControl::DATE_KEY = nullptr;
    MetaDataControl::TITLE_KEY = nullptr;
}

} // namespace javax::microedition::media::control
