#pragma once
#include "javax/microedition/sensor/ChannelInfo.h"

namespace javax::microedition::sensor {

// One channel of the tilt sensor: id 1 is "roll", any other id "pitch". Angles in radians.
class channelinfo_internal : public ::java::lang::Object, public virtual ChannelInfo {
public:
    TOLV_CLASS_WITH_ID(channelinfo_internal, "channelinfo_internal",
        ::tolv::typeIdOf("javax.microedition.sensor.channelinfo_internal"), ::java::lang::Object, ChannelInfo)

    int id = 0;
    JavaPtr<::java::lang::String, true> name;

    channelinfo_internal* TOLVinvokeconstructor(int channelId);

    float getAccuracy() override { return -1.0f; }
    int getDataType() override { return TYPE_DOUBLE; }
    JavaPtr<JArray<JavaPtr<MeasurementRange, true>>, true> getMeasurementRanges() override;
    JavaPtr<::java::lang::String, true> getName() override { return name; }
    int getScale() override { return 0; }
    JavaPtr<Unit, true> getUnit() override;
};

} // namespace javax::microedition::sensor
