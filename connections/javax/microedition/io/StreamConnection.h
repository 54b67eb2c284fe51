/*
 * Joins InputConnection and OutputConnection into one two-way connection with no members of its
 * own. Virtual inheritance keeps a single Connection underneath.
 */
#pragma once
#include "javax/microedition/io/InputConnection.h"
#include "javax/microedition/io/OutputConnection.h"

namespace javax::microedition::io {

class StreamConnection : public virtual InputConnection, public virtual OutputConnection {
public:
    TOLV_INTERFACE(StreamConnection, "javax.microedition.io.StreamConnection", InputConnection, OutputConnection)
    ~StreamConnection() override = default;
};

} // namespace javax::microedition::io
