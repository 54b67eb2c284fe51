/*
 * A message whose payload is a Java byte array, read and replaced whole. BinaryMessageImpl stores
 * the array it is given and counts segments from its length.
 */
#pragma once
#include "JArray.h"
#include "javax/wireless/messaging/Message.h"

namespace javax::wireless::messaging {

class BinaryMessage : public virtual Message {
public:
    TOLV_INTERFACE(BinaryMessage, "javax.wireless.messaging.BinaryMessage", Message)
    ~BinaryMessage() override = default;

    virtual JavaPtr<JArray<signed char>, true> getPayloadData() = 0;
    virtual void setPayloadData(JavaPtr<JArray<signed char>, true> data) = 0;
};

} // namespace javax::wireless::messaging
