/*
 * Checks Coordinates and its QualifiedCoordinates subclass through table-driven cases: range
 * checks in the constructor and setters, ellipsoidal distance, the constant azimuth, and convert
 * in both directions between decimal degrees and the colon-separated text forms. Each table loop
 * opens a SCOPED_TRACE so a failing row names its input. The last test chains both convert
 * directions and bounds the round-trip error, so the two forms must stay consistent with each
 * other.
 */
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/NumberFormatException.h"
#include "javax/microedition/location/QualifiedCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>

using java::lang::IllegalArgumentException;
using javax::microedition::location::Coordinates;
using javax::microedition::location::QualifiedCoordinates;

namespace {

// Builds a point at zero altitude; construction itself throws IllegalArgumentException for
// out-of-range values, which is what the EXPECT_THROW rows rely on.
JavaPtr<Coordinates> at(double lat, double lon) { return jnew<Coordinates>(lat, lon, 0.0f); }

} // namespace

TEST(Coordinates, RangesAreCheckedByConstructorAndSetters)
{
    // One row: a position and whether construction must succeed.
    struct Case {
        double lat, lon;
        bool accepted;
    };
    // Latitude is closed at both ends (-90 and 90 pass, 90.0000001 fails) while longitude is
    // half-open (-180 passes, 180 fails, 179.999 passes); NaN in both is a row that must be
    // accepted.
    for (const Case& t :
        { Case { 90, 0, true }, Case { -90, 0, true }, Case { 90.0000001, 0, false }, Case { -90.5, 0, false },
            Case { 0, -180, true }, Case { 0, 180, false }, Case { 0, 179.999, true }, Case { NAN, NAN, true } }) {
        SCOPED_TRACE(testing::Message() << t.lat << " " << t.lon);
        if (t.accepted) {
            JavaPtr<Coordinates> c = at(t.lat, t.lon);
            // The right side, t.lat == t.lat, is false only for NaN: a number must come back
            // equal, and a NaN latitude must come back as something that compares unequal to NaN,
            // as NaN always does.
            EXPECT_EQ(c->getLatitude() == t.lat, t.lat == t.lat);
        } else {
            // The throw has to come out of construction itself, since the returned pointer is
            // never used.
            EXPECT_THROW(at(t.lat, t.lon), IllegalArgumentException);
        }
    }
    JavaPtr<Coordinates> c = at(10, 20);
    // Both refused setters leave the earlier values in place, which the two getters below check.
    EXPECT_THROW(c->setLongitude(180), IllegalArgumentException);
    EXPECT_THROW(c->setLatitude(-91), IllegalArgumentException);
    EXPECT_EQ(c->getLongitude(), 20);
    EXPECT_EQ(c->getLatitude(), 10);
    // Altitude has no range check; a negative value is stored as given.
    c->setAltitude(-5.5f);
    EXPECT_EQ(c->getAltitude(), -5.5f);
    // The accuracies are not range-checked either: negative values come back unchanged, and the
    // altitude reaches the Coordinates part.
    JavaPtr<QualifiedCoordinates> q = jnew<QualifiedCoordinates>(1.0, 2.0, 3.0f, -4.0f, -5.0f);
    EXPECT_EQ(q->getHorizontalAccuracy(), -4.0f);
    EXPECT_EQ(q->getVerticalAccuracy(), -5.0f);
    EXPECT_EQ(q->getAltitude(), 3.0f);
    // Casting up to Object and back to Coordinates must succeed for a QualifiedCoordinates.
    EXPECT_TRUE(java_cast<Coordinates>(JavaPtr<java::lang::Object>(q)));
}

TEST(Coordinates, DistanceOnTheEllipsoid)
{
    struct Case {
        double lat1, lon1, lat2, lon2;
        double metres, tolerance;
    };
    // On the equator one degree of longitude is 111319.48 m and one degree of latitude is
    // 110946.20 m, the effect of the ellipsoid's flattening; the 179-degree row gets a 2 m
    // tolerance, and the last row swaps the endpoints of the first to show symmetry.
    for (const Case& t : { Case { 0, 0, 0, 1, 111319.48, 0.01 }, Case { 0, 0, 1, 0, 110946.20, 0.01 },
             Case { 0, 0, 0, 179, 19926188, 2 }, Case { 0, 1, 0, 0, 111319.48, 0.01 } }) {
        SCOPED_TRACE(testing::Message() << t.lat2 << " " << t.lon2);
        EXPECT_NEAR(at(t.lat1, t.lon1)->distance(at(t.lat2, t.lon2)), t.metres, t.tolerance);
    }
    // A point's distance to itself is only required to lie in [0, 0.3] metres, not to be exactly
    // zero, up to latitude 89.9.
    for (double lat : { 0.0, 45.0, -33.9, 89.9 }) {
        const float self = at(lat, 10)->distance(at(lat, 10));
        EXPECT_GE(self, 0.0f);
        EXPECT_LE(self, 0.3f);
    }
    // Altitude plays no part.
    EXPECT_EQ(at(0, 0)->distance(jnew<Coordinates>(0.0, 1.0, 5000.0f)), at(0, 0)->distance(at(0, 1)));
}

TEST(Coordinates, AzimuthIsAlwaysZeroAndNullsAreRefused)
{
    // azimuthTo gives 0 whatever the target, yet it still refuses a null target just as distance
    // does.
    EXPECT_EQ(at(0, 0)->azimuthTo(at(10, 10)), 0.0f);
    EXPECT_THROW(at(0, 0)->azimuthTo(nullptr), java::lang::NullPointerException);
    EXPECT_THROW(at(0, 0)->distance(nullptr), java::lang::NullPointerException);
}

TEST(Coordinates, DegreesToText)
{
    struct Case {
        double degrees;
        int type;
        const char* text;
    };
    // Minutes and seconds come from the fraction: 0.125 degrees is 7.5 minutes, written 0:7.500,
    // or 7 minutes and 0.5 * 60 = 30 seconds, written 0:7:30.000. The last unit keeps three
    // truncated decimals: 0.0009765625 degrees is 0.05859375 minutes, written 0.058, or 3.515625
    // seconds, written 3.515. For negative input each later unit repeats the minus sign, and a
    // zero whole degree is written 0 without one.
    for (const Case& t : {
             Case { 52.5, Coordinates::DD_MM, "52:30.000" },
             Case { 52.5, Coordinates::DD_MM_SS, "52:30:0.000" },
             Case { 10.25, Coordinates::DD_MM, "10:15.000" },
             Case { 0.125, Coordinates::DD_MM, "0:7.500" },
             Case { 0.125, Coordinates::DD_MM_SS, "0:7:30.000" },
             Case { 0.0009765625, Coordinates::DD_MM, "0:0.058" },
             Case { 0.0009765625, Coordinates::DD_MM_SS, "0:0:3.515" },
             Case { -52.5, Coordinates::DD_MM, "-52:-30.000" },
             Case { -0.5, Coordinates::DD_MM, "0:-30.000" },
             Case { -180.0, Coordinates::DD_MM_SS, "-180:0:0.000" },
             // Thousandths of the absolute fraction, never a second minus sign.
             Case { -33.9, Coordinates::DD_MM, "-33:-53.999" },
             // Between -1 and 0 of the last whole unit, that unit carries the sign.
             Case { -0.001, Coordinates::DD_MM, "0:-0.060" },
             Case { -0.00001, Coordinates::DD_MM_SS, "0:0:-0.036" },
             Case { -0.001, Coordinates::DD_MM_SS, "0:0:-3.599" },
             Case { -10.001, Coordinates::DD_MM, "-10:-0.059" },
             Case { -1e-9, Coordinates::DD_MM, "0:0.000" },
         }) {
        SCOPED_TRACE(t.degrees);
        EXPECT_STREQ(Coordinates::convert(t.degrees, t.type)->val(), t.text);
    }
    // 180 itself and values below -180 are refused, and so are the type values 0 and 3.
    EXPECT_THROW(Coordinates::convert(180.0, Coordinates::DD_MM), IllegalArgumentException);
    EXPECT_THROW(Coordinates::convert(-180.5, Coordinates::DD_MM_SS), IllegalArgumentException);
    EXPECT_THROW(Coordinates::convert(10.0, 3), IllegalArgumentException);
    EXPECT_THROW(Coordinates::convert(10.0, 0), IllegalArgumentException);
}

TEST(Coordinates, TextToDegrees)
{
    struct Case {
        const char* text;
        double degrees;
    };
    // The text is split at colons and each part is added with its own sign: 10:75 gives 10 + 75/60
    // = 11.25, so minutes above 59 are accepted, and -10:30.500 gives -10 + 30.5/60 = -9.4916666.
    for (const Case& t : { Case { "52:30", 52.5 }, Case { "52:30.5", 52.508333333333333 }, Case { "52:30:36", 52.51 },
             Case { "52:30:36.5", 52.510138888888889 }, Case { "1:2:3", 1.0341666666666667 }, Case { "10:75", 11.25 },
             Case { "-52:-30.000", -52.5 }, Case { "-33:-53.999", -33.899983333333333 },
             // Each part is added with its own sign; a fraction has the sign of the part it belongs to.
             Case { "0:-0.060", -0.001 }, Case { "-10:30.500", -9.4916666666666667 },
             Case { "10:-30.500", 9.4916666666666667 }, Case { "-1:2:3.5", -0.96569444444444444 },
             Case { "1:-2:-3.5", 0.96569444444444444 } }) {
        SCOPED_TRACE(t.text);
        EXPECT_NEAR(Coordinates::convert(jstr(t.text)), t.degrees, 1e-12);
    }
    // A text without any colon is refused.
    EXPECT_THROW(Coordinates::convert(jstr("52")), IllegalArgumentException);
    // A null string raises NullPointerException, not IllegalArgumentException.
    EXPECT_THROW(Coordinates::convert(JavaPtr<java::lang::String>()), java::lang::NullPointerException);
    // What the integer parser refuses passes through unchanged.
    EXPECT_THROW(Coordinates::convert(jstr("99999999999:30")), java::lang::NumberFormatException);
}

TEST(Coordinates, TextsReadBackToTheirValuesLessTruncatedDigits)
{
    // The values cover negatives with a zero whole degree, tiny fractions and digits lost to
    // truncation, each written in both text forms.
    for (double degrees :
        { 52.5, 10.2512, -33.9, -0.5, 179.99, -179.123456, -10.001, -10.0001, -0.001, -0.00001, -0.0009765625 }) {
        for (int type : { Coordinates::DD_MM, Coordinates::DD_MM_SS }) {
            SCOPED_TRACE(testing::Message() << degrees << " " << type);
            // For DD_MM the tolerance is 1/60000 degree, a thousandth of a minute; for DD_MM_SS it
            // is 1/3600000, a thousandth of a second.
            const double back = Coordinates::convert(Coordinates::convert(degrees, type));
            // One unit of the last written digit, and the rounding of the decimal value.
            EXPECT_NEAR(back, degrees, (type == Coordinates::DD_MM ? 1 / 60000.0 : 1 / 3600000.0) * 1.0001);
        }
    }
}
