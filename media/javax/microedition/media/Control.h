#pragma once
#include "JavaPtr.h"

namespace javax::microedition::media {

// The base of every control a player hands out.
class Control : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Control, "javax.microedition.media.Control", ::java::lang::Smart)
    ~Control() override = default;
};

} // namespace javax::microedition::media
