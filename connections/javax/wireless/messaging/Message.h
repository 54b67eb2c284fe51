/*
 * The base message interface: an address to read and set, and a timestamp to read. BinaryMessage
 * and TextMessage add their payloads through virtual inheritance.
 */
#pragma once
#include "java/lang/String.h"
#include "java/util/Date.h"

namespace javax::wireless::messaging {

class Message : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Message, "javax.wireless.messaging.Message", ::java::lang::Smart)
    ~Message() override = default;

    virtual JavaPtr<::java::lang::String, true> getAddress() = 0;
    virtual JavaPtr<::java::util::Date, true> getTimestamp() = 0;
    virtual void setAddress(JavaPtr<::java::lang::String, true> address) = 0;
};

} // namespace javax::wireless::messaging
