/*
 * Builds qualified coordinates: the base constructor sets the position first, then both accuracies
 * go through the virtual setters.
 */
#include "javax/microedition/location/QualifiedCoordinates.h"

namespace javax::microedition::location {

QualifiedCoordinates* QualifiedCoordinates::TOLVinvokeconstructor(
    double lat, double lon, float alt, float horizontal, float vertical)
{
    Coordinates::TOLVinvokeconstructor(lat, lon, alt);
    setHorizontalAccuracy(horizontal);
    setVerticalAccuracy(vertical);
    return this;
}

} // namespace javax::microedition::location
