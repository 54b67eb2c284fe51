// Connector's dispatch: the three factories in their order, and what no factory takes.
#include "ConnectionsTestSupport.h"
#include "LoopbackHttpServer.h"
#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/io/ConnectionNotFoundException.h"
#include "javax/microedition/io/HttpConnection.h"
#include "javax/microedition/io/HttpsConnection.h"
#include <gtest/gtest.h>

using namespace javax::microedition::io;
using connectionstest::jtext;
using connectionstest::text;

namespace {

// A stand-in connection for the sensor factory's answer.
class FakeSensorConnection : public java::lang::Object, public virtual Connection {
public:
    TOLV_CLASS(FakeSensorConnection, "connectionstest.FakeSensorConnection", java::lang::Object, Connection)
    void close() override { }
};

// Records the arguments of the factory's most recent call; calls counts every call since the last
// reset.
struct FactoryCall {
    std::string url;
    int mode = -1;
    bool timeouts = false;
    int calls = 0;
};
FactoryCall lastCall;

JavaPtr<Connection, true> fakeSensorFactory(const JavaPtr<java::lang::String, true>& url, int mode, bool timeouts)
{
    // Reading the old count while replacing the record keeps the count rising across calls.
    lastCall = { text(url), mode, timeouts, lastCall.calls + 1 };
    // Returning null declines the address, which leaves Connector to report it as not found;
    // write-only sensor opens are declined this way.
    if (!url->startsWith(jtext("sensor:")) || mode == Connector::WRITE)
        return nullptr;
    return jnew<FakeSensorConnection>();
}

class ConnectorTest : public ::testing::Test {
protected:
    // Resetting here makes each test count only its own factory calls.
    void SetUp() override { lastCall = {}; }
    // The factory is cleared after each test so later tests start without one.
    void TearDown() override { Connector::setSensorFactory(nullptr); }
};

} // namespace

TEST_F(ConnectorTest, AddressesNoFactoryTakesAreNotFound)
{
    Connector::setSensorFactory(&fakeSensorFactory);
    // The upper-case and mixed-case HTTP schemes must not be taken, and sensor:tilt opened
    // write-only reaches the factory but is declined.
    for (const char* url : { "HTTP://x", "Http://x", "", "ftp://x", "sms://:5000", "sensor:tilt" }) {
        int mode = std::string(url) == "sensor:tilt" ? Connector::WRITE : Connector::READ_WRITE;
        try {
            Connector::open(jtext(url), mode);
            ADD_FAILURE() << "opened " << url;
        } catch (ConnectionNotFoundException& e) {
            EXPECT_EQ(e.getMessage(), nullptr) << url;
        }
    }
}

TEST_F(ConnectorTest, SensorFactoryIsAskedLastWithTheCallersArguments)
{
    Connector::setSensorFactory(&fakeSensorFactory);
    JavaPtr<Connection, true> c = Connector::open(jtext("sensor:tilt"), Connector::READ, true);
    EXPECT_TRUE(java_instanceof<FakeSensorConnection>(c));
    EXPECT_EQ(lastCall.calls, 1);
    EXPECT_EQ(lastCall.url, "sensor:tilt");
    EXPECT_EQ(lastCall.mode, Connector::READ);
    EXPECT_TRUE(lastCall.timeouts);
    // Without mode or timeout arguments, the factory sees READ_WRITE and false.
    EXPECT_TRUE(java_instanceof<FakeSensorConnection>(Connector::open(jtext("sensor:tilt"))));
    EXPECT_EQ(lastCall.mode, Connector::READ_WRITE);
    EXPECT_FALSE(lastCall.timeouts);

    Connector::open(jtext("http://127.0.0.1:9/"));
    // The count stays at 2 because the HTTP factory answers first and the sensor factory is never
    // asked.
    EXPECT_EQ(lastCall.calls, 2) << "a later factory was asked after the HTTP factory answered";
}

TEST_F(ConnectorTest, WithoutSensorFactoryTheSensorAddressIsNotFound)
{
    EXPECT_THROW(Connector::open(jtext("sensor:tilt")), ConnectionNotFoundException);
}

TEST_F(ConnectorTest, MissingAddressIsNotFoundAndReachesNoFactory)
{
    Connector::setSensorFactory(&fakeSensorFactory);
    // A null address is refused before any factory is asked.
    EXPECT_THROW(Connector::open(nullptr), ConnectionNotFoundException);
    EXPECT_EQ(lastCall.calls, 0);
}

TEST_F(ConnectorTest, HttpAddressGivesANewConnectionAndSendsNothing)
{
    connectionstest::LoopbackHttpServer server([](const connectionstest::ReceivedRequest&) {
        return connectionstest::Reply::full("HTTP/1.1 200 OK", "", "");
    });
    for (int mode : { Connector::READ, Connector::WRITE, Connector::READ_WRITE }) {
        // Timeouts are asked for only in the READ pass, so all three modes and both timeout
        // settings are covered.
        JavaPtr<Connection, true> c = Connector::open(jtext(server.url("/x")), mode, mode == Connector::READ);
        JavaPtr<HttpConnection, true> http = java_cast<HttpConnection>(c);
        ASSERT_TRUE(http);
        // The same object also answers as an HttpsConnection.
        EXPECT_TRUE(java_instanceof<HttpsConnection>(c));
        EXPECT_EQ(java_cast<HttpConnectionImpl>(c)->m_state, HttpConnectionImpl::STATE_NEW);
        c->close();
    }
    // Opening and closing without any request must leave the server with no accepted connection.
    EXPECT_EQ(server.connectionsAccepted(), 0);
}

TEST_F(ConnectorTest, StreamOpenersGiveTheConnectionsOwnStreams)
{
    connectionstest::LoopbackHttpServer server([](const connectionstest::ReceivedRequest&) {
        return connectionstest::Reply::full("HTTP/1.1 200 OK", "Connection: close\r\n", "body");
    });
    EXPECT_EQ(connectionstest::readAll(Connector::openInputStream(jtext(server.url("/")))), "body");
    JavaPtr<java::io::DataInputStream, true> data = Connector::openDataInputStream(jtext(server.url("/")));
    EXPECT_EQ(data->readUnsignedByte(), 'b');
    EXPECT_TRUE(Connector::openOutputStream(jtext(server.url("/"))));
    Connector::setSensorFactory(&fakeSensorFactory);
    // The sensor connection has no streams, so the stream opener throws IllegalArgumentException
    // rather than ConnectionNotFoundException.
    EXPECT_THROW(Connector::openInputStream(jtext("sensor:tilt")), java::lang::IllegalArgumentException);
}
