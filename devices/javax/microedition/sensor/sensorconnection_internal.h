#pragma once
#include "javax/microedition/sensor/SensorConnection.h"

namespace javax::microedition::sensor {

// An open connection to a sensor of the registry. It keeps one channel per channel of its sensor, so
// conditions added to a channel stay with the connection and the poll finds them.
class sensorconnection_internal : public ::java::lang::Object, public SensorConnection {
public:
    TOLV_CLASS_WITH_ID(sensorconnection_internal, "sensorconnection_internal",
        ::tolv::typeIdOf("javax.microedition.sensor.sensorconnection_internal"), ::java::lang::Object, SensorConnection)

    int sensorIndex = 0;
    JavaPtr<JArray<JavaPtr<Channel, true>>, true> channels;

    sensorconnection_internal* TOLVinvokeconstructor(int index);
    ~sensorconnection_internal() override;

    void close() override;
    // The connection's channel for one of its sensor's channel infos; IllegalArgumentException for any other.
    JavaPtr<Channel, true> getChannel(JavaPtr<ChannelInfo, true> channelInfo) override;
    JavaPtr<JArray<int>, true> getErrorCodes() override;
    JavaPtr<::java::lang::String, true> getErrorText(int errorCode) override;
    JavaPtr<SensorInfo, true> getSensorInfo() override;
};

} // namespace javax::microedition::sensor
