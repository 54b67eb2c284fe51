// Sending: the checks in their fixed order, then the composer hand-off. The composer's inputs and outcome are
// single globals of the shell, so the hand-off is serialised; the outcome arrives through the shell's
// condition variable, and the shell's composer always ends at "sent" (1) or "failed" (2).
#include "PlatformServices.h"
#include "java/io/IOException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/wireless/messaging/BinaryMessageImpl.h"
#include "javax/wireless/messaging/MessageConnectionImpl.h"
#include "javax/wireless/messaging/SmsText.h"
#include "javax/wireless/messaging/TextMessageImpl.h"
#include <mutex>

namespace javax::wireless::messaging {

using ::java::lang::IllegalArgumentException;
using ::java::lang::String;

namespace {

    std::mutex handOffMutex;

    // "sms://" + number [+ ":" + port] gives the number.
    JavaPtr<String, true> destinationOf(const JavaPtr<String, true>& address)
    {
        int colon = address->indexOf(':', 6);
        return colon < 0 ? address->substring(6) : address->substring(6, colon);
    }

} // namespace

void MessageConnectionImpl::send(JavaPtr<Message, true> message)
{
    if (!isOpen.load())
        throw ::java::io::IOException();
    if (!message)
        throw ::java::lang::NullPointerException();
    JavaPtr<MessageImpl, true> known = java_cast<MessageImpl>(message);
    if (!known)
        throw IllegalArgumentException();
    JavaPtr<String, true> type = known->_messageType();
    JavaPtr<String, true> address = known->getAddress();
    if (!address || address->startsWith(jstr("sms://:")) || !address->startsWith(jstr("sms://")))
        throw IllegalArgumentException();
    JavaPtr<String, true> destination = destinationOf(address);

    if (type && type->equals(TEXT_MESSAGE)) {
        JavaPtr<String, true> payload = java_cast<TextMessageImpl>(known)->getPayloadText();
        if (!payload)
            throw IllegalArgumentException();
        if (!sendText(destination, payload))
            throw ::java::io::IOException();
        return;
    }
    if (type && type->equals(BINARY_MESSAGE)) {
        JavaPtr<BinaryMessageImpl, true> binary = java_cast<BinaryMessageImpl>(known);
        int port = binary->_getPortNumber();
        JavaPtr<JArray<signed char>, true> payload = binary->getPayloadData();
        if (port < 0 || port > 65535 || !binary->_getAndroidUrl() || !payload)
            throw IllegalArgumentException();
        // Kept in the outbox like a text, so returning normally means the message was stored.
        std::optional<std::string> to = smsUtf8(destination);
        if (!to || sendBinarySMS(to->c_str(), port, payload->span(), payload->length) != 1)
            throw ::java::io::IOException();
        return;
    }
    throw IllegalArgumentException();
}

bool MessageConnectionImpl::sendText(JavaPtr<String, true> address, JavaPtr<String, true> text)
{
    std::optional<std::string> to = smsUtf8(address);
    std::optional<std::string> body = smsUtf8(text);
    if (!to || !body)
        return false;
    std::lock_guard lock(handOffMutex);
    smsDelegateValue.store(-1);
    smsAddressValue = to->c_str();
    smsMessageValue = body->c_str();
    // The shell's composer runs on the calling thread, so a send from the main thread cannot wait on itself.
    sendSMS();
    int outcome = waitForSMSOutcome();
    smsAddressValue = nullptr;
    smsMessageValue = nullptr;
    return outcome == 1;
}

} // namespace javax::wireless::messaging
