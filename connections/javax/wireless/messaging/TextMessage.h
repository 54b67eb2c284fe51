/*
 * A message carrying a Java string as payload. TextMessageImpl stores the string as given and
 * counts SMS segments from it.
 */
#pragma once
#include "javax/wireless/messaging/Message.h"

namespace javax::wireless::messaging {

class TextMessage : public virtual Message {
public:
    TOLV_INTERFACE(TextMessage, "javax.wireless.messaging.TextMessage", Message)
    ~TextMessage() override = default;

    virtual JavaPtr<::java::lang::String, true> getPayloadText() = 0;
    virtual void setPayloadText(JavaPtr<::java::lang::String, true> text) = 0;
};

} // namespace javax::wireless::messaging
