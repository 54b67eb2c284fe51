/*
 * Declares read access to one channel's block of samples: the values array for the channel's data
 * type and, for each sample index, a timestamp, an uncertainty and a validity flag.
 */
#pragma once
#include "JArray.h"
#include "java/lang/Object.h"

namespace javax::microedition::sensor {

class ChannelInfo;

// One channel's block of samples.
class Data : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Data, "javax.microedition.sensor.Data", ::java::lang::Smart)

    virtual JavaPtr<ChannelInfo, true> getChannelInfo() = 0;
    virtual JavaPtr<JArray<double>, true> getDoubleValues() = 0;
    virtual JavaPtr<JArray<int>, true> getIntValues() = 0;
    virtual JavaPtr<JArray<JavaPtr<::java::lang::Object, true>>, true> getObjectValues() = 0;
    // The index picks a sample in the block; DataImpl throws IndexOutOfBoundsException outside 0
    // to length minus one.
    virtual long long getTimestamp(int index) = 0;
    virtual float getUncertainty(int index) = 0;
    virtual bool isValid(int index) = 0;
    ~Data() override = default;
};

} // namespace javax::microedition::sensor
