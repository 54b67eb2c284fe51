#pragma once
#include "javax/wireless/messaging/MessageImpl.h"
#include "javax/wireless/messaging/TextMessage.h"

namespace javax::wireless::messaging {

class TextMessageImpl : public MessageImpl, public virtual TextMessage {
public:
    JavaPtr<String, true> payloadText;

    ~TextMessageImpl() override;
    TOLV_CLASS(TextMessageImpl, "javax.wireless.messaging.TextMessageImpl", MessageImpl, TextMessage)

    TextMessageImpl* TOLVinvokeconstructor(JavaPtr<String, true> address, JavaPtr<Date, true> timestamp);
    TextMessageImpl* TOLVinvokeconstructor(JavaPtr<Date, true> timestamp);
    TextMessageImpl* TOLVinvokeconstructor(JavaPtr<String, true> address);
    TextMessageImpl* TOLVinvokeconstructor();
    void TOLVinitconstructor();

    JavaPtr<String, true> _messageType() override;
    // Segments of the text in UTF-16 units: 160 per message (153 per part) for 7-bit text, 140 (133) once a
    // character from 0x80 to 0xFF appears, 70 (67) once one above 0xFF does; 0 without a text.
    int _getNumSegments() override;
    JavaPtr<String, true> getPayloadText() override;
    void setPayloadText(JavaPtr<String, true> text) override;
};

} // namespace javax::wireless::messaging
