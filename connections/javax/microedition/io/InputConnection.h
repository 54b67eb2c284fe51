/*
 * A connection that hands out readable streams, either raw or as a DataInputStream.
 * StreamConnection joins it with OutputConnection, and the virtual bases keep a single Connection
 * underneath.
 */
#pragma once
#include "javax/microedition/io/Connection.h"

namespace java::io {
class DataInputStream;
class InputStream;
}

namespace javax::microedition::io {

class InputConnection : public virtual Connection {
public:
    TOLV_INTERFACE(InputConnection, "javax.microedition.io.InputConnection", Connection)
    ~InputConnection() override = default;

    // A DataInputStream for reading Java primitive values.
    virtual JavaPtr<::java::io::DataInputStream, true> openDataInputStream() = 0;
    virtual JavaPtr<::java::io::InputStream, true> openInputStream() = 0;
};

} // namespace javax::microedition::io
