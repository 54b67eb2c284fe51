/*
 * Checks the tilt sensor as the registry's first entry describes it: its fixed URL, description,
 * buffer limit and lack of push support. It also covers its two channel descriptions, pitch and
 * roll, each with one range in radians. Further tests open a tilt connection and check that it
 * keeps one channel per description of its own, reports no errors, and leaves
 * `SensorManager::allConnections` when closed.
 */
#include "DevicesTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/Math.h"
#include "javax/microedition/sensor/MeasurementRange.h"
#include "javax/microedition/sensor/Unit.h"
#include "javax/microedition/sensor/channelinfo_internal.h"
#include "javax/microedition/sensor/sensorconnection_internal.h"

using namespace devicestest;
using java::lang::Math;

namespace {

class TiltSensor : public DevicesFixture {
protected:
    // The registry's first entry, taken fresh for each test.
    JavaPtr<SensorInfo> tilt = SensorManager::findAllSensors()->span()[0];
};

} // namespace

TEST_F(TiltSensor, DescribesItself)
{
    EXPECT_STREQ(tilt->getUrl()->val(), "sensor:plane_angle;context_type=device;model=iPhone");
    EXPECT_STREQ(tilt->getDescription()->val(), "Tilt info returned from the iPhone accelerometer");
    EXPECT_EQ(tilt->getConnectionType(), SensorInfo::CONN_EMBEDDED);
    EXPECT_EQ(tilt->getMaxBufferSize(), 256);
    EXPECT_TRUE(tilt->isAvailable());
    EXPECT_FALSE(tilt->isAvailabilityPushSupported());
    EXPECT_FALSE(tilt->isConditionPushSupported());
    EXPECT_FALSE(tilt->getProperty(jstr("vendor")));
    EXPECT_FALSE(tilt->getPropertyNames());
    // Made from literals on every call, so the platform's reference comparison holds between two of them.
    EXPECT_TRUE(*tilt->getQuantity() == tilt->getQuantity());
    EXPECT_STREQ(tilt->getClassTypeName(), "sensorinfo_plane_tilt_internal");
}

TEST_F(TiltSensor, ChannelInfosAreMadeOnceAndDescribePitchAndRoll)
{
    auto infos = tilt->getChannelInfos();
    // The channel info array is built once and returned on every later call.
    EXPECT_EQ(infos.get(), tilt->getChannelInfos().get());
    ASSERT_EQ(infos->length, 2);
    EXPECT_STREQ(infos->span()[0]->getName()->val(), "pitch");
    EXPECT_STREQ(infos->span()[1]->getName()->val(), "roll");

    struct Case {
        int id;
        const char* name;
        double smallest;
        double largest;
    };
    // Ids 0 and 5 are both described as pitch (±π/2) and id 1 as roll (±π).
    for (const Case& c : { Case { 0, "pitch", -Math::PI / 2, Math::PI / 2 }, Case { 1, "roll", -Math::PI, Math::PI },
             Case { 5, "pitch", -Math::PI / 2, Math::PI / 2 } }) {
        SCOPED_TRACE(c.id);
        JavaPtr<channelinfo_internal> info = jnew<channelinfo_internal>(c.id);
        EXPECT_STREQ(info->getName()->val(), c.name);
        auto ranges = info->getMeasurementRanges();
        ASSERT_EQ(ranges->length, 1);
        EXPECT_EQ(ranges->span()[0]->getSmallestValue(), c.smallest);
        EXPECT_EQ(ranges->span()[0]->getLargestValue(), c.largest);
        EXPECT_EQ(ranges->span()[0]->getResolution(), 0.004999999888241291);
        // Each call builds a new ranges array.
        EXPECT_NE(ranges.get(), info->getMeasurementRanges().get());
        EXPECT_EQ(info->getAccuracy(), -1.0f);
        EXPECT_EQ(info->getScale(), 0);
        EXPECT_EQ(info->getDataType(), ChannelInfo::TYPE_DOUBLE);
        EXPECT_STREQ(info->getUnit()->toString()->val(), "rad");
    }
}

TEST_F(TiltSensor, ConnectionKeepsOneChannelPerChannelInfo)
{
    JavaPtr<SensorConnection> c = openTilt();
    ASSERT_TRUE(c);
    auto infos = tilt->getChannelInfos();
    JavaPtr<Channel> pitch = c->getChannel(infos->span()[0]);
    // The same channel info always yields the same channel object, and a different info yields a
    // different channel.
    EXPECT_EQ(pitch.get(), c->getChannel(infos->span()[0]).get());
    EXPECT_NE(pitch.get(), c->getChannel(infos->span()[1]).get());
    EXPECT_EQ(pitch->getChannelInfo().get(), infos->span()[0].get());
    EXPECT_STREQ(pitch->getChannelUrl()->val(), "channel=pitch");
    // Another sensor's description of a channel is not one of this connection's.
    EXPECT_THROW(
        c->getChannel(JavaPtr<ChannelInfo>(jnew<channelinfo_internal>(0))), java::lang::IllegalArgumentException);
    EXPECT_EQ(c->getSensorInfo().get(), tilt.get());
}

TEST_F(TiltSensor, ReportsNoErrors)
{
    JavaPtr<SensorConnection> c = openTilt();
    // No error codes, so any code passed to `getErrorText`, 0 included, is refused.
    EXPECT_EQ(c->getErrorCodes()->length, 0);
    EXPECT_THROW(c->getErrorText(0), java::lang::IllegalArgumentException);
}

TEST_F(TiltSensor, CloseEndsTheConnectionAndLeavesTheList)
{
    JavaPtr<SensorConnection> c = openTilt();
    ASSERT_EQ(SensorManager::allConnections->length, 1);
    // Closing sets the state to closed and removes the connection from `allConnections`. A second
    // close keeps it closed without failing.
    c->close();
    EXPECT_EQ(c->getState(), SensorConnection::STATE_CLOSED);
    EXPECT_EQ(SensorManager::allConnections->length, 0);
    c->close();
    EXPECT_EQ(c->getState(), SensorConnection::STATE_CLOSED);
}
