/*
 * Declares the read-only description of one sensor channel: its name, data type, accuracy, scale,
 * unit and measurement ranges.
 */
#pragma once
#include "JArray.h"
#include "java/lang/String.h"

namespace javax::microedition::sensor {

class MeasurementRange;
class Unit;

// Describes one channel of a sensor.
class ChannelInfo : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(ChannelInfo, "javax.microedition.sensor.ChannelInfo", ::java::lang::Smart)

    static constexpr int TYPE_DOUBLE = 1;
    static constexpr int TYPE_INT = 2;
    static constexpr int TYPE_OBJECT = 4;

    virtual float getAccuracy() = 0;
    // Returns one of the TYPE_ constants; DataImpl lets only the matching values accessor succeed.
    virtual int getDataType() = 0;
    virtual JavaPtr<JArray<JavaPtr<MeasurementRange, true>>, true> getMeasurementRanges() = 0;
    virtual JavaPtr<::java::lang::String, true> getName() = 0;
    virtual int getScale() = 0;
    virtual JavaPtr<Unit, true> getUnit() = 0;
    ~ChannelInfo() override = default;
};

} // namespace javax::microedition::sensor
