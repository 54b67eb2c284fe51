/*
 * Implements the client connection. The factory hands out connections with isClient true, and
 * newMessage builds the subclass matching the type. numberOfSegments asks the message itself,
 * while receive and setMessageListener refuse closed or client connections. close only clears
 * isOpen, which newMessage, receive, setMessageListener and send check; nothing sets it back.
 */
#include "javax/wireless/messaging/MessageConnectionImpl.h"

#include "java/io/IOException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/wireless/messaging/BinaryMessageImpl.h"
#include "javax/wireless/messaging/TextMessageImpl.h"

namespace javax::wireless::messaging {

using ::java::lang::String;

MessageConnectionImpl::~MessageConnectionImpl() = default;

// Leaves url null, so the one-argument newMessage gives messages with no address.
MessageConnectionImpl* MessageConnectionImpl::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

MessageConnectionImpl* MessageConnectionImpl::TOLVinvokeconstructor(JavaPtr<String, true> address, bool client)
{
    Object::TOLVinvokeconstructor();
    isClient = client;
    url = address;
    return this;
}

JavaPtr<::javax::microedition::io::Connection, true> MessageConnectionImpl::openConnection(
    JavaPtr<String, true> address, int, bool)
{
    // Server addresses ("sms://:" and a port) would receive, which is not offered.
    if (!address || address->startsWith(jstr("sms://:")) || !address->startsWith(jstr("sms://")))
        return nullptr;
    // The mode and timeout arguments are ignored.
    return JavaPtr<::javax::microedition::io::Connection, true>(jnew<MessageConnectionImpl>(address, true));
}

void MessageConnectionImpl::close() { isOpen.store(false); }

JavaPtr<Message, true> MessageConnectionImpl::newMessage(JavaPtr<String, true> type) { return newMessage(type, url); }

JavaPtr<Message, true> MessageConnectionImpl::newMessage(JavaPtr<String, true> type, JavaPtr<String, true> address)
{
    // Once closed, a plain MessageImpl comes back whatever the type is asked for. It carries no
    // type or payload, and numberOfSegments counts it as 0.
    if (!isOpen.load())
        return JavaPtr<Message, true>(jnew<MessageImpl>(address));
    if (type && type->equals(TEXT_MESSAGE))
        return JavaPtr<Message, true>(jnew<TextMessageImpl>(address));
    if (type && type->equals(BINARY_MESSAGE))
        return JavaPtr<Message, true>(jnew<BinaryMessageImpl>(address));
    // A null or unknown type, including MULTIPART_MESSAGE, lands here.
    throw ::java::lang::IllegalArgumentException();
}

int MessageConnectionImpl::numberOfSegments(JavaPtr<Message, true> message)
{
    if (!message)
        throw ::java::lang::NullPointerException();
    // java_cast gives null for a message of another class.
    JavaPtr<MessageImpl, true> known = java_cast<MessageImpl>(message);
    return known ? known->_getNumSegments() : 0;
}

JavaPtr<Message, true> MessageConnectionImpl::receive()
{
    if (!isOpen.load() || isClient)
        throw ::java::io::IOException();
    // Reached only by an open connection that is not a client, and no message is returned.
    return nullptr;
}

void MessageConnectionImpl::setMessageListener(JavaPtr<MessageListener, true>)
{
    if (!isOpen.load() || isClient)
        throw ::java::io::IOException();
}

} // namespace javax::wireless::messaging
