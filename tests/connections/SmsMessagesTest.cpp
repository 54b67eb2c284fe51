// Messages, their segment counts and binary addresses, and the message connection's rules short of sending.
#include "ConnectionsTestSupport.h"
#include "java/io/IOException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/wireless/messaging/BinaryMessageImpl.h"
#include "javax/wireless/messaging/MessageConnectionImpl.h"
#include "javax/wireless/messaging/TextMessageImpl.h"
#include <gtest/gtest.h>

using namespace javax::wireless::messaging;
using connectionstest::jtext;
using connectionstest::text;
using java::lang::IllegalArgumentException;
using java::lang::String;

namespace {

// Hands the exact UTF-16 code units and their count to String, so tests can build any unit
// sequence, lone surrogates included.
JavaPtr<String, true> units(const std::u16string& s)
{
    return new String(reinterpret_cast<const unsigned short*>(s.data()), int(s.size()));
}

// length units of 'a', the last ones replaced by the given characters.
JavaPtr<String, true> textOf(int length, const std::u16string& special = u"")
{
    std::u16string s(size_t(length), u'a');
    for (size_t i = 0; i < special.size() && i < s.size(); ++i)
        s[s.size() - 1 - i] = special[i];
    return units(s);
}

class SmsConnection : public ::testing::Test {
protected:
    void SetUp() override { MessageConnection::MessageConnection_staticInit(); }
    void TearDown() override { MessageConnection::MessageConnection_staticDestroy(); }

    static JavaPtr<MessageConnectionImpl, true> open(const std::string& url)
    {
        return java_cast<MessageConnectionImpl>(javax::microedition::io::Connector::open(jtext(url)));
    }
};

} // namespace

TEST(SmsSegments, TextAndBinaryCounts)
{
    struct Case {
        int length;
        std::u16string special;
        int segments;
    };
    // Traced from the rows: plain text fits one segment up to 160 units, text with a unit in
    // 0x80..0xFF up to 140, text with a wider unit up to 70; past that each segment holds 153, 133
    // and 67 units (306/2, 266/2, 134/2).
    const Case cases[] = {
        { 0, u"", 1 },
        { 160, u"", 1 },
        { 161, u"", 2 },
        { 306, u"", 2 },
        { 307, u"", 3 },
        { 140, u"\u00E9", 1 },
        { 141, u"\u00E9", 2 },
        { 266, u"\u00E9", 2 },
        { 267, u"\u00E9", 3 },
        { 70, u"\u0100", 1 },
        { 71, u"\u0100", 2 },
        { 134, u"\u0100", 2 },
        { 135, u"\u0100", 3 },
        // The widest character decides, wherever it stands.
        { 71, u"\u00E9\u4E00", 2 },
        { 71, u"\u4E00\u00E9", 2 },
        { 141, u"\u0080", 2 },
        { 141, u"\u00FF", 2 },
    };
    // Each message gets an address and a payload, so only the payload's length and widest unit
    // vary.
    for (const Case& c : cases) {
        JavaPtr<TextMessageImpl, true> m = jnew<TextMessageImpl>(jtext("sms://1"));
        m->setPayloadText(textOf(c.length, c.special));
        EXPECT_EQ(m->_getNumSegments(), c.segments) << c.length << " units";
    }
    // A message with no payload counts 0 segments, while an empty payload counts 1.
    EXPECT_EQ(jnew<TextMessageImpl>()->_getNumSegments(), 0);
    EXPECT_EQ(jnew<MessageImpl>()->_getNumSegments(), 0);

    // Binary payloads follow the 140 and 133-per-segment limits of the middle text class.
    const std::pair<int, int> binary[] = { { 0, 1 }, { 140, 1 }, { 141, 2 }, { 266, 2 }, { 267, 3 } };
    for (auto [length, segments] : binary) {
        JavaPtr<BinaryMessageImpl, true> m = jnew<BinaryMessageImpl>();
        m->setPayloadData(new JArray<signed char>(length));
        EXPECT_EQ(m->_getNumSegments(), segments) << length << " bytes";
    }
    EXPECT_EQ(jnew<BinaryMessageImpl>()->_getNumSegments(), 0);
}

TEST(SmsAddress, BinaryAddressGivesPortAndDestination)
{
    struct Case {
        const char* address;
        int port;
        const char* url;
    };
    // The port comes from the digits after the number's colon and the Android URL drops ":port";
    // without a number the URL is null even with a port, and non-sms addresses get neither.
    const Case cases[] = {
        { "sms://+4412:5000", 5000, "sms://+4412" }, { "sms://+4412:5000/x", 5000, "sms://+4412/x" },
        { "sms://+4412:ab", -1, "sms://+4412ab" }, { "sms://+4412", -1, "<null>" }, { "sms://:5000", 5000, "<null>" },
        { "sms://:", -1, "<null>" }, { "sms://", -1, "<null>" }, { "tel:+4412:5000", -1, "<null>" },
        { "sms://1:99999999999", -1, "sms://1" }, // too long for an int: reported, port stays -1
    };
    for (const Case& c : cases) {
        JavaPtr<BinaryMessageImpl, true> m = jnew<BinaryMessageImpl>(jtext(c.address));
        EXPECT_EQ(m->_getPortNumber(), c.port) << c.address;
        EXPECT_EQ(text(m->_getAndroidUrl()), c.url) << c.address;
    }
    // Port and destination follow every address change, and wait for one when built without.
    JavaPtr<BinaryMessageImpl, true> m = jnew<BinaryMessageImpl>();
    EXPECT_EQ(m->_getPortNumber(), -1);
    m->setAddress(jtext("sms://7:80"));
    EXPECT_EQ(m->_getPortNumber(), 80);
    EXPECT_EQ(text(m->_getAndroidUrl()), "sms://7");
    // Setting an address without a port clears both, so no stale port or URL survives.
    m->setAddress(jtext("sms://7"));
    EXPECT_EQ(m->_getPortNumber(), -1);
    EXPECT_EQ(m->_getAndroidUrl(), nullptr);
}

TEST(SmsAddress, TimestampIsACopy)
{
    // 1234LL is the time value given to the Date.
    JavaPtr<MessageImpl, true> m = jnew<MessageImpl>(jnew<java::util::Date>(1234LL), jtext("sms://1"));
    JavaPtr<java::util::Date, true> first = m->getTimestamp();
    first->setTime(99);
    EXPECT_EQ(m->getTimestamp()->getTime(), 1234);
    // Each getTimestamp call returns a new Date, so changing one leaves the message's time as it
    // was.
    EXPECT_NE(m->getTimestamp().get(), m->getTimestamp().get());
    // A null date gives a null timestamp rather than a current time.
    EXPECT_EQ(jnew<MessageImpl>(JavaPtr<java::util::Date, true>())->getTimestamp(), nullptr);
}

TEST_F(SmsConnection, OnlySmsClientAddressesOpen)
{
    // openConnection refuses server addresses that have no number, every other scheme, and the
    // scheme spelled in capitals.
    for (const char* url : { "sms://:5000", "sms://:", "http://x/", "sensor:tilt", "SMS://1" })
        EXPECT_EQ(MessageConnectionImpl::openConnection(jtext(url), 3, false), nullptr) << url;
    JavaPtr<MessageConnectionImpl, true> c = open("sms://+4412:5000");
    ASSERT_TRUE(c);
    EXPECT_EQ(text(c->url), "sms://+4412:5000");
    EXPECT_TRUE(c->isClient);
    EXPECT_TRUE(java_instanceof<MessageConnection>(javax::microedition::io::Connector::open(jtext("sms://1"))));
    EXPECT_STREQ(c->getClassTypeName(), "javax.microedition.io.MessageConnectionImpl");
}

TEST_F(SmsConnection, NewMessageByType)
{
    JavaPtr<MessageConnectionImpl, true> c = open("sms://+4412");
    // With only a type, the new message takes the connection's own URL as address and gets a
    // timestamp.
    JavaPtr<TextMessageImpl, true> t = java_cast<TextMessageImpl>(c->newMessage(jtext("text")));
    ASSERT_TRUE(t);
    EXPECT_EQ(text(t->getAddress()), "sms://+4412");
    EXPECT_TRUE(t->getTimestamp());
    EXPECT_TRUE(java_instanceof<BinaryMessageImpl>(c->newMessage(jtext("binary"), jtext("sms://1:2"))));
    // Type names must match exactly; a different case or an empty name is refused like an unknown
    // type.
    for (const char* type : { "multipart", "TEXT", "" })
        EXPECT_THROW(c->newMessage(jtext(type)), IllegalArgumentException) << type;
    EXPECT_THROW(c->newMessage(nullptr), IllegalArgumentException);

    // Closed, it makes typeless messages, which no open connection sends.
    c->close();
    // After close, newMessage still returns a message, but a base one whose type is null, and a
    // fresh open connection refuses to send it.
    JavaPtr<Message, true> plain = c->newMessage(jtext("text"), jtext("sms://5"));
    EXPECT_FALSE(java_instanceof<TextMessageImpl>(plain));
    EXPECT_EQ(java_cast<MessageImpl>(plain)->_messageType(), nullptr);
    EXPECT_THROW(open("sms://5")->send(plain), IllegalArgumentException);
}

TEST_F(SmsConnection, SendChecksInOrder)
{
    // A null address pushes a null String, and a null payload leaves the payload unset.
    auto textTo = [](const char* address, const char* payload) {
        JavaPtr<TextMessageImpl, true> m = jnew<TextMessageImpl>(address ? jtext(address) : nullptr);
        if (payload)
            m->setPayloadText(jtext(payload));
        return JavaPtr<Message, true>(m);
    };
    auto binaryTo = [](const char* address, int length) {
        JavaPtr<BinaryMessageImpl, true> m = jnew<BinaryMessageImpl>(jtext(address));
        if (length >= 0)
            m->setPayloadData(new JArray<signed char>(length));
        return JavaPtr<Message, true>(m);
    };
    JavaPtr<MessageConnectionImpl, true> c = open("sms://1");
    // While open, a null message raises NullPointerException rather than IllegalArgumentException.
    EXPECT_THROW(c->send(nullptr), java::lang::NullPointerException);
    // Each of these reaches the message checks and is refused: a null address, a server address, a
    // non-sms scheme, a missing payload, a port outside 0..65535, a binary message without a port
    // or without a payload, and an untyped message.
    const JavaPtr<Message, true> refused[] = {
        textTo(nullptr, "x"),
        textTo("sms://:5000", "x"),
        textTo("tel:1", "x"),
        textTo("sms://1", nullptr),
        binaryTo("sms://1:65536", 4),
        binaryTo("sms://1:-5", 4),
        binaryTo("sms://1", 4), // no port
        binaryTo("sms://1:80", -1), // no payload
        jnew<MessageImpl>(jtext("sms://1")),
    };
    for (const auto& m : refused)
        EXPECT_THROW(c->send(m), IllegalArgumentException);

    // A closed connection refuses first, before looking at the message.
    c->close();
    // Closed, even a null message gets IOException, so the closed check comes before the null
    // check.
    EXPECT_THROW(c->send(nullptr), java::io::IOException);
    // A second close does not throw.
    c->close();
    EXPECT_THROW(c->receive(), java::io::IOException);
    // receive and setMessageListener throw IOException on a client connection that is still open
    // too.
    EXPECT_THROW(open("sms://1")->receive(), java::io::IOException);
    EXPECT_THROW(open("sms://1")->setMessageListener(nullptr), java::io::IOException);
    // numberOfSegments gives 0 for a text without a payload and 1 for "hi".
    EXPECT_EQ(open("sms://1")->numberOfSegments(textTo("sms://1", nullptr)), 0);
    EXPECT_EQ(open("sms://1")->numberOfSegments(textTo("sms://1", "hi")), 1);
}
