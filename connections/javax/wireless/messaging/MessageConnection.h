/*
 * The message connection interface: create messages of a named type, count their segments, send
 * them, and receive or listen for incoming ones. The three type names are class-wide strings that
 * every implementation compares message types against.
 */
#pragma once
#include "java/lang/String.h"
#include "javax/microedition/io/Connection.h"
#include "javax/wireless/messaging/Message.h"
#include "javax/wireless/messaging/MessageListener.h"

namespace javax::wireless::messaging {

class MessageConnection : public virtual ::javax::microedition::io::Connection {
public:
    TOLV_INTERFACE(
        MessageConnection, "javax.wireless.messaging.MessageConnection", ::javax::microedition::io::Connection)
    ~MessageConnection() override = default;

    // The message types, created by MessageConnection_staticInit and released by MessageConnection_staticDestroy.
    static JavaPtr<::java::lang::String, true> BINARY_MESSAGE;
    static JavaPtr<::java::lang::String, true> MULTIPART_MESSAGE;
    static JavaPtr<::java::lang::String, true> TEXT_MESSAGE;
    static void MessageConnection_staticInit();
    static void MessageConnection_staticDestroy();

    // MessageConnectionImpl fills in the address the connection was opened with.
    virtual JavaPtr<Message, true> newMessage(JavaPtr<::java::lang::String, true> type) = 0;
    virtual JavaPtr<Message, true> newMessage(
        JavaPtr<::java::lang::String, true> type, JavaPtr<::java::lang::String, true> address)
        = 0;
    // In MessageConnectionImpl, a null message throws NullPointerException, and a message of an
    // unknown class counts 0 segments.
    virtual int numberOfSegments(JavaPtr<Message, true> message) = 0;
    // MessageConnectionImpl throws IOException for a closed or client connection, and otherwise
    // returns null.
    virtual JavaPtr<Message, true> receive() = 0;
    virtual void send(JavaPtr<Message, true> message) = 0;
    // MessageConnectionImpl refuses closed or client connections with IOException, and otherwise
    // ignores the listener.
    virtual void setMessageListener(JavaPtr<MessageListener, true> listener) = 0;
};

} // namespace javax::wireless::messaging
