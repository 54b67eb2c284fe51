/*
 * Range checks, construction and earth distance for a point. distance places both points on the
 * WGS 84 ellipsoid as vectors from the centre, finds the angle between them by bisection on its
 * cosine, and multiplies that angle by the mean of their lengths. azimuthTo only checks its
 * argument.
 */
#include "javax/microedition/location/Coordinates.h"

#include "java/lang/IllegalArgumentException.h"
#include "java/lang/Math.h"
#include "java/lang/NullPointerException.h"

namespace javax::microedition::location {

using ::java::lang::IllegalArgumentException;
using ::java::lang::Math;

namespace {
    bool latitudeInRange(double lat) { return !(lat < -90 || lat > 90); }
    // 180 itself is excluded, so that meridian must be given as -180. A NaN passes both checks,
    // because every comparison with NaN is false.
    bool longitudeInRange(double lon) { return !(lon < -180 || lon >= 180); }
} // namespace

Coordinates* Coordinates::TOLVinvokeconstructor(double lat, double lon, float alt)
{
    Object::TOLVinvokeconstructor();
    if (!latitudeInRange(lat) || !longitudeInRange(lon))
        throw IllegalArgumentException();
    setLatitude(lat);
    setLongitude(lon);
    setAltitude(alt);
    return this;
}

void Coordinates::setLatitude(double lat)
{
    if (!latitudeInRange(lat))
        throw IllegalArgumentException();
    latitude = lat;
}

void Coordinates::setLongitude(double lon)
{
    if (!longitudeInRange(lon))
        throw IllegalArgumentException();
    longitude = lon;
}

float Coordinates::azimuthTo(JavaPtr<Coordinates, true> to)
{
    if (!to)
        throw ::java::lang::NullPointerException();
    return 0.0f;
}

namespace {
    // WGS 84 semi-axes in metres.
    constexpr double semiMajor = 6378137.0;
    constexpr double semiMinor = 6356752.314245;

    struct Point {
        double x, y, z, length;
    };

    // x and y scale with the equatorial semi-axis and z with the polar one. At latitude 90 the
    // point is (0, 0, semiMinor) and its length is semiMinor; at latitude 0 and longitude 0 it is
    // (semiMajor, 0, 0).
    Point onEllipsoid(double latitudeDegrees, double longitudeDegrees)
    {
        const double phi = latitudeDegrees * (Math::PI / 180);
        const double lambda = longitudeDegrees * (Math::PI / 180);
        Point p;
        p.x = semiMajor * Math::cos(phi) * Math::cos(lambda);
        p.y = semiMajor * Math::cos(phi) * Math::sin(lambda);
        p.z = semiMinor * Math::sin(phi);
        // The length divides the dot product in distance, which turns the dot product into a
        // cosine, and also gives the radius of the arc.
        p.length = Math::sqrt(p.z * p.z + p.y * p.y + p.x * p.x);
        return p;
    }

    // The angle whose cosine is c, by 25 halvings of [0, pi]; a cosine just outside [-1, 1] from rounding
    // lands within the last half-interval of 0 or pi.
    double angleOfCosine(double c)
    {
        if (c == 1)
            return 0;
        if (c == -1)
            return Math::PI;
        double lo = 0;
        double hi = Math::PI;
        // Because cos falls over [0, pi], a cosine below cos(mid) puts the angle above mid. After
        // 25 halvings the interval is pi / 2^25, about 9.4e-8 rad wide, or some 0.6 m of arc at
        // the earth's radius.
        for (int step = 0; step < 25 && lo != hi; ++step) {
            const double mid = (lo + hi) * 0.5;
            const double k = Math::cos(mid);
            if (c == k)
                lo = hi = mid;
            else if (c < k)
                lo = mid;
            else
                hi = mid;
        }
        return (lo + hi) * 0.5;
    }
} // namespace

float Coordinates::distance(JavaPtr<Coordinates, true> to)
{
    if (!to)
        throw ::java::lang::NullPointerException();
    const Point p1 = onEllipsoid(getLatitude(), getLongitude());
    const Point p2 = onEllipsoid(to->getLatitude(), to->getLongitude());
    // Two identical points give 1 up to rounding. Any result a hair outside [-1, 1] falls through
    // to the bisection, which settles at an end of the range.
    const double c = (p2.z * p1.z + p2.y * p1.y + p2.x * p1.x) / (p1.length * p2.length);
    // The arc on a sphere whose radius is the mean of the two points' distances from the centre.
    return static_cast<float>((p1.length + p2.length) * angleOfCosine(c) * 0.5);
}

} // namespace javax::microedition::location
