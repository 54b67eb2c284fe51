/*
 * Text messages on MessageImpl: each constructor runs the base constructor and then clears the
 * payload, and the type is TEXT_MESSAGE. The segment count depends on the widest character in the
 * payload, and send hands the payload to the composer.
 */
#include "javax/wireless/messaging/TextMessageImpl.h"

#include "javax/wireless/messaging/MessageConnection.h"

namespace javax::wireless::messaging {

TextMessageImpl::~TextMessageImpl() = default;

void TextMessageImpl::TOLVinitconstructor() { payloadText = nullptr; }

TextMessageImpl* TextMessageImpl::TOLVinvokeconstructor(JavaPtr<String, true> newAddress, JavaPtr<Date, true> timestamp)
{
    MessageImpl::TOLVinvokeconstructor(timestamp, newAddress);
    TOLVinitconstructor();
    return this;
}

TextMessageImpl* TextMessageImpl::TOLVinvokeconstructor(JavaPtr<Date, true> timestamp)
{
    MessageImpl::TOLVinvokeconstructor(timestamp);
    TOLVinitconstructor();
    return this;
}

TextMessageImpl* TextMessageImpl::TOLVinvokeconstructor(JavaPtr<String, true> newAddress)
{
    MessageImpl::TOLVinvokeconstructor(newAddress);
    TOLVinitconstructor();
    return this;
}

TextMessageImpl* TextMessageImpl::TOLVinvokeconstructor()
{
    MessageImpl::TOLVinvokeconstructor();
    TOLVinitconstructor();
    return this;
}

JavaPtr<::java::lang::String, true> TextMessageImpl::_messageType() { return MessageConnection::TEXT_MESSAGE; }

int TextMessageImpl::_getNumSegments()
{
    if (!payloadText)
        return 0;
    // Limits for characters up to 0x7F: 160 in one segment, 153 per segment once split.
    int single = 160;
    int perPart = 153;
    // Counts UTF-16 units, so a surrogate pair counts as two characters.
    int length = payloadText->length();
    for (int i = 0; i < length; ++i) {
        unsigned short c = payloadText->charAt(i);
        // A unit above 0xFF picks 70 and 67 and ends the scan, since nothing can narrow the limits
        // again.
        if (c > 0xFF) {
            single = 70;
            perPart = 67;
            break;
        }
        // Units from 0x80 to 0xFF pick 140 and 133, unless a wider unit follows.
        if (c >= 0x80) {
            single = 140;
            perPart = 133;
        }
    }
    if (length <= single)
        return 1;
    // Ceiling division: 161 plain characters give (161 + 152) / 153 = 2, and 71 with one above
    // 0xFF give (71 + 66) / 67 = 2.
    return (length + perPart - 1) / perPart;
}

JavaPtr<::java::lang::String, true> TextMessageImpl::getPayloadText() { return payloadText; }

void TextMessageImpl::setPayloadText(JavaPtr<String, true> text) { payloadText = text; }

} // namespace javax::wireless::messaging
