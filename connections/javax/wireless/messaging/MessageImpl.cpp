/*
 * Stores a message's address and send time. Each constructor runs Object's constructor, then the
 * private pseudo-constructor, which clears both fields and then sets them. Forms without a
 * timestamp take a fresh Date. The subclasses run one of these first and reset their own fields
 * afterwards.
 */
#include "javax/wireless/messaging/MessageImpl.h"

namespace javax::wireless::messaging {

MessageImpl::~MessageImpl() = default;

void MessageImpl::TOLVinitconstructor()
{
    address = nullptr;
    sentDate = nullptr;
}

void MessageImpl::TOLVpseudoconstructor(JavaPtr<Date, true> timestamp, JavaPtr<String, true> newAddress)
{
    TOLVinitconstructor();
    sentDate = timestamp;
    address = newAddress;
}

MessageImpl* MessageImpl::TOLVinvokeconstructor(JavaPtr<Date, true> timestamp, JavaPtr<String, true> newAddress)
{
    Object::TOLVinvokeconstructor();
    TOLVpseudoconstructor(timestamp, newAddress);
    return this;
}

MessageImpl* MessageImpl::TOLVinvokeconstructor(JavaPtr<Date, true> timestamp)
{
    Object::TOLVinvokeconstructor();
    TOLVpseudoconstructor(timestamp, nullptr);
    return this;
}

MessageImpl* MessageImpl::TOLVinvokeconstructor(JavaPtr<String, true> newAddress)
{
    Object::TOLVinvokeconstructor();
    TOLVpseudoconstructor(jnew<Date>(), newAddress);
    return this;
}

MessageImpl* MessageImpl::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    TOLVpseudoconstructor(jnew<Date>(), nullptr);
    return this;
}

// No type: an open connection's send rejects such a message with IllegalArgumentException.
JavaPtr<::java::lang::String, true> MessageImpl::_messageType() { return nullptr; }

// Zero for the bare class; TextMessageImpl and BinaryMessageImpl count from their payloads.
int MessageImpl::_getNumSegments() { return 0; }

JavaPtr<::java::lang::String, true> MessageImpl::getAddress() { return address; }

JavaPtr<::java::util::Date, true> MessageImpl::getTimestamp()
{
    // A message built with a null timestamp reports null rather than a time.
    if (!sentDate)
        return nullptr;
    return jnew<Date>(sentDate->getTime());
}

// A plain store; BinaryMessageImpl overrides this to parse the port again.
void MessageImpl::setAddress(JavaPtr<String, true> newAddress) { address = newAddress; }

} // namespace javax::wireless::messaging
