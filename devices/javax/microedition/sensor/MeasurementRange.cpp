/*
 * Builds a measurement range: the base constructor runs first, then the three values are stored
 * unchecked, and the object itself is returned.
 */
#include "javax/microedition/sensor/MeasurementRange.h"

namespace javax::microedition::sensor {

MeasurementRange* MeasurementRange::TOLVinvokeconstructor(
    double smallestValue, double largestValue, double resolutionValue)
{
    Object::TOLVinvokeconstructor();
    smallest = smallestValue;
    largest = largestValue;
    resolution = resolutionValue;
    return this;
}

} // namespace javax::microedition::sensor
