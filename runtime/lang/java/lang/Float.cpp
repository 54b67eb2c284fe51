/*
 * Bodies of the boxed float. Construction stores the value, and equality and the hash use the raw
 * value and its bit pattern. Text and parsing borrow Double's formatter and parser, widening to
 * double on the way out and rounding with narrowToFloat on the way in.
 */
#include "java/lang/Float.h"
#include <bit>

namespace java::lang {

Float::~Float() = default;

Float* Float::TOLVinvokeconstructor(float v)
{
    Object::TOLVinvokeconstructor();
    value = v;
    return this;
}

Float* Float::TOLVinvokeconstructor(double v) { return TOLVinvokeconstructor(tolv::narrowToFloat(v)); }

// Numeric comparison with ==, so 0.0f equals -0.0f, and an other that does not cast to Float gives
// false.
bool Float::equals(JavaPtr<Object, true> other)
{
    JavaPtr<Float, true> f = java_cast<Float>(other);
    return f && f->value == value;
}

int Float::hashCode() { return floatToIntBits(value); }

JavaPtr<String, true> Float::toString() { return Double::toString(static_cast<double>(value)); }

int Float::floatToIntBits(float f) { return std::bit_cast<int32_t>(f); }

float Float::intBitsToFloat(int bits) { return std::bit_cast<float>(static_cast<int32_t>(bits)); }

JavaPtr<String, true> Float::toString(float f) { return Double::toString(static_cast<double>(f)); }

// The text is parsed as a double, then rounded to single precision, so values past the largest
// float become infinities.
float Float::parseFloat(JavaPtr<String, true> s) { return tolv::narrowToFloat(Double::parseDouble(s)); }

JavaPtr<Float, true> Float::valueOf(JavaPtr<String, true> s)
{
    JavaPtr<Float, true> made = new Float();
    made->TOLVinvokeconstructor(parseFloat(s));
    return made;
}

} // namespace java::lang
