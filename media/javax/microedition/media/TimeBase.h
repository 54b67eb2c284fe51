#pragma once
#include "JavaPtr.h"

namespace javax::microedition::media {

// Players have no time base of their own: getTimeBase answers null and setTimeBase ignores its argument.
class TimeBase : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(TimeBase, "javax.microedition.media.TimeBase", ::java::lang::Smart)
    ~TimeBase() override = default;
};

} // namespace javax::microedition::media
