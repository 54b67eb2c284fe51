/*
 * Opens the tilt sensor through Connector with the URL that SensorManager reports, and checks
 * which modes and addresses are accepted. The second test follows an application's start-up: find
 * the sensor, open it, register a data listener, then drive the shell's device hooks and a fake
 * clock until the listener gets pitch and roll.
 */
#include "DevicesTestSupport.h"
#include "javax/microedition/io/ConnectionNotFoundException.h"
#include "javax/microedition/io/Connector.h"

using namespace devicestest;
using javax::microedition::io::ConnectionNotFoundException;
using javax::microedition::io::Connector;

namespace {

class ConnectorSensor : public DevicesFixture { };

} // namespace

TEST_F(ConnectorSensor, TiltAddressOpensASensorConnectionForReading)
{
    // The URL comes from the first sensor findSensors reports for plane_angle, not from a
    // hand-written address.
    JavaPtr<String> url
        = SensorManager::findSensors(jstr("plane_angle"), SensorInfo::CONTEXT_TYPE_DEVICE)->span()[0]->getUrl();
    JavaPtr<SensorConnection> c = java_cast<SensorConnection>(Connector::open(url));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getState(), SensorConnection::STATE_OPENED);
    EXPECT_TRUE(java_cast<SensorConnection>(Connector::open(url, Connector::READ)));
    try {
        // Write mode is refused with a ConnectionNotFoundException whose message is null.
        Connector::open(url, Connector::WRITE);
        FAIL() << "a sensor is not written to";
    } catch (ConnectionNotFoundException& e) {
        EXPECT_FALSE(e.getMessage());
    }
    // The bare "sensor:plane_angle" is refused; only the full URL that getUrl gives opens.
    EXPECT_THROW(Connector::open(jstr("sensor:plane_angle")), ConnectionNotFoundException);
}

TEST_F(ConnectorSensor, AppStartUpRoadDeliversTilt)
{
    // What the application does at start-up: find the sensor, open it through Connector, listen every 50 ms.
    auto infos = SensorManager::findSensors(jstr("plane_angle"), SensorInfo::CONTEXT_TYPE_DEVICE);
    ASSERT_EQ(infos->length, 1);
    JavaPtr<SensorConnection> c = java_cast<SensorConnection>(Connector::open(infos->span()[0]->getUrl()));
    JavaPtr<TiltFieldsListener> canvas = new TiltFieldsListener();
    c->setDataListener(canvas, 0, 50, false, false, false);
    // The shell's hooks, as the platform calls them.
    platform::callHook(platform::shellHooks().devices.setTilt, 0.0f, 0.5f, -1.0f);
    // The fake clock moves by the listener's 50 ms between the two checks so that the second check
    // falls due.
    platform::callHook(platform::shellHooks().devices.sensorCheckListeners);
    FakeClock::advance(50);
    platform::callHook(platform::shellHooks().devices.sensorCheckListeners);
    // Pitch is asin of the y value scaled by 1024 and truncated: asin(0.5) ≈ 0.5236, times 1024 ≈
    // 536.2, giving 536; x of 0 gives roll 0.
    EXPECT_EQ(canvas->tiltPitch.load(), static_cast<int>(std::asin(0.5) * 1024.0));
    EXPECT_EQ(canvas->tiltRoll.load(), 0);
}
