#pragma once
// The client side of "sms://" addresses. A text message is handed to the shell's composer (the outbox) and
// send returns once it is stored; a binary message is stored in the outbox as well, so a send that returns
// normally has always kept the message. One hand-off runs at a time: the composer's inputs are single globals.
#include "java/lang/Object.h"
#include "javax/wireless/messaging/MessageConnection.h"
#include <atomic>

namespace javax::wireless::messaging {

class MessageConnectionImpl : public ::java::lang::Object, public virtual MessageConnection {
public:
    using String = ::java::lang::String;

    std::atomic<bool> isOpen { true };
    bool isClient = true;
    JavaPtr<String, true> url;

    ~MessageConnectionImpl() override;
    TOLV_CLASS(
        MessageConnectionImpl, "javax.microedition.io.MessageConnectionImpl", ::java::lang::Object, MessageConnection)

    MessageConnectionImpl* TOLVinvokeconstructor();
    MessageConnectionImpl* TOLVinvokeconstructor(JavaPtr<String, true> address, bool client);

    // Connector's message factory: a connection for "sms://" client addresses, null for every other address.
    static JavaPtr<::javax::microedition::io::Connection, true> openConnection(
        JavaPtr<String, true> address, int mode, bool timeouts);

    void close() override;
    JavaPtr<Message, true> newMessage(JavaPtr<String, true> type) override;
    JavaPtr<Message, true> newMessage(JavaPtr<String, true> type, JavaPtr<String, true> address) override;
    int numberOfSegments(JavaPtr<Message, true> message) override;
    JavaPtr<Message, true> receive() override;
    void send(JavaPtr<Message, true> message) override;
    void setMessageListener(JavaPtr<MessageListener, true> listener) override;

    // The composer hand-off of one text; true when the composer reports it sent.
    bool sendText(JavaPtr<String, true> address, JavaPtr<String, true> text);
};

} // namespace javax::wireless::messaging
