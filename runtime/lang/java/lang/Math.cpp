/*
 * Implements the runtime's Math functions: absolute values by sign-bit masking or unsigned
 * negation, and sine and cosine by reducing the angle into [-π, π]. Sine and cosine then call each
 * other until the angle is small enough for a short Taylor polynomial. Square root uses Newton's
 * iteration, and floor uses integer truncation with a correction for negative fractions.
 */
#include "java/lang/Math.h"
#include <bit>
#include <cmath>
#include <cstdint>

namespace java::lang {

namespace {

    constexpr double twoPi = 6.283185307179586;
    constexpr double halfPi = 1.5707963267948966;
    constexpr double quarterPi = 0.7853981633974483;
    constexpr double threeQuarterPi = 2.356194490192345;
    constexpr double pi = Math::PI;

    // Flips only the sign bit, so zero becomes negative zero and NaN stays NaN.
    double negate(double x) { return std::bit_cast<double>(std::bit_cast<uint64_t>(x) ^ (uint64_t(1) << 63)); }

    // NaN fails x == x, and an infinity gives infinity minus infinity, which is NaN, so only
    // finite values pass.
    bool finite(double x) { return x == x && x - x == 0.0; }

    // Beyond this the turn-by-turn reduction would take too long; an exact remainder brings it back first.
    double preReduce(double x) { return x > 1e6 || x < -1e6 ? std::fmod(x, twoPi) : x; }

    // Subtracts or adds whole turns until the angle lies in [-π, π]; for example, 7.0 becomes
    // about 0.717.
    double reduceTurns(double b)
    {
        while (b > pi)
            b = b - twoPi;
        while (b < -pi)
            b = b + twoPi;
        return b;
    }

} // namespace

Math::~Math() = default;

// Negating in unsigned arithmetic avoids signed overflow, so the most negative int wraps back to
// itself.
int Math::abs(int a) { return a < 0 ? static_cast<int>(0u - static_cast<unsigned>(a)) : a; }

long long Math::abs(long long a)
{
    return a < 0 ? static_cast<long long>(0ull - static_cast<unsigned long long>(a)) : a;
}

float Math::abs(float a) { return std::bit_cast<float>(std::bit_cast<uint32_t>(a) & 0x7FFFFFFFu); }

double Math::abs(double a) { return std::bit_cast<double>(std::bit_cast<uint64_t>(a) & ~(uint64_t(1) << 63)); }

double Math::sin(double x)
{
    if (!finite(x))
        return __builtin_nan("");
    double b = reduceTurns(preReduce(x));
    if (b > threeQuarterPi) {
        b = pi - b;
        b = reduceTurns(b);
    }
    if (b > quarterPi)
        return cos(b - halfPi);
    if (b < -threeQuarterPi)
        return negate(sin(b + pi));
    if (b < -quarterPi)
        return negate(cos(b + halfPi));
    // Horner form of b - b³/6 + b⁵/120 - b⁷/5040.
    double x2 = b * b;
    double t = x2 / -42.0 + 1.0;
    t = (x2 * t) / -20.0 + 1.0;
    t = (x2 * t) / -6.0 + 1.0;
    return t * b;
}

double Math::cos(double x)
{
    if (!finite(x))
        return __builtin_nan("");
    double a = reduceTurns(preReduce(x));
    if (a > threeQuarterPi)
        return negate(cos(pi - a));
    if (a > quarterPi)
        return sin(halfPi - a);
    if (a < -threeQuarterPi)
        return negate(cos(a + pi));
    if (a < -quarterPi)
        return sin(a + halfPi);
    // Horner form of 1 - a²/2 + a⁴/24 - a⁶/720.
    double x2 = a * a;
    double t = x2 / -30.0 + 1.0;
    t = (x2 * t) / -12.0 + 1.0;
    return 1.0 + (x2 * t) * -0.5;
}

double Math::tan(double x) { return sin(x) / cos(x); }

double Math::sqrt(double x)
{
    // Returning x keeps the sign of negative zero.
    if (x == 0.0)
        return x;
    if (!(x > 0.0))
        return __builtin_nan("");
    if (x == __builtin_inf())
        return x;
    double g = x * 0.5;
    // Half the smallest subnormal rounds to zero, and x / 0 would settle on infinity.
    if (g == 0.0)
        g = x;
    // Newton's iteration normally settles in a few hundred steps at most; the cap guards against a cycle.
    for (int i = 0; i < 2000; ++i) {
        double n = (x / g + g) * 0.5;
        if (n == g)
            return n;
        g = n;
    }
    return g;
}

double Math::floor(double a)
{
    if (!(a < 2147483648.0 && a > -2147483648.0))
        return std::floor(a);
    // Truncates toward zero, so a negative fraction such as -2.5 gives -2, and one is subtracted
    // to reach -3.
    double b = static_cast<double>(static_cast<int>(a));
    if (b == a)
        return a;
    if (!(a < 0))
        return b;
    return b - 1.0;
}

double Math::ceil(double x) { return negate(floor(negate(x))); }

double Math::toDegrees(double x) { return (x * 180.0) / PI; }

double Math::toRadians(double x) { return (x * PI) / 180.0; }

} // namespace java::lang
