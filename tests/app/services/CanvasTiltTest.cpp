// The canvas's tilt input: subscribed through the tilt sensor's address, fed by the shell's tilt hook and the
// sensor poll, and keeping the newest roll and pitch of each delivery.
#include "../../devices/DevicesTestSupport.h"
#include "../engine/EngineTestSupport.h"
#include "javax/microedition/io/Connector.h"
#include "javax/microedition/sensor/DataImpl.h"
#include "javax/microedition/sensor/channelinfo_internal.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using devicestest::FakeClock;
using enginetest::EngineFixture;
using namespace javax::microedition::sensor;

class CanvasTiltTest : public EngineFixture {
protected:
    // SetUp runs the engine fixture first, then registers the shell's device hooks and starts the
    // sensor statics in the order Condition, SensorInfo, SensorManager; TearDown undoes each step
    // in reverse.
    void SetUp() override
    {
        EngineFixture::SetUp();
        registerDevicesShellHooks();
        Condition::Condition_staticInit();
        SensorInfo::SensorInfo_staticInit();
        SensorManager::SensorManager_staticInit();
        // Monotonic time now reads the fake clock, so FakeClock::advance in deliver is the only
        // thing that moves it; TearDown clears the source again.
        devices::setMonotonicSource(&FakeClock::read);
        canvas = jnew<enginetest::TestCanvas>();
    }
    void TearDown() override
    {
        // Steering is ended while the sensor statics still exist, before they are destroyed below.
        canvas->endSteering();
        canvas = nullptr;
        SensorManager::SensorManager_staticDestroy();
        SensorInfo::SensorInfo_staticDestroy();
        Condition::Condition_staticDestroy();
        devices::setMonotonicSource(nullptr);
        EngineFixture::TearDown();
    }

    // The accelerometer as the shell reports it, then two polls of the ticker 50 ms apart.
    static void deliver(float x, float y, float z)
    {
        // The first poll runs at the fake time the sample arrived; the second runs 50 ms later.
        // The assertions come only after both, so they hold whichever of the two polls hands the
        // sample to the canvas.
        platform::callHook(platform::shellHooks().devices.setTilt, x, y, z);
        platform::callHook(platform::shellHooks().devices.sensorCheckListeners);
        FakeClock::advance(50);
        platform::callHook(platform::shellHooks().devices.sensorCheckListeners);
    }

    JavaPtr<enginetest::TestCanvas> canvas;
};

TEST_F(CanvasTiltTest, TheTiltFieldsFollowTheSensor)
{
    // prepForSteering is what sets tilt_connection, as the assertion right after checks; the
    // deliveries below reach the canvas only through it.
    canvas->prepForSteering();
    ASSERT_TRUE(canvas->tilt_connection);

    deliver(0.5f, 0.0f, 0.5f);

    // The fields hold the angle times 1024, cut to an int: 5π/6 is about 2.618, and times 1024
    // that is about 2680.8, kept as 2680.
    EXPECT_EQ(canvas->tilt_roll.load(), static_cast<int>(5 * std::numbers::pi / 6 * 1024.0));
    EXPECT_EQ(canvas->tilt_pitch.load(), 0);

    // Lying flat gives roll and pitch 0, which keeps the last tilt.
    deliver(0.0f, 0.0f, -1.0f);
    EXPECT_EQ(canvas->tilt_roll.load(), static_cast<int>(5 * std::numbers::pi / 6 * 1024.0));
}

TEST_F(CanvasTiltTest, ASensorThatCannotBeOpenedLeavesTheTiltAtZero)
{
    javax::microedition::io::Connector::setSensorFactory(nullptr); // the address is then unknown to Connector
    canvas->prepForSteering();
    // deliver below still drives the shell's tilt and poll hooks, but with no connection the roll
    // stays at 0.
    registerDevicesShellHooks();

    EXPECT_FALSE(canvas->tilt_connection);
    deliver(0.5f, 0.0f, 0.5f);
    EXPECT_EQ(canvas->tilt_roll.load(), 0);
}

// Builds one data block for a channel. The channel info gets 1 + channel, so kRoll and kPitch
// become 1 and 2; the remaining parts are null.
JavaPtr<Data> block(int channel, std::vector<double> values)
{
    JavaPtr<JArray<double>> doubles = new JArray<double>(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        doubles->span()[i] = values[i];
    return jnew<DataImpl>(JavaPtr<ChannelInfo>(jnew<channelinfo_internal>(1 + channel)), doubles, nullptr, nullptr,
        nullptr, nullptr, nullptr);
}

TEST_F(CanvasTiltTest, EachDeliveryKeepsTheNewestRollAndPitch)
{
    constexpr int kRoll = 0;
    constexpr int kPitch = 1;
    struct Case {
        const char* what;
        std::vector<JavaPtr<Data>> blocks;
        std::optional<std::pair<int, int>> result; // none: the fields keep (11, 22)
    };
    // In the first case the roll block's last sample 0.5 gives 0.5 × 1024 = 512, and pitch −0.25
    // gives −256. In the second, −0.0005 × 1024 = −0.512 cuts to 0 and 0.001 × 1024 = 1.024 cuts
    // to 1. The fields stay unchanged when both values are zero, when a channel is missing, or
    // when its only block is empty. An empty block followed by a full one is passed over.
    const Case cases[] = {
        { "newest sample of each", { block(kRoll, { 0.1, 0.5 }), block(kPitch, { -0.25 }) }, { { 512, -256 } } },
        { "truncated towards zero", { block(kRoll, { -0.0005 }), block(kPitch, { 0.001 }) }, { { 0, 1 } } },
        { "both zero", { block(kRoll, { 0.0 }), block(kPitch, { 0.0 }) }, std::nullopt },
        { "pitch missing", { block(kRoll, { 0.5 }) }, std::nullopt },
        { "empty block skipped", { block(kRoll, { 0.5 }), block(kPitch, {}) }, std::nullopt },
        { "empty block among others", { block(kPitch, {}), block(kRoll, { 1.0 }), block(kPitch, { 2.0 }) },
            { { 1024, 2048 } } },
    };
    // Each case starts from the marker values (11, 22), so a field the delivery did not touch
    // still reads 11 or 22.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->tilt_roll.store(11);
        canvas->tilt_pitch.store(22);
        JavaPtr<JArray<JavaPtr<Data>>> data = new JArray<JavaPtr<Data>>(int(c.blocks.size()));
        for (size_t i = 0; i < c.blocks.size(); ++i)
            data->span()[i] = c.blocks[i];

        canvas->dataReceived(nullptr, data, false);

        std::pair<int, int> expected = c.result.value_or(std::pair { 11, 22 });
        EXPECT_EQ(canvas->tilt_roll.load(), expected.first);
        EXPECT_EQ(canvas->tilt_pitch.load(), expected.second);
    }
}

} // namespace
