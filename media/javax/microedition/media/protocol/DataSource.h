#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::media::protocol {

// Only named by Manager::createPlayer(DataSource), which refuses every source.
class DataSource : public ::java::lang::Object {
public:
    TOLV_CLASS(DataSource, "javax.microedition.media.protocol.DataSource", ::java::lang::Object)
};

} // namespace javax::microedition::media::protocol
