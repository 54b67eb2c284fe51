/*
 * Builds binary messages on MessageImpl and keeps the port and the port-less address in step with
 * the address. Each constructor first runs the matching MessageImpl constructor and then resets
 * its own fields. When it is given an address, it then parses that address. setAddress parses
 * again after storing the new address. MessageConnectionImpl::send reads the type, port, stripped
 * address and payload to decide whether a message can go out.
 */
#include "javax/wireless/messaging/BinaryMessageImpl.h"

#include "java/lang/Integer.h"
#include "java/lang/NumberFormatException.h"
#include "javax/wireless/messaging/MessageConnection.h"

namespace javax::wireless::messaging {

using ::java::lang::String;

BinaryMessageImpl::~BinaryMessageImpl() = default;

void BinaryMessageImpl::TOLVinitconstructor()
{
    payloadData = nullptr;
    port = -1;
    androidUrl = nullptr;
}

BinaryMessageImpl* BinaryMessageImpl::TOLVinvokeconstructor(
    JavaPtr<String, true> newAddress, JavaPtr<Date, true> timestamp)
{
    MessageImpl::TOLVinvokeconstructor(timestamp, newAddress);
    // Must run before the parse: it resets port and androidUrl, which would otherwise wipe the
    // parsed values.
    TOLVinitconstructor();
    parseAddrForPortAndUrl(newAddress);
    return this;
}

BinaryMessageImpl* BinaryMessageImpl::TOLVinvokeconstructor(JavaPtr<Date, true> timestamp)
{
    MessageImpl::TOLVinvokeconstructor(timestamp);
    TOLVinitconstructor();
    return this;
}

BinaryMessageImpl* BinaryMessageImpl::TOLVinvokeconstructor(JavaPtr<String, true> newAddress)
{
    MessageImpl::TOLVinvokeconstructor(newAddress);
    TOLVinitconstructor();
    parseAddrForPortAndUrl(newAddress);
    return this;
}

BinaryMessageImpl* BinaryMessageImpl::TOLVinvokeconstructor()
{
    MessageImpl::TOLVinvokeconstructor();
    TOLVinitconstructor();
    return this;
}

JavaPtr<String, true> BinaryMessageImpl::_messageType() { return MessageConnection::BINARY_MESSAGE; }

int BinaryMessageImpl::_getNumSegments()
{
    if (!payloadData)
        return 0;
    int length = payloadData->length;
    if (length <= 140)
        return 1;
    // Ceiling of length / 133: 141 bytes give (141 + 132) / 133 = 2, 266 give 2, and 267 give 3.
    return (length + 132) / 133;
}

void BinaryMessageImpl::setAddress(JavaPtr<String, true> newAddress)
{
    MessageImpl::setAddress(newAddress);
    parseAddrForPortAndUrl(newAddress);
}

int BinaryMessageImpl::_getPortNumber() { return port; }

JavaPtr<String, true> BinaryMessageImpl::_getAndroidUrl() { return androidUrl; }

JavaPtr<JArray<signed char>, true> BinaryMessageImpl::getPayloadData() { return payloadData; }

void BinaryMessageImpl::setPayloadData(JavaPtr<JArray<signed char>, true> data) { payloadData = data; }

void BinaryMessageImpl::parseAddrForPortAndUrl(JavaPtr<String, true> newAddress)
{
    int parsedPort = -1;
    JavaPtr<String, true> parsed;
    if (newAddress && newAddress->startsWith(jstr("sms://"))) {
        parsed = jstr("sms://");
        JavaPtr<String, true> rest = newAddress->substring(6);
        int colon = rest->indexOf(':');
        if (colon >= 0 && rest->length() > 1) {
            parsed = parsed->concat(rest->substring(0, colon));
            rest = rest->substring(colon + 1);
            int digits = 0;
            while (digits < rest->length() && rest->charAt(digits) >= '0' && rest->charAt(digits) <= '9')
                ++digits;
            if (digits > 0) {
                try {
                    // Digits that overflow an int, such as "99999999999", still throw here. The
                    // trace is printed and port stays -1.
                    parsedPort = ::java::lang::Integer::parseInt(rest->substring(0, digits));
                } catch (::java::lang::NumberFormatException& e) {
                    e.printStackTrace();
                }
            }
            if (digits < rest->length())
                parsed = parsed->concat(rest->substring(digits));
        }
        if (parsed->length() == 6)
            parsed = nullptr;
    }
    // Both fields are overwritten on every call, so an address change never keeps an older port.
    port = parsedPort;
    androidUrl = parsed;
}

} // namespace javax::wireless::messaging
