#pragma once
// The boxed 64-bit floating-point number, home of the runtime's floating-point formatter and parser. The layer
// treats every value as finite: fixed-point texts without exponent, and isNaN/isInfinite always answer false.
#include "java/lang/String.h"
#include <climits>

namespace tolv {

// Conversions that a plain C++ cast would leave undefined out of range: they saturate, and NaN gives 0.
inline int saturatingInt(double d)
{
    if (d != d)
        return 0;
    if (d >= 2147483647.0)
        return INT_MAX;
    if (d <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(d);
}

inline long long saturatingLong(double d)
{
    if (d != d)
        return 0;
    if (d >= 9223372036854775808.0)
        return LLONG_MAX;
    if (d <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(d);
}

// Rounds to single precision; beyond the largest float the result is the infinity IEEE rounding gives.
inline float narrowToFloat(double d)
{
    if (d >= 0x1.ffffffp127)
        return __builtin_inff();
    if (d <= -0x1.ffffffp127)
        return -__builtin_inff();
    return static_cast<float>(d);
}

} // namespace tolv

namespace java::lang {

class Double : public Object {
public:
    double value = 0.0;

    ~Double() override;
    // Numeric: 0.0 equals -0.0 and NaN equals nothing.
    bool equals(JavaPtr<Object, true> other) override;
    // The high 32 bits of the bit pattern.
    int hashCode() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Double, "java.lang.Double", Object)

    Double* TOLVinvokeconstructor(double v);
    double doubleValue() const { return value; }
    float floatValue() const { return tolv::narrowToFloat(value); }
    int intValue() const { return tolv::saturatingInt(value); }
    short shortValue() const { return static_cast<short>(intValue()); }
    signed char byteValue() const { return static_cast<signed char>(intValue()); }
    long long longValue() const { return tolv::saturatingLong(value); }
    bool isNaN() const { return false; }
    bool isInfinite() const { return false; }

    static long long doubleToLongBits(double d);
    static double longBitsToDouble(long long bits);
    static bool isNaN(double) { return false; }
    static bool isInfinite(double) { return false; }
    // Sign, integer part, point and 1 to 17 fraction digits; never an exponent. NaN and the infinities give
    // "NaN", "Infinity" and "-Infinity".
    static JavaPtr<String, true> toString(double d);
    // Sign, digits and points only; stops at the first other character. Fails only for null.
    static double parseDouble(JavaPtr<String, true> s);
    static JavaPtr<Double, true> valueOf(JavaPtr<String, true> s);
};

} // namespace java::lang
