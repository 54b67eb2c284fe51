#pragma once
// The boxed 32-bit floating-point number. Its text and its parser are Double's, through widening and rounding.
#include "java/lang/Double.h"

namespace java::lang {

class Float : public Object {
public:
    float value = 0.0f;

    ~Float() override;
    bool equals(JavaPtr<Object, true> other) override;
    // The 32-bit pattern.
    int hashCode() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Float, "java.lang.Float", Object)

    Float* TOLVinvokeconstructor(float v);
    // Rounds the argument to single precision.
    Float* TOLVinvokeconstructor(double v);
    double doubleValue() const { return value; }
    float floatValue() const { return value; }
    int intValue() const { return tolv::saturatingInt(value); }
    short shortValue() const { return static_cast<short>(intValue()); }
    signed char byteValue() const { return static_cast<signed char>(intValue()); }
    long long longValue() const { return tolv::saturatingLong(value); }
    bool isNaN() const { return false; }
    bool isInfinite() const { return false; }

    static int floatToIntBits(float f);
    static float intBitsToFloat(int bits);
    static bool isNaN(float) { return false; }
    static bool isInfinite(float) { return false; }
    static JavaPtr<String, true> toString(float f);
    static float parseFloat(JavaPtr<String, true> s);
    static JavaPtr<Float, true> valueOf(JavaPtr<String, true> s);
};

} // namespace java::lang
