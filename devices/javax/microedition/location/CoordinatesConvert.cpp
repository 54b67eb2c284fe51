/*
 * Text forms of a coordinate in degrees. convert(double, int) splits the value into truncated
 * degrees, minutes and, for DD_MM_SS, seconds, and each part keeps the value's sign; three digits
 * of the last unit's fraction follow. convert(String) reads the parts with Integer::parseInt and
 * adds them with those same signs.
 */
#include "javax/microedition/location/Coordinates.h"

#include "java/lang/IllegalArgumentException.h"
#include "java/lang/Integer.h"
#include "java/lang/NullPointerException.h"

#include <cstdio>

namespace javax::microedition::location {

using ::java::lang::IllegalArgumentException;
using ::java::lang::Integer;
using ::java::lang::Object;
using ::java::lang::String;

namespace {
    // Truncation toward zero as the platform's double-to-int conversion does it: NaN gives 0.
    int truncated(double v)
    {
        // NaN is the only value that is not equal to itself.
        if (v != v)
            return 0;
        // Values beyond the int range clamp to its ends instead of being converted.
        if (v >= 2147483647.0)
            return 2147483647;
        if (v <= -2147483648.0)
            return -2147483647 - 1;
        return static_cast<int>(v);
    }

    JavaPtr<String, true> digitsOf(int v) { return JavaPtr<String, true>(new String(v)); }

    // The whole part that a fraction follows. Its minus sign is the only one the fraction has, so a value
    // between -1 and 0 of that unit writes "-0" rather than lose its sign.
    JavaPtr<String, true> lastWholeOf(int whole, double fraction)
    {
        // Example: -0.01 degrees in DD_MM gives degrees 0, m = -0.6 and minutes 0, so the output
        // is "0:-0.600". The sign is lost only when the thousandths also truncate to 0.
        if (whole == 0 && truncated(fraction * 1000) < 0)
            return jstr("-0");
        return digitsOf(whole);
    }

    // Thousandths of the absolute fraction, always three digits.
    JavaPtr<String, true> thousandths(double fraction)
    {
        // The absolute fraction is below 1, so t is at most 999; %03d writes 5 thousandths as
        // "005".
        int t = truncated(fraction * 1000);
        if (t < 0)
            t = -t;
        char text[16];
        std::snprintf(text, sizeof text, "%03d", t);
        return jstr(text);
    }

    // Concatenation for this file: the right side is wrapped as an Object and handed to the global
    // String + Object operator.
    JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, const char* b)
    {
        return ::operator+(a, JavaPtr<Object, true>(jstr(b)));
    }
    JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, const JavaPtr<String, true>& b)
    {
        return ::operator+(a, JavaPtr<Object, true>(b));
    }

    // This catches a part like "-0", which parseInt reads as 0 and so cannot carry the sign on its
    // own.
    bool startsNegative(const JavaPtr<String, true>& part) { return part->length() > 0 && part->charAt(0) == '-'; }

    // The digits after a point, one tenth each; negative when the whole part they belong to is.
    double fractionOf(const JavaPtr<String, true>& digits, bool negative)
    {
        // Example: "600" gives 600 times 0.1 three times, which is 0.6. Leading zeros count toward
        // the scale, so "050" gives 0.05.
        double f = Integer::parseInt(digits);
        for (int i = 0; i < digits->length(); ++i)
            f *= 0.1;
        return negative ? -f : f;
    }
} // namespace

JavaPtr<String, true> Coordinates::convert(double coordinate, int outputType)
{
    if (outputType != DD_MM_SS && outputType != DD_MM)
        throw IllegalArgumentException();
    if (coordinate < -180 || coordinate >= 180)
        throw IllegalArgumentException();
    const int degrees = truncated(coordinate);
    // Example: -33.9 gives degrees -33. Rounding makes m -53.99999999999991, so minutes is -53 and
    // the fraction writes 999, giving "-33:-53.999".
    const double m = (coordinate - degrees) * 60;
    const int minutes = truncated(m);
    JavaPtr<String, true> text = digitsOf(degrees) + ":";
    if (outputType == DD_MM)
        return text + lastWholeOf(minutes, m - minutes) + "." + thousandths(m - minutes);
    const double s = (m - minutes) * 60;
    const int seconds = truncated(s);
    // Here the minutes are written with digitsOf, so only the seconds part can come out as "-0".
    return text + digitsOf(minutes) + ":" + lastWholeOf(seconds, s - seconds) + "." + thousandths(s - seconds);
}

double Coordinates::convert(JavaPtr<String, true> coordinate)
{
    if (!coordinate)
        throw ::java::lang::NullPointerException();
    // Only the first colon separates the degrees. A second colon in the rest chooses the DD_MM_SS
    // reading over DD_MM.
    const int colon = coordinate->indexOf(':');
    if (colon < 0)
        throw IllegalArgumentException();
    JavaPtr<String, true> degreesText = coordinate->substring(0, colon);
    const double degrees = Integer::parseInt(degreesText);
    JavaPtr<String, true> rest = coordinate->substring(colon + 1);
    const int second = rest->indexOf(':');
    if (second >= 0) {
        JavaPtr<String, true> minutesText = rest->substring(0, second);
        // Each part is added with its own sign: "-33:-53:-30" gives -33 - 53/60 - 30/3600.
        const double v = Integer::parseInt(minutesText) / 60.0 + degrees;
        JavaPtr<String, true> seconds = rest->substring(second + 1);
        const int point = seconds->indexOf('.');
        if (point < 0)
            return v + Integer::parseInt(seconds) / 3600.0;
        JavaPtr<String, true> wholeText = seconds->substring(0, point);
        const double v2 = Integer::parseInt(wholeText) / 3600.0 + v;
        return v2 + fractionOf(seconds->substring(point + 1), startsNegative(wholeText)) / 3600.0;
    }
    const int point = rest->indexOf('.');
    if (point < 0)
        return degrees + Integer::parseInt(rest) / 60.0;
    JavaPtr<String, true> wholeText = rest->substring(0, point);
    const double v = Integer::parseInt(wholeText) / 60.0 + degrees;
    // Example: "0:-0.600" has the whole part "-0", which parseInt reads as 0. startsNegative makes
    // the fraction -0.6, so the result is -0.01.
    return fractionOf(rest->substring(point + 1), startsNegative(wholeText)) / 60.0 + v;
}

} // namespace javax::microedition::location
