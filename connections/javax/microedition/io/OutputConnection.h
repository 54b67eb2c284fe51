/*
 * The writing counterpart of InputConnection: a connection that hands out output streams, either
 * raw or as a DataOutputStream. It shares one virtual Connection base with InputConnection.
 */
#pragma once
#include "javax/microedition/io/Connection.h"

namespace java::io {
class DataOutputStream;
class OutputStream;
}

namespace javax::microedition::io {

class OutputConnection : public virtual Connection {
public:
    TOLV_INTERFACE(OutputConnection, "javax.microedition.io.OutputConnection", Connection)
    ~OutputConnection() override = default;

    // A DataOutputStream for writing Java primitive values.
    virtual JavaPtr<::java::io::DataOutputStream, true> openDataOutputStream() = 0;
    virtual JavaPtr<::java::io::OutputStream, true> openOutputStream() = 0;
};

} // namespace javax::microedition::io
