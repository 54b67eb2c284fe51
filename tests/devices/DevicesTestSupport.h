#pragma once
// Shared pieces of the device tests: a clock the test moves by hand, the library statics, and listeners that
// record what the sensor poll hands them.
#include "DevicesClock.h"
#include "DevicesShellHooks.h"
#include "javax/microedition/location/LocationProvider.h"
#include "javax/microedition/sensor/Condition.h"
#include "javax/microedition/sensor/ConditionListener.h"
#include "javax/microedition/sensor/Data.h"
#include "javax/microedition/sensor/DataListener.h"
#include "javax/microedition/sensor/SensorConnection.h"
#include "javax/microedition/sensor/SensorInfo.h"
#include "javax/microedition/sensor/SensorManager.h"
#include "platform/ShellHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace devicestest {

using namespace javax::microedition::sensor;
using java::lang::Object;
using java::lang::String;

// The devices' monotonic clock, moved only by the test.
struct FakeClock {
    static inline std::atomic<long long> now { 1'000'000 };
    static long long read() { return now.load(); }
    static void advance(long long ms) { now += ms; }
};

// The statics as start-up leaves them, the hooks registered, and the fake clock in place; all undone after.
class DevicesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerDevicesShellHooks();
        Condition::Condition_staticInit();
        SensorInfo::SensorInfo_staticInit();
        SensorManager::SensorManager_staticInit();
        javax::microedition::location::LocationProvider::LocationProvider_staticInit();
        devices::setMonotonicSource(&FakeClock::read);
    }
    void TearDown() override
    {
        javax::microedition::location::LocationProvider::LocationProvider_staticDestroy();
        // Every user of the location service is gone with the statics, so the count is back where it began.
        EXPECT_EQ(javax::microedition::location::LocationProvider::locationMechanismUsageCount, 0);
        javax::microedition::location::LocationProvider::locationMechanismUsageCount = 0;
        SensorManager::SensorManager_staticDestroy();
        SensorInfo::SensorInfo_staticDestroy();
        Condition::Condition_staticDestroy();
        devices::setMonotonicSource(nullptr);
    }

    static JavaPtr<SensorConnection> openTilt()
    {
        JavaPtr<SensorInfo> tilt = SensorManager::findAllSensors()->span()[0];
        return java_cast<SensorConnection>(SensorManager::openConnection(tilt->getUrl(), 1, false));
    }
};

// One delivery as the listener saw it: the values of each block by channel name.
struct Delivery {
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
    bool lost = false;
    JavaPtr<JArray<JavaPtr<Data>>> blocks;
};

class RecordingDataListener : public Object, public virtual DataListener {
public:
    TOLV_CLASS(RecordingDataListener, "devicestest.RecordingDataListener", Object, DataListener)

    std::mutex mutex;
    std::vector<Delivery> deliveries;

    void dataReceived(JavaPtr<SensorConnection>, JavaPtr<JArray<JavaPtr<Data>>> data, bool isDataLost) override
    {
        Delivery d;
        d.lost = isDataLost;
        d.blocks = data;
        for (int k = 0; k < data->length; ++k) {
            JavaPtr<Data> block = data->span()[k];
            d.names.push_back(block->getChannelInfo()->getName()->val());
            JavaPtr<JArray<double>> values = block->getDoubleValues();
            d.values.emplace_back(values->span(), values->span() + values->length);
        }
        std::lock_guard guard(mutex);
        deliveries.push_back(std::move(d));
    }

    size_t count()
    {
        std::lock_guard guard(mutex);
        return deliveries.size();
    }
};

// Stands in for the application canvas's tilt input: keeps the newest roll and pitch, in radians times 1024,
// from each delivery that carries both channels with a sample.
class TiltFieldsListener : public Object, public virtual DataListener {
public:
    TOLV_CLASS(TiltFieldsListener, "devicestest.TiltFieldsListener", Object, DataListener)

    std::atomic<int> tiltRoll { 0 };
    std::atomic<int> tiltPitch { 0 };

    void dataReceived(JavaPtr<SensorConnection>, JavaPtr<JArray<JavaPtr<Data>>> data, bool) override
    {
        bool gotRoll = false;
        bool gotPitch = false;
        int roll = 0;
        int pitch = 0;
        for (int k = 0; k < data->length; ++k) {
            JavaPtr<Data> block = data->span()[k];
            JavaPtr<JArray<double>> values = block->getDoubleValues();
            if (!values || values->length == 0)
                continue;
            const double newest = values->span()[values->length - 1];
            if (block->getChannelInfo()->getName()->equals(jstr("roll"))) {
                gotRoll = true;
                roll = static_cast<int>(newest * 1024.0);
            } else if (block->getChannelInfo()->getName()->equals(jstr("pitch"))) {
                gotPitch = true;
                pitch = static_cast<int>(newest * 1024.0);
            }
        }
        if (gotRoll && gotPitch && (roll != 0 || pitch != 0)) {
            tiltRoll = roll;
            tiltPitch = pitch;
        }
    }
};

// A condition that holds from a threshold up, counting how often it was asked.
class AtLeast : public Object, public virtual Condition {
public:
    TOLV_CLASS(AtLeast, "devicestest.AtLeast", Object, Condition)
    double threshold = 0;
    int asked = 0;
    explicit AtLeast(double t = 0)
        : threshold(t)
    {
    }
    bool matches(double value) override
    {
        ++asked;
        return value >= threshold;
    }
};

struct Match {
    Condition* condition;
    std::vector<double> values;
    int timestamps;
};

class RecordingConditionListener : public Object, public virtual ConditionListener {
public:
    TOLV_CLASS(RecordingConditionListener, "devicestest.RecordingConditionListener", Object, ConditionListener)
    std::vector<Match> matches;
    void conditionMatched(JavaPtr<SensorConnection>, JavaPtr<Data> data, JavaPtr<Condition> condition) override
    {
        JavaPtr<JArray<double>> values = data->getDoubleValues();
        matches.push_back({ condition.get(), std::vector<double>(values->span(), values->span() + values->length),
            data->getTimestamp(0) != 0 ? 1 : 0 });
    }
};

} // namespace devicestest
