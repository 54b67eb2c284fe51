/*
 * Adds two accuracy fields to coordinates. The five-argument constructor fills the position
 * through the base class, then the accuracies through the setters below, so an overriding setter
 * also sees construction.
 */
#pragma once
#include "javax/microedition/location/Coordinates.h"

namespace javax::microedition::location {

// Coordinates with their horizontal and vertical accuracy in metres, any value accepted.
class QualifiedCoordinates : public Coordinates {
public:
    TOLV_CLASS(QualifiedCoordinates, "javax.microedition.location.QualifiedCoordinates", Coordinates)

    float horizontalAccuracy = 0;
    // Both accuracies stay 0 until the constructor or a setter stores a value.
    float verticalAccuracy = 0;

    // Takes latitude and longitude as double but altitude and the accuracies as float.
    QualifiedCoordinates* TOLVinvokeconstructor(double lat, double lon, float alt, float horizontal, float vertical);

    virtual float getHorizontalAccuracy() { return horizontalAccuracy; }
    virtual float getVerticalAccuracy() { return verticalAccuracy; }
    virtual void setHorizontalAccuracy(float accuracy) { horizontalAccuracy = accuracy; }
    virtual void setVerticalAccuracy(float accuracy) { verticalAccuracy = accuracy; }
};

} // namespace javax::microedition::location
