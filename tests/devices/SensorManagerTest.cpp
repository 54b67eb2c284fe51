/*
 * Tests the polling path that turns accelerometer tilt into sensor data. `sample` sets a tilt
 * through `setTilt` and then runs one `SensorManager::checkListeners` poll. The poll delivers
 * pitch and roll blocks to the data listener of the first open tilt connection, checks channel
 * conditions and tells registered sensor listeners about the registry's sensors.
 * `FakeClock::advance` moves time forward so that a buffering period can elapse between polls.
 * Connections, listeners and conditions are registered before polling, and each case checks what
 * the recording listeners collected.
 */
#include "DevicesTestSupport.h"
#include "java/lang/Math.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/sensor/ChannelImpl.h"
#include "javax/microedition/sensor/SensorListener.h"

#include <cmath>

using namespace devicestest;
using java::lang::Math;

namespace {

class SensorPoll : public DevicesFixture { };

// Keeps the raw pointer of each info passed to `sensorAppeared`, so that later checks can compare
// by identity against the registry's entries, and ignores removals.
class RecordingSensorListener : public Object, public virtual SensorListener {
public:
    TOLV_CLASS(RecordingSensorListener, "devicestest.RecordingSensorListener", Object, SensorListener)
    std::vector<SensorInfo*> appeared;
    void sensorAppeared(JavaPtr<SensorInfo> info) override { appeared.push_back(info.get()); }
    void sensorRemoved(JavaPtr<SensorInfo>) override { }
};

// Gives a connection a fresh recording data listener with the given buffer size and period. With
// the default period of 0, a delivery comes only when the buffer fills, so a buffer of 1 yields
// one delivery per sample.
JavaPtr<RecordingDataListener> listenTo(const JavaPtr<SensorConnection>& c, int bufferSize, long long period = 0)
{
    JavaPtr<RecordingDataListener> listener = new RecordingDataListener();
    c->setDataListener(listener, bufferSize, period, false, false, false);
    return listener;
}

// setTilt widens the float to double before taking the arcsine.
double asinOf(float v) { return std::asin(static_cast<double>(v)); }

// One call stands for exactly one sample: the tilt is stored and a single poll hands it to
// connections, conditions and sensor listeners.
void sample(float x, float y, float z)
{
    setTilt(x, y, z);
    SensorManager::checkListeners();
}

} // namespace

TEST_F(SensorPoll, TiltBecomesPitchAndRollOverAFullTurn)
{
    struct Case {
        float x, y, z;
        double pitch, roll;
    };
    // Each row is x, y, z, then the expected pitch and roll. For example, y = 0.5 gives pitch
    // asin(0.5) = π/6, while y = -3 lies beyond the arcsine's domain and still gives -π/2. The x
    // and z pairs step the roll round the circle, from 0 at (0, 0, -1) to π at (0, 0, 1).
    const Case cases[] = {
        { 0, 0, -1, 0, 0 },
        { 0, 0, 1, 0, Math::PI },
        { 0.5f, 0, 0.5f, 0, 5 * Math::PI / 6 },
        { -0.5f, 0, 0.5f, 0, -5 * Math::PI / 6 },
        { 1.7f, 0, -0.2f, 0, Math::PI / 2 },
        { 0, -3, 0, -Math::PI / 2, 0 },
        { 0, 0.5f, 0, Math::PI / 6, 0 },
    };
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> listener = listenTo(c, 1);
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.x << " " << t.y << " " << t.z);
        sample(t.x, t.y, t.z);
        // Guards `back()` on an empty list, so a sample that produced no delivery fails this row
        // rather than reading past the end.
        ASSERT_FALSE(listener->deliveries.empty());
        const Delivery& d = listener->deliveries.back();
        ASSERT_EQ(d.names, (std::vector<std::string> { "pitch", "roll" }));
        ASSERT_EQ(d.values[0].size(), 1u);
        EXPECT_NEAR(d.values[0][0], t.pitch, 1e-12);
        EXPECT_NEAR(d.values[1][0], t.roll, 1e-12);
    }
    // With a buffer of 1, each of the seven samples must give exactly one delivery, never more.
    EXPECT_EQ(listener->deliveries.size(), std::size(cases));
}

TEST_F(SensorPoll, BufferingPeriodDeliversWhatArrivedSinceTheLastDelivery)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> listener = listenTo(c, 0, 50);
    sample(0.5f, 0, 0.5f);
    // Buffer size 0 stands for the sensor's maximum once the first sample arrives.
    EXPECT_EQ(c->bufferSize, 256);
    EXPECT_EQ(c->bufferedBlocks->span()[0]->getDoubleValues()->length, 256);
    // The first sample arrived at time 0, so 20 ms later the 50 ms period has not ended and the
    // second sample is only buffered.
    FakeClock::advance(20);
    sample(0, 0.5f, -1);
    EXPECT_EQ(listener->count(), 0u);
    // 20 + 30 = 50 ms, the full period, so this poll hands over both buffered samples without
    // taking a new one.
    FakeClock::advance(30);
    SensorManager::checkListeners();
    ASSERT_EQ(listener->count(), 1u);
    const Delivery& d = listener->deliveries[0];
    EXPECT_FALSE(d.lost);
    ASSERT_EQ(d.values[1].size(), 2u);
    // Values are indexed by channel, then by sample: `[1][0]` is the first sample's roll (5π/6)
    // and `[0][1]` is the second sample's pitch (asin 0.5 = π/6).
    EXPECT_NEAR(d.values[1][0], 5 * Math::PI / 6, 1e-12);
    EXPECT_NEAR(d.values[0][1], Math::PI / 6, 1e-12);
    EXPECT_EQ(c->bufferSize, 256);

    // Nothing arrived in the next period: no delivery, and never an empty block.
    FakeClock::advance(60);
    SensorManager::checkListeners();
    EXPECT_EQ(listener->count(), 1u);
}

// A buffer of 4 filled by eight samples must give exactly two whole deliveries. The last value
// delivered is sample i = 7, whose pitch is asin(0.7f).
TEST_F(SensorPoll, FullBuffersAreDeliveredWhole)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> listener = listenTo(c, 4);
    for (int i = 0; i < 8; ++i)
        sample(0, float(i) / 10, -1);
    ASSERT_EQ(listener->count(), 2u);
    for (const Delivery& d : listener->deliveries) {
        EXPECT_FALSE(d.lost);
        EXPECT_EQ(d.values[0].size(), 4u);
    }
    // `asinOf` widens 0.7f first, so the expectation matches the float's own value and not the
    // double 0.7.
    EXPECT_NEAR(listener->deliveries[1].values[0][3], asinOf(0.7f), 1e-12);
}

TEST_F(SensorPoll, RestartedCollectionStartsWithFreshBlocks)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> first = listenTo(c, 0, 50);
    sample(0, 0.1f, -1);
    // Removing the data listener ends the collection but leaves the connection open and reusable.
    c->removeDataListener();
    EXPECT_EQ(c->getState(), SensorConnection::STATE_OPENED);
    // A smaller buffer now: the 256-entry blocks of the earlier collection must not be filled or handed on.
    JavaPtr<RecordingDataListener> second = listenTo(c, 2);
    // These two samples fill the new buffer of 2, so exactly one delivery holds both, and none
    // reaches the removed listener.
    sample(0, 0.2f, -1);
    sample(0, 0.3f, -1);
    EXPECT_EQ(first->count(), 0u);
    ASSERT_EQ(second->count(), 1u);
    const Delivery& d = second->deliveries[0];
    ASSERT_EQ(d.values[0].size(), 2u);
    EXPECT_NEAR(d.values[0][0], asinOf(0.2f), 1e-12);
    EXPECT_NEAR(d.values[0][1], asinOf(0.3f), 1e-12);
}

// Two opens of the same sensor give two distinct connections. Samples go to the first, so a
// listener on the second hears nothing while the first stays open.
TEST_F(SensorPoll, TheFirstOpenTiltConnectionTakesEverySample)
{
    JavaPtr<SensorConnection> first = openTilt();
    JavaPtr<SensorConnection> second = openTilt();
    EXPECT_NE(first.get(), second.get());
    JavaPtr<RecordingDataListener> listener = listenTo(second, 1);
    sample(0.5f, 0, -1);
    EXPECT_EQ(listener->count(), 0u);
    // Once the first is closed, the second takes the samples.
    first->close();
    sample(0.5f, 0, -1);
    EXPECT_EQ(listener->count(), 1u);
}

TEST_F(SensorPoll, ASampleWaitsForTheFirstConnection)
{
    // A tilt stored before any connection exists, followed by a poll that has no one to deliver
    // to.
    setTilt(0.5f, 0, -1);
    SensorManager::checkListeners();
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<RecordingDataListener> listener = listenTo(c, 1);
    // The poll after the listener is set delivers the earlier tilt, whose pitch is asin(0.5) =
    // π/6.
    SensorManager::checkListeners();
    ASSERT_EQ(listener->count(), 1u);
    EXPECT_NEAR(listener->deliveries[0].values[1][0], Math::PI / 6, 1e-12);
}

// `TiltFieldsListener` keeps the newest roll and pitch as integers scaled by 1024. With the period
// set to 50, the fields change only when a period's block is delivered.
TEST_F(SensorPoll, CanvasTiltFieldsFollowTheNewestSample)
{
    JavaPtr<SensorConnection> c = openTilt();
    JavaPtr<TiltFieldsListener> canvas = new TiltFieldsListener();
    c->setDataListener(canvas, 0, 50, false, false, false);
    sample(0.5f, 0, 0.5f);
    EXPECT_EQ(canvas->tiltRoll.load(), 0);
    FakeClock::advance(50);
    SensorManager::checkListeners();
    // The value is truncated, not rounded: 5π/6 × 1024 ≈ 2680.8, which becomes 2680.
    EXPECT_EQ(canvas->tiltRoll.load(), static_cast<int>(5 * Math::PI / 6 * 1024.0));
    EXPECT_EQ(canvas->tiltPitch.load(), 0);
    // A period without samples hands the canvas nothing, so its fields stay.
    FakeClock::advance(50);
    SensorManager::checkListeners();
    EXPECT_EQ(canvas->tiltRoll.load(), 2680);
}

TEST_F(SensorPoll, FindsSensorsByWholeUrlOrByQuantityAndContext)
{
    // Null quantity and null context return the registry array itself, while every filtered query
    // returns a new array, even one holding the same single sensor.
    JavaPtr<SensorManager::SensorInfos> registry = SensorManager::findAllSensors();
    EXPECT_EQ(SensorManager::findSensors(nullptr, nullptr).get(), registry.get());
    struct Case {
        const char* quantity;
        const char* context;
        int found;
    };
    for (const Case& t : { Case { "plane_angle", "device", 1 }, Case { nullptr, "device", 1 },
             Case { "plane_angle", nullptr, 1 }, Case { "plane_angle", "user", 0 }, Case { "pressure", nullptr, 0 } }) {
        auto found = SensorManager::findSensors(
            t.quantity ? jstr(t.quantity) : nullptr, t.context ? jstr(t.context) : nullptr);
        EXPECT_EQ(found->length, t.found)
            << (t.quantity ? t.quantity : "null") << " " << (t.context ? t.context : "null");
        EXPECT_NE(found.get(), registry.get());
    }
    // A URL query matches only the sensor's whole URL; a prefix of it, or a null URL, finds
    // nothing.
    EXPECT_EQ(SensorManager::findSensors(jstr("sensor:plane_angle;context_type=device;model=iPhone"))->length, 1);
    EXPECT_EQ(SensorManager::findSensors(jstr("sensor:plane_angle"))->length, 0);
    EXPECT_EQ(SensorManager::findSensors(JavaPtr<String>())->length, 0);
}

// Access mode 2 is refused, as are a partial URL and a null URL. Modes 1 and 3 each open a new
// connection, which is appended to `allConnections` in the order opened.
TEST_F(SensorPoll, OpensTheTiltUrlForReadingOnly)
{
    JavaPtr<String> url = jstr("sensor:plane_angle;context_type=device;model=iPhone");
    EXPECT_FALSE(SensorManager::openConnection(url, 2, false));
    EXPECT_FALSE(SensorManager::openConnection(jstr("sensor:plane_angle"), 1, false));
    EXPECT_FALSE(SensorManager::openConnection(nullptr, 1, false));
    auto a = SensorManager::openConnection(url, 1, false);
    auto b = SensorManager::openConnection(url, 3, true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    ASSERT_EQ(SensorManager::allConnections->length, 2);
    EXPECT_TRUE(SensorManager::allConnections->span()[0] == a);
    EXPECT_TRUE(SensorManager::allConnections->span()[1] == b);
}

TEST_F(SensorPoll, SensorListenersHearOnceWhileRegistered)
{
    // Registered before anything made the registry: the poll makes it first.
    JavaPtr<RecordingSensorListener> listener = new RecordingSensorListener();
    // The same listener added twice for the same quantity is kept once.
    SensorManager::addSensorListener(listener, jstr("plane_angle"));
    SensorManager::addSensorListener(listener, jstr("plane_angle"));
    EXPECT_EQ(SensorManager::allSensorListeners->length, 1);
    // Two polls, yet exactly one appearance: a listener hears of a sensor once while it stays
    // registered.
    SensorManager::checkListeners();
    SensorManager::checkListeners();
    ASSERT_EQ(listener->appeared.size(), 1u);
    EXPECT_EQ(listener->appeared[0], SensorManager::findAllSensors()->span()[0].get());

    // By the sensor object; and a quantity that is not a literal never matches.
    JavaPtr<RecordingSensorListener> byInfo = new RecordingSensorListener();
    SensorManager::addSensorListener(byInfo, SensorManager::findAllSensors()->span()[0]);
    JavaPtr<RecordingSensorListener> byBuiltText = new RecordingSensorListener();
    // The quantity is compared by reference, so a string built at run time with the same text
    // never matches the literal.
    SensorManager::addSensorListener(byBuiltText, jstr("plane_") + JavaPtr<Object>(jstr("angle")));
    SensorManager::checkListeners();
    EXPECT_EQ(byInfo->appeared.size(), 1u);
    EXPECT_EQ(byBuiltText->appeared.size(), 0u);
    EXPECT_EQ(listener->appeared.size(), 1u);

    // Removing one listener leaves the other two in place. Adding it again makes it a fresh
    // registration, so the next poll tells it about the sensor once more.
    SensorManager::removeSensorListener(listener);
    EXPECT_EQ(SensorManager::allSensorListeners->length, 2);
    SensorManager::addSensorListener(listener, jstr("plane_angle"));
    SensorManager::checkListeners();
    EXPECT_EQ(listener->appeared.size(), 2u);
    EXPECT_THROW(SensorManager::addSensorListener(JavaPtr<SensorListener>(), jstr("plane_angle")),
        java::lang::NullPointerException);
}

// `AtLeast(0.4)` and `AtLeast(-10)` are set on the pitch channel of a connection that has no data
// listener.
TEST_F(SensorPoll, AConditionThatHoldsFiresOnceWithOneSample)
{
    JavaPtr<SensorConnection> c = openTilt();
    auto infos = c->getSensorInfo()->getChannelInfos();
    JavaPtr<Channel> pitch = c->getChannel(infos->span()[0]);
    JavaPtr<AtLeast> high = new AtLeast(0.4);
    JavaPtr<AtLeast> low = new AtLeast(-10);
    JavaPtr<RecordingConditionListener> listener = new RecordingConditionListener();
    pitch->addCondition(listener, high);
    pitch->addCondition(listener, low);
    // No data listener: conditions are evaluated all the same.
    sample(0, 0.1f, -1);
    // Pitch asin(0.1) ≈ 0.1 satisfies only -10. A condition that matched is removed from the
    // channel, so one condition remains.
    ASSERT_EQ(listener->matches.size(), 1u);
    EXPECT_EQ(listener->matches[0].condition, low.get());
    EXPECT_NEAR(listener->matches[0].values.at(0), asinOf(0.1f), 1e-12);
    EXPECT_EQ(listener->matches[0].timestamps, 1);
    ASSERT_EQ(pitch->getConditions(listener)->length, 1);

    // asin(0.5) ≈ 0.52 meets 0.4, so `high` fires and is removed. The 0.6 sample therefore never
    // asks it, which leaves `high->asked` at 2: once for 0.1 and once for 0.5.
    sample(0, 0.5f, -1);
    sample(0, 0.6f, -1);
    ASSERT_EQ(listener->matches.size(), 2u);
    EXPECT_EQ(listener->matches[1].condition, high.get());
    EXPECT_EQ(pitch->getConditions(listener)->length, 0);
    EXPECT_EQ(high->asked, 2);
}
