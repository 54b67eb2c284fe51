/*
 * Describes the single tilt sensor with fixed answers for its kind, context, model and
 * capabilities, plus lazily made channel descriptions. Only the channel array is state; a mutex
 * guards it because both the application and the poll may ask first.
 */
#pragma once
#include "javax/microedition/sensor/SensorInfo.h"

#include <mutex>

namespace javax::microedition::sensor {

// The one sensor: the device's tilt as pitch and roll angles, fed by the accelerometer.
class sensorinfo_plane_tilt_internal : public ::java::lang::Object, public virtual SensorInfo {
public:
    TOLV_CLASS_WITH_ID(sensorinfo_plane_tilt_internal, "sensorinfo_plane_tilt_internal",
        ::tolv::typeIdOf("javax.microedition.sensor.sensorinfo_plane_tilt_internal"), ::java::lang::Object, SensorInfo)

    sensorinfo_plane_tilt_internal* TOLVinvokeconstructor()
    {
        Object::TOLVinvokeconstructor();
        return this;
    }

    // Made once, by whichever thread asks first (the application's or the poll's), and kept.
    JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true> getChannelInfos() override;
    int getConnectionType() override { return CONN_EMBEDDED; }
    JavaPtr<::java::lang::String, true> getContextType() override { return jstr("device"); }
    JavaPtr<::java::lang::String, true> getDescription() override
    {
        return jstr("Tilt info returned from the iPhone accelerometer");
    }
    int getMaxBufferSize() override { return 256; }
    JavaPtr<::java::lang::String, true> getModel() override { return jstr("iPhone"); }
    // No properties: the value and the list of names are both null rather than an empty array.
    JavaPtr<::java::lang::Object, true> getProperty(JavaPtr<::java::lang::String, true>) override { return nullptr; }
    JavaPtr<JArray<JavaPtr<::java::lang::String, true>>, true> getPropertyNames() override { return nullptr; }
    JavaPtr<::java::lang::String, true> getQuantity() override { return jstr("plane_angle"); }
    JavaPtr<::java::lang::String, true> getUrl() override;
    // Constant, whether or not setTilt has ever delivered a sample.
    bool isAvailable() override { return true; }
    bool isAvailabilityPushSupported() override { return false; }
    // Conditions are therefore never pushed by the sensor; the poll evaluates them itself.
    bool isConditionPushSupported() override { return false; }

private:
    // Guards only the lazy creation of m_channelInfos; the other getters touch no member state.
    std::mutex m_channelInfosMutex;
    JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true> m_channelInfos;
};

} // namespace javax::microedition::sensor
