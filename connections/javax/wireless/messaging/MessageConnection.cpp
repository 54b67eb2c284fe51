/*
 * Defines the three message-type strings that newMessage and send compare against. They stay null
 * until MessageConnection_staticInit runs, and become null again after
 * MessageConnection_staticDestroy. So they must be set up before any message is created or sent.
 */
#include "javax/wireless/messaging/MessageConnection.h"

namespace javax::wireless::messaging {

using ::java::lang::String;

JavaPtr<String, true> MessageConnection::BINARY_MESSAGE;
JavaPtr<String, true> MessageConnection::MULTIPART_MESSAGE;
JavaPtr<String, true> MessageConnection::TEXT_MESSAGE;

void MessageConnection::MessageConnection_staticInit()
{
    BINARY_MESSAGE = jstr("binary");
    MULTIPART_MESSAGE = jstr("multipart");
    TEXT_MESSAGE = jstr("text");
}

void MessageConnection::MessageConnection_staticDestroy()
{
    BINARY_MESSAGE = nullptr;
    MULTIPART_MESSAGE = nullptr;
    TEXT_MESSAGE = nullptr;
}

} // namespace javax::wireless::messaging
