#pragma once
#include "JArray.h"
#include "java/lang/Object.h"

namespace javax::microedition::sensor {

class Data;
class SensorConnection;

// Receives the buffered blocks of a connection, one block per channel, on the thread that polls the sensors.
class DataListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(DataListener, "javax.microedition.sensor.DataListener", ::java::lang::Smart)

    virtual void dataReceived(
        JavaPtr<SensorConnection, true> sensor, JavaPtr<JArray<JavaPtr<Data, true>>, true> data, bool isDataLost)
        = 0;
    ~DataListener() override = default;
};

} // namespace javax::microedition::sensor
