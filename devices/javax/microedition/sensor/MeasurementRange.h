#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::sensor {

// A channel's range of values. Any three values are kept as given.
class MeasurementRange : public ::java::lang::Object {
public:
    TOLV_CLASS(MeasurementRange, "javax.microedition.sensor.MeasurementRange", ::java::lang::Object)

    double smallest = 0;
    double largest = 0;
    double resolution = 0;

    MeasurementRange* TOLVinvokeconstructor(double smallestValue, double largestValue, double resolutionValue);

    virtual double getLargestValue() { return largest; }
    virtual double getResolution() { return resolution; }
    virtual double getSmallestValue() { return smallest; }
};

} // namespace javax::microedition::sensor
