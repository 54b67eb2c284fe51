#include "javax/microedition/io/ConnectionFactories.h"

namespace javax::microedition::io {

using ::java::lang::String;

bool isMessageClientAddress(const JavaPtr<String, true>& url)
{
    return url && url->startsWith(jstr("sms://")) && !url->startsWith(jstr("sms://:"));
}

JavaPtr<Connection, true> openMessageConnection(const JavaPtr<String, true>& url, int, bool)
{
    if (!isMessageClientAddress(url))
        return nullptr;
    // The message connection class is not built yet; until it is, no factory takes the address.
    return nullptr;
}

} // namespace javax::microedition::io
