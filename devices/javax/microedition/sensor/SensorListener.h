#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::sensor {

class SensorInfo;

// Told once that a sensor it registered for is available.
class SensorListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(SensorListener, "javax.microedition.sensor.SensorListener", ::java::lang::Smart)

    virtual void sensorAppeared(JavaPtr<SensorInfo, true> info) = 0;
    virtual void sensorRemoved(JavaPtr<SensorInfo, true> info) = 0;
    ~SensorListener() override = default;
};

} // namespace javax::microedition::sensor
