#pragma once
#include "javax/wireless/messaging/BinaryMessage.h"
#include "javax/wireless/messaging/MessageImpl.h"

namespace javax::wireless::messaging {

// A byte payload for a destination port. The port and the address without it ("sms://" + number) follow
// every change of the address.
class BinaryMessageImpl : public MessageImpl, public virtual BinaryMessage {
public:
    JavaPtr<JArray<signed char>, true> payloadData;
    int32_t port = -1;
    JavaPtr<String, true> androidUrl;

    ~BinaryMessageImpl() override;
    TOLV_CLASS(BinaryMessageImpl, "javax.wireless.messaging.BinaryMessageImpl", MessageImpl, BinaryMessage)

    BinaryMessageImpl* TOLVinvokeconstructor(JavaPtr<String, true> address, JavaPtr<Date, true> timestamp);
    BinaryMessageImpl* TOLVinvokeconstructor(JavaPtr<Date, true> timestamp);
    BinaryMessageImpl* TOLVinvokeconstructor(JavaPtr<String, true> address);
    BinaryMessageImpl* TOLVinvokeconstructor();
    void TOLVinitconstructor();

    JavaPtr<String, true> _messageType() override;
    // 1 up to 140 bytes, else 133 bytes per segment; 0 without a payload.
    int _getNumSegments() override;
    void setAddress(JavaPtr<String, true> address) override;
    virtual int _getPortNumber();
    virtual JavaPtr<String, true> _getAndroidUrl();
    JavaPtr<JArray<signed char>, true> getPayloadData() override;
    void setPayloadData(JavaPtr<JArray<signed char>, true> data) override;
    virtual void parseAddrForPortAndUrl(JavaPtr<String, true> address);
};

} // namespace javax::wireless::messaging
