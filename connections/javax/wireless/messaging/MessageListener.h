#pragma once
#include "JavaPtr.h"

namespace javax::wireless::messaging {

class MessageConnection;

// Only the argument type of MessageConnection::setMessageListener: client connections never receive.
class MessageListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(MessageListener, "javax.wireless.messaging.MessageListener", ::java::lang::Smart)
    ~MessageListener() override = default;

    virtual void notifyIncomingMessage(JavaPtr<MessageConnection, true> connection) = 0;
};

} // namespace javax::wireless::messaging
