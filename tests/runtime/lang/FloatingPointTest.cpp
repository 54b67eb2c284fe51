/*
 * Pins Double and Float behaviour: that the build rounds each multiply and add on its own, the
 * fixed-point text of toString, the character-by-character parseDouble, bit conversions,
 * saturating boxed conversions, and numeric equality against bit hashing. Expected values are the
 * ones the runtime gives. They are compared as bit patterns wherever the sign of zero or the last
 * bit matters.
 */
#include "StringTestSupport.h"
#include "java/lang/Double.h"
#include "java/lang/Float.h"
#include "java/lang/NumberFormatException.h"
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace java::lang;

namespace {

// Copies the characters into a std::string, so EXPECT_EQ compares text rather than pointers.
std::string narrow(const JavaPtr<String>& s) { return s->val(); }

// Comparing bits tells -0.0 from 0.0 and catches a one-unit difference that a tolerance would
// hide.
uint64_t bitsOf(double d) { return std::bit_cast<uint64_t>(d); }

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(FloatingPoint, BuildDoesNotContractIntoFusedMultiplyAdd)
{
    // a * a is 1 + 2^-29 + 2^-60; rounded on its own the 2^-60 is lost, a fused multiply-add keeps it.
    volatile double a = 1.0 + 0x1p-30;
    // volatile stops the compiler from folding the product at build time, so the multiply and add
    // run in the built code.
    volatile double c = -(1.0 + 0x1p-29);
    double x = a;
    double y = c;
    // Rounded separately, a*a becomes 1 + 2^-29 and adding y gives exactly 0. Fused, the result
    // would be 2^-60.
    double r = x * x + y;
    EXPECT_EQ(r, 0.0) << "the build fuses multiplications into additions (-ffp-contract)";
    // The runtime's own polynomials see the same: these values need every step rounded on its own.
    EXPECT_EQ(bitsOf(Double::parseDouble(jstr("0.3"))), bitsOf(0.30000000000000004));
}

TEST(FloatingPoint, DoubleToStringIsFixedPoint)
{
    struct Case {
        double d;
        const char* text;
    };
    // -0.0 prints as "0.0", so the sign of zero is dropped. 2.675 and 2.2f come out as long exact
    // digit strings, not as the short text they were written as. Even the largest double is
    // written out in full.
    const Case cases[] = {
        { 5.0, "5.0" },
        { 0.5, "0.5" },
        { -0.5, "-0.5" },
        { -2.5, "-2.5" },
        { 0.0, "0.0" },
        { -0.0, "0.0" },
        { 100.25, "100.25" },
        { -1234.5678, "-1234.5678" },
        { 123.456, "123.456" },
        { 1.0 / 3.0, "0.33333333333333330" },
        { 2.675, "2.67499999999999982" },
        { static_cast<double>(0.1f), "0.1" },
        { static_cast<double>(2.2f), "2.20000004768371582" },
        { 2147483647.0, "2147483647.0" },
        { -2147483648.0, "-2147483648.0" },
        { 1e-8, "0.0" }, // the fraction stops once what is left is at most 1e-7
        { 0.00000015, "0.00000015" },
        // Beyond the 32-bit range: the 64-bit integer part, then exact digits; never an exponent.
        { 2147483648.5, "2147483648.5" },
        { -4294967296.25, "-4294967296.25" },
        { 1e15, "1000000000000000.0" },
        { 9223372036854775808.0, "9223372036854775808.0" },
        { -1e20, "-100000000000000000000.0" },
        { 1.7976931348623157e308,
            "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
            "7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
            "8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
            "124858368"
            ".0" },
        { notANumber, "NaN" },
        { infinity, "Infinity" },
        { -infinity, "-Infinity" },
    };
    // A failure prints the expected text, which names the case.
    for (const Case& c : cases)
        EXPECT_EQ(narrow(Double::toString(c.d)), c.text) << c.text;
    EXPECT_EQ(narrow(Float::toString(2.2f)), "2.20000004768371582");
    EXPECT_EQ(narrow(Float::toString(0.1f)), "0.1");
    EXPECT_EQ(narrow(jnew<Double>(-0.75)->toString()), "-0.75");
    EXPECT_EQ(narrow(jnew<Float>(1.5f)->toString()), "1.5");
}

TEST(FloatingPoint, ParseDoubleReadsSignDigitsAndPoints)
{
    struct Case {
        const char* text;
        double value;
    };
    // The parser takes an optional leading minus, then digits and points, and stops at the first
    // other character. So "12x" gives 12, "1e5" gives 1 and "1-2" gives 1, while a leading "+", a
    // space or "NaN" stops it at once and gives 0. Trace of "1.5.5": 1, then 0.5 at scale 0.1; the
    // second point resets the scale to 0.1, so the last 5 adds 0.5 again, giving 2.0.
    const Case cases[] = {
        { "3.14", 3.14 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "-2.5", -2.5 },
        { "1.5.5", 2.0 }, // a second point restarts the fraction scale
        { "12x", 12.0 },
        { "1e5", 1.0 },
        { "+1", 0.0 },
        { "", 0.0 },
        { "1-2", 1.0 },
        { " 1", 0.0 },
        { "NaN", 0.0 },
        { "0.3", 0.30000000000000004 }, // the repeated 0.1 scale, one unit above the nearest double
        { "123456789012", 123456789012.0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitsOf(Double::parseDouble(jstr(c.text))), bitsOf(c.value)) << c.text;
    // A lone minus negates zero, and only the bits can tell the resulting -0.0 from 0.0.
    EXPECT_EQ(bitsOf(Double::parseDouble(jstr("-"))), bitsOf(-0.0));
    // Digits after a fraction scale that underflowed add nothing, and never move before the point.
    std::string tiny = "0." + std::string(400, '0') + "9";
    // The nonzero digit sits 401 places after the point, yet the result is exactly 0.
    EXPECT_EQ(Double::parseDouble(jstr(tiny.c_str())), 0.0);
    EXPECT_EQ(Float::parseFloat(jstr("0.1")), 0.1f);
    // A value past float range gives float infinity rather than throwing.
    EXPECT_EQ(Float::parseFloat(jstr(("1" + std::string(60, '0')).c_str())), std::numeric_limits<float>::infinity());
    // A null String throws from each entry point, while the empty string above only gives 0.
    EXPECT_THROW(Double::parseDouble(JavaPtr<String>()), NumberFormatException);
    EXPECT_THROW(Float::parseFloat(JavaPtr<String>()), NumberFormatException);
    EXPECT_THROW(Double::valueOf(JavaPtr<String>()), NumberFormatException);
    EXPECT_EQ(Double::valueOf(jstr("2.5"))->doubleValue(), 2.5);
    EXPECT_EQ(Float::valueOf(jstr("2.5"))->floatValue(), 2.5f);
}

TEST(FloatingPoint, BitConversionsKeepEveryPattern)
{
    const uint64_t patterns[] = { 0, 0x8000000000000000ull, 0x7FF0000000000000ull, 0x7FF8000000000001ull,
        0xFFF4000000000000ull, 0x0000000000000001ull, 0x400921FB54442D18ull };
    for (uint64_t p : patterns) {
        long long bits = static_cast<long long>(p);
        // Each pattern must survive longBitsToDouble followed by doubleToLongBits unchanged, so
        // neither conversion rewrites a pattern.
        EXPECT_EQ(Double::doubleToLongBits(Double::longBitsToDouble(bits)), bits) << std::hex << p;
    }
    EXPECT_EQ(Double::doubleToLongBits(1.0), 0x3FF0000000000000LL);
    EXPECT_EQ(Float::floatToIntBits(1.0f), 0x3F800000);
    EXPECT_EQ(Float::floatToIntBits(Float::intBitsToFloat(0x7FC00001)), 0x7FC00001);
    EXPECT_EQ(Float::intBitsToFloat(0x40490FDB), 3.14159274f);
    // The layer treats every value as finite.
    EXPECT_FALSE(Double::isNaN(notANumber));
    EXPECT_FALSE(Double::isInfinite(infinity));
    EXPECT_FALSE(Float::isNaN(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(jnew<Double>(notANumber)->isNaN());
}

TEST(FloatingPoint, BoxedConversionsSaturate)
{
    struct Case {
        double d;
        int i;
        short s;
        signed char b;
        long long l;
    };
    // intValue saturates, and the short and byte columns match the low bits of that saturated int.
    // For example, 3.0e9 gives 2147483647, whose low 16 and 8 bits are all ones, so both are -1.
    // For 300.7, truncation gives 300, and 300 - 256 gives the byte 44. longValue saturates on its
    // own wider range, so 3.0e9 stays whole. NaN gives 0 in every column.
    const Case cases[] = {
        { 3.0e9, 2147483647, -1, -1, 3000000000LL },
        { -3.0e9, -2147483647 - 1, 0, 0, -3000000000LL },
        { 300.7, 300, 300, 44, 300 },
        { -1.9, -1, -1, -1, -1 },
        { notANumber, 0, 0, 0, 0 },
        { 1e300, 2147483647, -1, -1, 9223372036854775807LL },
        { -infinity, -2147483647 - 1, 0, 0, -9223372036854775807LL - 1 },
    };
    for (const Case& c : cases) {
        JavaPtr<Double> d = jnew<Double>(c.d);
        EXPECT_EQ(d->intValue(), c.i) << c.d;
        EXPECT_EQ(d->shortValue(), c.s) << c.d;
        EXPECT_EQ(d->byteValue(), c.b) << c.d;
        EXPECT_EQ(d->longValue(), c.l) << c.d;
    }
    JavaPtr<Float> f = jnew<Float>(300.7f);
    EXPECT_EQ(f->byteValue(), 44);
    EXPECT_EQ(jnew<Float>(3.0e9f)->intValue(), 2147483647);
    EXPECT_EQ(jnew<Float>(0.1)->floatValue(), 0.1f); // the double constructor rounds
    // Narrowing 1e300 to float gives infinity, both for a Float built from a double and for
    // Double::floatValue.
    EXPECT_EQ(jnew<Float>(1e300)->floatValue(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(jnew<Double>(1e300)->floatValue(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(jnew<Double>(0.1)->floatValue(), 0.1f);
    EXPECT_EQ(jnew<Float>(0.1f)->doubleValue(), static_cast<double>(0.1f));
}

TEST(FloatingPoint, EqualityIsNumericHashesAreBits)
{
    JavaPtr<Double> zero = jnew<Double>(0.0);
    JavaPtr<Double> negativeZero = jnew<Double>(-0.0);
    // equals compares values, so 0.0 equals -0.0, while hashCode comes from the bits, so the two
    // zeros hash differently.
    EXPECT_TRUE(zero->equals(JavaPtr<Object>(negativeZero)));
    EXPECT_NE(zero->hashCode(), negativeZero->hashCode());
    // NaN never equals NaN, a Float is never equal to a Double of the same value, and nothing
    // equals null.
    EXPECT_FALSE(jnew<Double>(notANumber)->equals(JavaPtr<Object>(jnew<Double>(notANumber))));
    EXPECT_FALSE(zero->equals(JavaPtr<Object>(jnew<Float>(0.0f))));
    EXPECT_FALSE(zero->equals(JavaPtr<Object>()));
    // The bits of 1.0 are 0x3FF0000000000000, and its hash is the high word, 0x3FF00000. A pattern
    // whose ones all lie in the low word therefore hashes to 0.
    EXPECT_EQ(jnew<Double>(1.0)->hashCode(), 0x3FF00000); // high 32 bits only
    EXPECT_EQ(jnew<Double>(Double::longBitsToDouble(0x00000000FFFFFFFFLL))->hashCode(), 0);

    JavaPtr<Float> one = jnew<Float>(1.0f);
    EXPECT_EQ(one->hashCode(), 0x3F800000);
    EXPECT_TRUE(jnew<Float>(0.0f)->equals(JavaPtr<Object>(jnew<Float>(-0.0f))));
    // The Float built from the double 1.0 rounds to 1.0f and so equals one.
    EXPECT_TRUE(one->equals(JavaPtr<Object>(jnew<Float>(1.0))));
    EXPECT_FALSE(one->equals(JavaPtr<Object>(jnew<Double>(1.0))));
}
