#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::io {

// The root of every connection kind. Interfaces below it derive virtually, so an object that implements several
// of them keeps one Smart base and one Connection part.
class Connection : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Connection, "javax.microedition.io.Connection", ::java::lang::Smart)
    ~Connection() override = default;

    virtual void close() = 0;
};

} // namespace javax::microedition::io
