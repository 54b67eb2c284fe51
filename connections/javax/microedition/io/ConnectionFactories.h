#pragma once
// The short-message factory, Connector's second. It answers null for an address it does not take.
#include "java/lang/String.h"
#include "javax/microedition/io/Connection.h"

namespace javax::microedition::io {

// "sms://" client addresses; an address beginning "sms://:" is a server address and is not taken.
bool isMessageClientAddress(const JavaPtr<::java::lang::String, true>& url);
JavaPtr<Connection, true> openMessageConnection(
    const JavaPtr<::java::lang::String, true>& url, int mode, bool timeouts);

} // namespace javax::microedition::io
