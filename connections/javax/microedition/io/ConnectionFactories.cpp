/*
 * Opens a MessageConnectionImpl only for short-message client addresses; every other address
 * yields null, so Connector goes on to its next factory.
 */
#include "javax/microedition/io/ConnectionFactories.h"

#include "javax/wireless/messaging/MessageConnectionImpl.h"

namespace javax::microedition::io {

using ::java::lang::String;

bool isMessageClientAddress(const JavaPtr<String, true>& url)
{
    return url && url->startsWith(jstr("sms://")) && !url->startsWith(jstr("sms://:"));
}

JavaPtr<Connection, true> openMessageConnection(const JavaPtr<String, true>& url, int mode, bool timeouts)
{
    if (!isMessageClientAddress(url))
        return nullptr;
    return ::javax::wireless::messaging::MessageConnectionImpl::openConnection(url, mode, timeouts);
}

} // namespace javax::microedition::io
