#pragma once
#include "java/lang/Object.h"
#include "javax/wireless/messaging/Message.h"

namespace javax::wireless::messaging {

// The common message class: an address and a time, no type and no payload. Its subclasses add the payload
// and answer their type and segment count, which MessageConnectionImpl relies on.
class MessageImpl : public ::java::lang::Object, public virtual Message {
public:
    using String = ::java::lang::String;
    using Date = ::java::util::Date;

    JavaPtr<String, true> address;
    JavaPtr<Date, true> sentDate;

    ~MessageImpl() override;
    TOLV_CLASS(MessageImpl, "javax.wireless.messaging.MessageImpl", ::java::lang::Object, Message)

    MessageImpl* TOLVinvokeconstructor(JavaPtr<Date, true> timestamp, JavaPtr<String, true> address);
    MessageImpl* TOLVinvokeconstructor(JavaPtr<Date, true> timestamp);
    MessageImpl* TOLVinvokeconstructor(JavaPtr<String, true> address);
    MessageImpl* TOLVinvokeconstructor();
    void TOLVinitconstructor();

    // "text", "binary", or null for a message of this class.
    virtual JavaPtr<String, true> _messageType();
    virtual int _getNumSegments();
    JavaPtr<String, true> getAddress() override;
    // A copy: the stored time is never handed out.
    JavaPtr<Date, true> getTimestamp() override;
    void setAddress(JavaPtr<String, true> address) override;

private:
    void TOLVpseudoconstructor(JavaPtr<Date, true> timestamp, JavaPtr<String, true> address);
};

} // namespace javax::wireless::messaging
