/*
 * Checks the plain value types of the sensor API on their own. These are `DataImpl`'s typed and
 * per-sample accessors, `MeasurementRange`, `Unit` and the static string constants of `SensorInfo`
 * and `Condition`. `tiltBlock` builds a data block for the pitch channel, with or without the
 * optional timestamp, uncertainty and validity arrays, and the tests read those arrays back. The
 * last test destroys the statics and checks that each constant is then null.
 */
#include "DevicesTestSupport.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "javax/microedition/sensor/DataImpl.h"
#include "javax/microedition/sensor/MeasurementRange.h"
#include "javax/microedition/sensor/Unit.h"
#include "javax/microedition/sensor/channelinfo_internal.h"

using namespace devicestest;
using java::lang::IllegalStateException;
using java::lang::IndexOutOfBoundsException;

namespace {

class SensorValues : public DevicesFixture { };

// A block of the tilt's pitch channel with n samples, the optional arrays present as asked.
JavaPtr<DataImpl> tiltBlock(int n, bool withOptional)
{
    // All arrays have length n, and the per-sample accessors check indices against it.
    JavaPtr<JArray<double>> values = new JArray<double>(n);
    JavaPtr<JArray<long long>> times = withOptional ? new JArray<long long>(n) : nullptr;
    JavaPtr<JArray<float>> uncertainties = withOptional ? new JArray<float>(n) : nullptr;
    JavaPtr<JArray<bool>> validities = withOptional ? new JArray<bool>(n) : nullptr;
    // Sample i gets timestamp 1000 + i, uncertainty 0.5·i, and is valid only at even indices. For
    // example, index 2 gives 1002, 1.0 and true.
    for (int i = 0; withOptional && i < n; ++i) {
        times->span()[i] = 1000 + i;
        uncertainties->span()[i] = 0.5f * float(i);
        validities->span()[i] = i % 2 == 0;
    }
    // Channel id 0 is the tilt's pitch channel description.
    return jnew<DataImpl>(JavaPtr<ChannelInfo>(jnew<channelinfo_internal>(0)), values, nullptr, nullptr, times,
        uncertainties, validities);
}

} // namespace

// A block of double values hands out its own array. Asking for int or object values throws
// `IllegalStateException` rather than returning null.
TEST_F(SensorValues, DoubleBlockIsReadOnlyThroughItsOwnType)
{
    JavaPtr<DataImpl> block = tiltBlock(3, false);
    JavaPtr<JArray<double>> values = block->getDoubleValues();
    EXPECT_EQ(values.get(), block->doubleValues.get());
    EXPECT_THROW(block->getIntValues(), IllegalStateException);
    EXPECT_THROW(block->getObjectValues(), IllegalStateException);
    // The array handed out is the block's own.
    values->span()[1] = 4.5;
    EXPECT_EQ(block->getDoubleValues()->span()[1], 4.5);
}

TEST_F(SensorValues, PerSampleAccessChecksPresenceThenIndex)
{
    // Without the optional arrays, every per-sample accessor throws `IllegalStateException`.
    JavaPtr<DataImpl> without = tiltBlock(2, false);
    EXPECT_THROW(without->getTimestamp(0), IllegalStateException);
    EXPECT_THROW(without->getUncertainty(0), IllegalStateException);
    EXPECT_THROW(without->isValid(0), IllegalStateException);
    // Presence is tested before the index.
    EXPECT_THROW(without->getTimestamp(-1), IllegalStateException);

    JavaPtr<DataImpl> with = tiltBlock(3, true);
    EXPECT_EQ(with->getTimestamp(2), 1002);
    EXPECT_EQ(with->getUncertainty(2), 1.0f);
    EXPECT_TRUE(with->isValid(2));
    EXPECT_FALSE(with->isValid(1));
    // Both -1 and 3 (one past the last sample) are out of range for a block of three samples.
    for (int bad : { -1, 3 }) {
        EXPECT_THROW(with->getTimestamp(bad), IndexOutOfBoundsException);
        EXPECT_THROW(with->getUncertainty(bad), IndexOutOfBoundsException);
        EXPECT_THROW(with->isValid(bad), IndexOutOfBoundsException);
    }
}

// The constructor keeps its arguments unchecked: smallest above largest and a negative resolution
// are returned as given.
TEST_F(SensorValues, MeasurementRangeKeepsAnyValues)
{
    JavaPtr<MeasurementRange> range = jnew<MeasurementRange>(1.0, -1.0, -0.5);
    EXPECT_EQ(range->getSmallestValue(), 1.0);
    EXPECT_EQ(range->getLargestValue(), -1.0);
    EXPECT_EQ(range->getResolution(), -0.5);
}

// `getUnit` builds a new unit on every call, and its text is the very `String` object passed in.
// Two units with the same symbol are therefore distinct and not equal, and a null symbol gives a
// null text.
TEST_F(SensorValues, UnitsAreMadeAfreshAndNamedByTheirSymbolObject)
{
    JavaPtr<String> rad = jstr("rad");
    JavaPtr<Unit> a = Unit::getUnit(rad);
    JavaPtr<Unit> b = Unit::getUnit(rad);
    EXPECT_EQ(a->toString().get(), rad.get());
    EXPECT_NE(a.get(), b.get());
    EXPECT_FALSE(a->equals(b));
    EXPECT_EQ(Unit::getUnit(nullptr)->toString().get(), nullptr);
}

TEST_F(SensorValues, StaticStringsExistBetweenInitAndDestroy)
{
    EXPECT_STREQ(SensorInfo::CONTEXT_TYPE_DEVICE->val(), "device");
    EXPECT_STREQ(SensorInfo::PROP_MAX_RATE->val(), "maxSamplingRate");
    EXPECT_STREQ(SensorInfo::PROP_IS_REPORTING_ERRORS->val(), "errorsReported");
    EXPECT_STREQ(Condition::OP_GREATER_THAN_OR_EQUALS->val(), "ge");
    // After both static destroys, every constant listed below must be null.
    SensorInfo::SensorInfo_staticDestroy();
    Condition::Condition_staticDestroy();
    for (auto* s : { &SensorInfo::CONTEXT_TYPE_AMBIENT, &SensorInfo::CONTEXT_TYPE_DEVICE,
             &SensorInfo::CONTEXT_TYPE_USER, &SensorInfo::CONTEXT_TYPE_VEHICLE, &SensorInfo::PROP_IS_CONTROLLABLE,
             &SensorInfo::PROP_IS_REPORTING_ERRORS, &SensorInfo::PROP_LATITUDE, &SensorInfo::PROP_LOCATION,
             &SensorInfo::PROP_LONGITUDE, &SensorInfo::PROP_MAX_RATE, &SensorInfo::PROP_VENDOR,
             &SensorInfo::PROP_VERSION, &Condition::OP_EQUALS, &Condition::OP_LESS_THAN })
        EXPECT_FALSE(*s);
}
