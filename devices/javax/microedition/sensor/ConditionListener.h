#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::sensor {

class Condition;
class Data;
class SensorConnection;

// Told once when a condition registered with it holds for a new sample.
class ConditionListener : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(ConditionListener, "javax.microedition.sensor.ConditionListener", ::java::lang::Smart)

    virtual void conditionMatched(
        JavaPtr<SensorConnection, true> sensor, JavaPtr<Data, true> data, JavaPtr<Condition, true> condition)
        = 0;
    ~ConditionListener() override = default;
};

} // namespace javax::microedition::sensor
