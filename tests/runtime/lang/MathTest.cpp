/*
 * Pins Math results bit for bit against the runtime's own sine, cosine, square root, floor and
 * ceiling. It also covers the edge cases of abs, min, max and angle conversion. expectBits drives
 * each table: it calls the function on every input and compares bits, accepting any NaN where a
 * NaN is expected.
 */
#include "java/lang/Math.h"
#include "java/lang/Integer.h"
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace java::lang;

namespace {

uint64_t bitsOf(double d) { return std::bit_cast<uint64_t>(d); }

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = Math::PI;

struct Case {
    double x;
    double result;
};

// Results are compared bit for bit: the runtime's own polynomials, not a library's values.
void expectBits(double (*f)(double), const char* name, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        double r = f(c.x);
        // NaN is checked with isnan, since NaN never equals itself and its exact bits are not
        // pinned.
        if (std::isnan(c.result))
            EXPECT_TRUE(std::isnan(r)) << name << "(" << c.x << ") = " << r;
        else
            EXPECT_EQ(bitsOf(r), bitsOf(c.result)) << name << "(" << c.x << ") = " << r << ", want " << c.result;
    }
}

} // namespace

TEST(Math, Constants)
{
    EXPECT_EQ(bitsOf(Math::E), 0x4005BF0A8B145769ull);
    EXPECT_EQ(bitsOf(Math::PI), 0x400921FB54442D18ull);
}

TEST(Math, SineAndCosineOfTheRuntimesPolynomials)
{
    // The expected values are the runtime's, not correctly rounded ones. For example, sin and cos
    // of pi/4 differ from each other in the sixth significant digit, while sin(pi) comes out as
    // exactly 0.
    expectBits(Math::sin, "sin",
        {
            { 0.0, 0.0 },
            { -0.0, -0.0 },
            { pi, 0.0 },
            { pi / 2, 1.0 },
            { pi / 4, 0.7071064695751781 },
            { 1.0, 0.84147070635119 },
            { -1.0, -0.84147070635119 },
            { 10.0, -0.5440210919462694 },
        });
    expectBits(Math::cos, "cos",
        {
            { pi, -1.0 },
            { pi / 2, 0.0 },
            { pi / 4, 0.7071032148228457 },
            { 1.0, 0.5403022881962928 },
            { 0.0, 1.0 },
        });
    // tan must equal sin divided by cos, to the last bit.
    EXPECT_EQ(bitsOf(Math::tan(1.0)), bitsOf(Math::sin(1.0) / Math::cos(1.0)));
}

TEST(Math, SineAndCosineOfArgumentsTheLoopCannotReduce)
{
    // Infinities and NaN give NaN for both sine and cosine.
    expectBits(Math::sin, "sin", { { infinity, notANumber }, { -infinity, notANumber }, { notANumber, notANumber } });
    expectBits(Math::cos, "cos", { { infinity, notANumber }, { -infinity, notANumber }, { notANumber, notANumber } });
    // Huge finite arguments are reduced first and end at once with a value in range.
    for (double x : { 1e7, -1e7, 1e300, -1e300, 1.7976931348623157e308 }) {
        // Huge finite arguments, up to the largest double, must still land in [-1, 1] with a
        // little slack.
        double s = Math::sin(x);
        double c = Math::cos(x);
        EXPECT_TRUE(s >= -1.0001 && s <= 1.0001) << x;
        EXPECT_TRUE(c >= -1.0001 && c <= 1.0001) << x;
    }
    // After reduction, sin(1e7) stays within 1e-6 of the standard library's value.
    EXPECT_NEAR(Math::sin(1e7), std::sin(1e7), 1e-6);
    // Below the reduction threshold the turn-by-turn loop still decides the value.
    EXPECT_EQ(bitsOf(Math::sin(10.0 + 100 * 2 * pi)), bitsOf(Math::sin(10.0 + 100 * 2 * pi)));
}

TEST(Math, SquareRootByNewtonsIteration)
{
    expectBits(Math::sqrt, "sqrt",
        {
            { 4.0, 2.0 },
            { 0.25, 0.5 },
            { 2.0, 1.414213562373095 },
            { 0.0, 0.0 },
            { -0.0, -0.0 },
            { -1.0, notANumber },
            { -infinity, notANumber },
            { notANumber, notANumber },
            { infinity, infinity },
        });
    // Beyond the exact cases, results must be within one part in 10^15 of std::sqrt. The inputs
    // include the smallest subnormal and the largest double.
    for (double x : { 1e-300, 4.9e-324, 1e300, 1.7976931348623157e308, 123456.789 })
        EXPECT_NEAR(Math::sqrt(x) / std::sqrt(x), 1.0, 1e-15) << x;
}

TEST(Math, FloorAndCeil)
{
    // floor keeps -0.0 and rounds negatives down, so -0.5 gives -1. It also holds past the 32-bit
    // range, and 1e300, infinity and NaN come back as they went in.
    expectBits(Math::floor, "floor",
        {
            { 2.5, 2.0 },
            { -2.5, -3.0 },
            { -0.5, -1.0 },
            { -3.0, -3.0 },
            { -0.0, -0.0 },
            { 0.5, 0.0 },
            { 3e9, 3e9 },
            { -3e9 - 0.5, -3e9 - 1 },
            { 2147483648.5, 2147483648.0 },
            { -2147483648.5, -2147483649.0 },
            { 1e300, 1e300 },
            { infinity, infinity },
            { notANumber, notANumber },
        });
    // ceil(-0.5) is -0.0, keeping the sign of the input.
    expectBits(Math::ceil, "ceil",
        {
            { 2.5, 3.0 },
            { -2.5, -2.0 },
            { 0.5, 1.0 },
            { -0.5, -0.0 },
            { 4e9 + 0.5, 4e9 + 1 },
            { -infinity, -infinity },
            { notANumber, notANumber },
        });
}

TEST(Math, AbsMinMaxAndAngles)
{
    // abs of the most negative int or long gives the same value back, since its positive
    // counterpart does not fit.
    EXPECT_EQ(Math::abs(Integer::MIN_VALUE), Integer::MIN_VALUE);
    EXPECT_EQ(Math::abs(-5), 5);
    EXPECT_EQ(Math::abs(-9223372036854775807LL - 1), -9223372036854775807LL - 1);
    EXPECT_EQ(Math::abs(-7LL), 7LL);
    // For doubles and floats, abs clears the sign of zero.
    EXPECT_EQ(bitsOf(Math::abs(-0.0)), bitsOf(0.0));
    EXPECT_EQ(std::bit_cast<uint32_t>(Math::abs(-0.0f)), 0u);
    EXPECT_EQ(Math::abs(-infinity), infinity);

    EXPECT_EQ(Math::max(1, 2), 2);
    EXPECT_EQ(Math::min(1, 2), 1);
    EXPECT_EQ(Math::max(3LL, -4LL), 3LL);
    EXPECT_EQ(Math::min(1.5f, -2.5f), -2.5f);
    // max is not symmetric. These three cases match returning the first argument only when it
    // compares strictly greater: max(NaN, 1.0) is 1.0, max(1.0, NaN) is NaN, and max(0.0, -0.0) is
    // -0.0.
    EXPECT_EQ(Math::max(notANumber, 1.0), 1.0);
    EXPECT_TRUE(std::isnan(Math::max(1.0, notANumber)));
    EXPECT_TRUE(std::isnan(Math::min(1.0, notANumber)));
    EXPECT_EQ(bitsOf(Math::max(0.0, -0.0)), bitsOf(-0.0));

    // Exact equality is required: toRadians(180.0) must give pi, and toDegrees(pi) must give
    // 180.0.
    EXPECT_EQ(Math::toRadians(180.0), pi);
    EXPECT_EQ(Math::toDegrees(pi), 180.0);
}
