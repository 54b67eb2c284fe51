#pragma once
#include "java/lang/String.h"

namespace javax::microedition::location {

// A point on the earth in degrees (latitude in [-90, 90], longitude in [-180, 180)) with an altitude in metres.
class Coordinates : public ::java::lang::Object {
public:
    TOLV_CLASS(Coordinates, "javax.microedition.location.Coordinates", ::java::lang::Object)

    static constexpr int DD_MM_SS = 1;
    static constexpr int DD_MM = 2;

    double longitude = 0;
    double latitude = 0;
    float altitude = 0;

    // IllegalArgumentException when either value is out of range; nothing is stored then.
    Coordinates* TOLVinvokeconstructor(double lat, double lon, float alt);

    // Always 0: no bearing is computed. A null argument throws NullPointerException.
    virtual float azimuthTo(JavaPtr<Coordinates, true> to);
    // Metres along the earth between the two points, altitude ignored. A null argument throws
    // NullPointerException.
    virtual float distance(JavaPtr<Coordinates, true> to);
    virtual float getAltitude() { return altitude; }
    virtual double getLatitude() { return latitude; }
    virtual double getLongitude() { return longitude; }
    virtual void setAltitude(float alt) { altitude = alt; }
    virtual void setLatitude(double lat);
    virtual void setLongitude(double lon);

    // Degrees as "D:M.mmm" (DD_MM) or "D:M:S.sss" (DD_MM_SS), every part truncated toward zero. A negative value
    // gives each non-zero whole part its own minus sign; the thousandths are those of the absolute fraction and
    // carry none, so "-33:-53.999" stands for -(33 + 53.999 / 60). A negative value whose whole parts are all 0
    // (less than a minute, or a second, from 0) is written without a sign.
    static JavaPtr<::java::lang::String, true> convert(double coordinate, int outputType);
    // Either text form back to degrees; the parts are added with their signs, and the thousandths are
    // subtracted when a whole part before them is negative, so the texts written above read back to their
    // values less the truncated digits.
    static double convert(JavaPtr<::java::lang::String, true> coordinate);
};

} // namespace javax::microedition::location
