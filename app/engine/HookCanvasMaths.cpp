// Fixed-point maths (10 fraction bits), integer roots and the 48-bit linear congruential generator.
// Arithmetic follows 32-bit two's-complement rules: overflow wraps, division truncates towards zero and right
// shifts are arithmetic.
#include "HookCanvas.h"
#include <cstdlib>

namespace {

// Keeps the low 32 bits as a signed int, so 2^31 wraps to -2^31.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
int32_t mul(int32_t a, int32_t b) { return wrap(int64_t(a) * b); }
// Shifting as unsigned drops the bits pushed out at the top: shl(0x40000000, 1) is the most
// negative int.
int32_t shl(int32_t a, int n) { return static_cast<int32_t>(static_cast<uint32_t>(a) << n); }

constexpr int32_t TWO_PI = 6434;
constexpr int32_t HALF_PI = 1608;
constexpr int32_t QUARTER_PI = 804;
constexpr int32_t THREE_QUARTER_PI = 2412;
constexpr int32_t DEG_180 = 184320;
constexpr int32_t DEG_360 = 368640;

// Reduces a fixed-point angle into [-pi, pi] by whole turns.
int32_t reduceRadians(int32_t n)
{
    // Removes the fewest whole turns that bring n to FPI or below; the 64-bit sums keep this from
    // overflowing near the int limits.
    if (n > HookCanvas::FPI)
        n -= static_cast<int32_t>((int64_t(n) - HookCanvas::FPI + TWO_PI - 1) / TWO_PI * TWO_PI);
    if (n < -HookCanvas::FPI)
        n += static_cast<int32_t>((-int64_t(n) - HookCanvas::FPI + TWO_PI - 1) / TWO_PI * TWO_PI);
    return n;
}

// Into [-180, 180] by whole turns.
int32_t reduceDegrees(int32_t d)
{
    // % keeps the sign of d, so after one fold 190 becomes -170, -190 becomes 170 and 540 becomes
    // 180.
    d %= 360;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Angle of (x, y) from the positive y axis towards the positive x axis. Magnitudes are taken in 64 bits, so
// the most negative int has one like any other value.
int32_t vectorAngle(int64_t x, int64_t y)
{
    // The sign branches and the y < x swap fold every vector into 0 ≤ x ≤ y, so t below is at most
    // 1/√2.
    if (x < 0 && y < 0)
        return vectorAngle(-x, -y) - HookCanvas::FPI;
    if (x < 0)
        return -vectorAngle(-x, y);
    if (y < 0)
        return HookCanvas::FPI - vectorAngle(x, -y);
    if (y < x)
        return HALF_PI - vectorAngle(y, x);
    if (x == 0 && y == 0)
        return 0;
    // y is positive here; the loops scale it into [2048, 4096] without turning the vector, so x*x
    // + y*y stays within 2^25.
    while (y < 2048) {
        x <<= 1;
        y <<= 1;
    }
    while (y > 4096) {
        x >>= 1;
        y >>= 1;
    }
    int32_t r = HookCanvas::sqrt(static_cast<int32_t>(x * x + y * y));
    int32_t t = static_cast<int32_t>((x << 10) / r);
    int32_t s = t * t;
    // Horner form of the arcsine series t(1 + t²/6 + 3t⁴/40 + 5t⁶/112), with 171, 77 and 46 as
    // those coefficients times 1024; for x = y, t is 724 and the result is 801, near 1024·π/4 ≈
    // 804.
    int32_t a1 = (s * 46) >> 20;
    int32_t a2 = (s * (a1 + 77)) >> 20;
    int32_t a3 = (s * (a2 + 171)) >> 20;
    return (t * (a3 + 1024)) >> 10;
}

} // namespace

int HookCanvas::iToF(int a) { return shl(a, 10); }

// Shifting the magnitude truncates towards zero: -1536 (-1.5) gives -1.
int HookCanvas::FToi(int a) { return a >= 0 ? a >> 10 : wrap(-((-int64_t(a)) >> 10)); }

// Rounds halves away from zero: 1536 gives 2 and -1536 gives -2.
int HookCanvas::FToiNearest(int a)
{
    return a >= 0 ? wrap((int64_t(a) + 512) >> 10) : wrap(-((512 - int64_t(a)) >> 10));
}

int HookCanvas::Fmul(int a, int b)
{
    // Working on magnitudes makes the result truncate towards zero for either sign, so Fmul(-1, 1)
    // is 0 while FmulToLong(-1, 1) is -1.
    int64_t magnitude = (std::abs(int64_t(a)) * std::abs(int64_t(b))) >> 10;
    return wrap((a < 0) != (b < 0) ? -magnitude : magnitude);
}

long long HookCanvas::FmulToLong(int a, int b) { return (int64_t(a) * b) >> 10; }

int HookCanvas::Fdiv(int a, int b)
{
    // The reciprocal 2^30 / |b| is truncated before the multiply: b = 3072 (3.0) gives 349525, and
    // a = 1024 then gives 341, about 1/3.
    int64_t magnitude = (std::abs(int64_t(a)) * ((int64_t(1) << 30) / std::abs(int64_t(b)))) >> 20;
    return wrap((a < 0) != (b < 0) ? -magnitude : magnitude);
}

int HookCanvas::max(int a, int b) { return a > b ? a : b; }
int HookCanvas::min(int a, int b) { return a < b ? a : b; }
int HookCanvas::abs(int a) { return a < 0 ? wrap(-int64_t(a)) : a; }

int HookCanvas::sqrt(int a)
{
    if (a <= 0)
        return a;
    // Newton iteration that stops once a guess fails to decrease; for a = 100 the guesses run 100,
    // 50, 26, 14, 10, then 10 again, giving 10. Non-positive input is returned as it is.
    int32_t g = a <= 256 ? a : a <= 65536 ? a >> 4 : a <= 16777216 ? a >> 8 : a >> 12;
    for (;;) {
        int32_t n = wrap((int64_t(a / g) + g) >> 1);
        if (n >= g || n <= 0)
            return n;
        g = n;
    }
}

int HookCanvas::cbrt(int a)
{
    if (a <= 0)
        return a;
    int32_t g = a <= 181 ? a : a <= 32768 ? a >> 5 : a < 5931642 ? a >> 10 : a >> 15;
    for (;;) {
        // g * g wraps for the largest start values; the iteration recovers from the odd step that gives.
        int32_t square = mul(g, g);
        // Division truncates towards zero here; for a = 27 the guesses run 27, 18, 12, 8, 6, 4, 3,
        // then 3 repeats and is returned.
        int32_t n = wrap(int64_t(g) + (int64_t(a / square) - g) / 3);
        if (n >= g || n <= 0)
            return n;
        g = n;
    }
}

int HookCanvas::Fsqrt(int a)
{
    if (a <= 0)
        return a;
    // sqrt(a × 1024) is the fixed-point root; from 2^20 up it is taken as sqrt(a) × 32, which
    // loses the low 5 bits. a = 4096 (4.0) gives 2048 (2.0).
    if (a < (1 << 20))
        return sqrt(a << 10);
    return shl(sqrt(a), 5);
}

int HookCanvas::Fcbrt(int a)
{
    if (a <= 0)
        return a;
    // Every branch takes the cube root of a × 2^20; a = 8192 (8.0) gives cbrt(2^24) = 256, shifted
    // by 3 to 2048 (2.0).
    if (a < 1024)
        return cbrt(a << 20);
    // a << 11 must stay below 2^31, so the middle range ends at 2^20.
    if (a < (1 << 20))
        return shl(cbrt(a << 11), 3);
    return shl(cbrt(shl(a, 2)), 6);
}

int HookCanvas::Fsin(int a)
{
    int32_t n = reduceRadians(a);
    // Folds n into [-π/4, π/4] through sin(π - n), cos(n - π/2), -sin(n + π) and -cos(n + π/2);
    // the calls land inside that range, so the recursion stops there.
    if (n > THREE_QUARTER_PI)
        n = FPI - n;
    if (n > QUARTER_PI)
        return Fcos(n - HALF_PI);
    if (n < -THREE_QUARTER_PI)
        return -Fsin(n + FPI);
    if (n < -QUARTER_PI)
        return -Fcos(n + HALF_PI);
    // n - n³/6 + n⁵/120 in 10-bit fixed point; |n| ≤ 804 keeps n³ within 32 bits.
    int32_t t = (n * n * n / 3) >> 21;
    return n - t + ((n * n * t / 5) >> 22);
}

int HookCanvas::Fcos(int a)
{
    int32_t n = reduceRadians(a);
    if (n > THREE_QUARTER_PI)
        return -Fcos(FPI - n);
    if (n > QUARTER_PI)
        return Fsin(HALF_PI - n);
    if (n < -THREE_QUARTER_PI)
        return -Fcos(n + FPI);
    if (n < -QUARTER_PI)
        return Fsin(n + HALF_PI);
    int32_t h = (n * n) >> 11;
    return 1024 - h + ((n * n * h / 3) >> 22);
}

int HookCanvas::sin(int degrees)
{
    // 143 / 8 = 17.875 ≈ 1024·π/180, so 90 degrees becomes 1608; the loop adds terms up to x⁹/9!.
    int32_t x = (reduceDegrees(degrees) * 143) >> 3;
    int32_t term = x;
    int32_t sum = x;
    for (int k = 2; k <= 8; k += 2) {
        term = (x * term / k) >> 10;
        term = (x * term / (k + 1)) >> 10;
        sum += (k / 2) % 2 ? -term : term;
    }
    return sum;
}

int HookCanvas::cos(int degrees)
{
    int32_t x = (reduceDegrees(degrees) * 143) >> 3;
    int32_t t2 = (x * x / 2) >> 10;
    int32_t t4 = (x * ((x * t2 / 3) >> 10) / 4) >> 10;
    int32_t t6 = (x * ((x * t4 / 5) >> 10) / 6) >> 10;
    int32_t t8 = (x * ((x * t6 / 7) >> 10) / 8) >> 10;
    return 1024 - t2 + t4 - t6 + t8;
}

int HookCanvas::FradToFDeg(int r)
{
    int64_t magnitude = std::abs(int64_t(r));
    // Taking the magnitude modulo TWO_PI first keeps results below 360 degrees; the sign is
    // restored afterwards.
    int32_t degrees = static_cast<int32_t>(((magnitude % TWO_PI) * DEG_180 + HALF_PI) / FPI);
    return r < 0 ? -degrees : degrees;
}

int HookCanvas::FdegToFRad(int d)
{
    int64_t magnitude = std::abs(int64_t(d));
    int32_t radians = static_cast<int32_t>(((magnitude % DEG_360) * FPI + DEG_180 / 2) / DEG_180);
    return d < 0 ? -radians : radians;
}

int HookCanvas::idegToFRad(int d) { return d < 0 ? -FdegToFRad(mul(d, -1024)) : FdegToFRad(mul(d, 1024)); }

int HookCanvas::FradToiDeg(int r) { return FToiNearest(FradToFDeg(r)); }

int HookCanvas::FsinFromiDeg(int d) { return Fsin(FdegToFRad(shl(d, 10))); }
int HookCanvas::FcosFromiDeg(int d) { return Fcos(FdegToFRad(shl(d, 10))); }
int HookCanvas::FsinFromFDeg(int d) { return Fsin(FdegToFRad(d)); }
int HookCanvas::FcosFromFDeg(int d) { return Fcos(FdegToFRad(d)); }

int HookCanvas::vectorToFRad(int x, int y) { return vectorAngle(x, y); }
int HookCanvas::vectorToFDeg(int x, int y) { return FradToFDeg(vectorToFRad(x, y)); }
int HookCanvas::vectorToiDeg(int x, int y) { return FToiNearest(FradToFDeg(vectorToFRad(x, y))); }

// Stored as given; only its low 48 bits affect the next value from random, as higher bits reach
// only masked bits of the product.
void HookCanvas::setRandomNumberSeed(long long seed) { random_seed.store(seed); }

int HookCanvas::random(int n)
{
    constexpr uint64_t mask = (uint64_t(1) << 48) - 1;
    int64_t seed = random_seed.load(std::memory_order_relaxed);
    int64_t next;
    // A failed exchange reloads seed and recomputes, so each call advances the shared seed exactly
    // once.
    do
        next = static_cast<int64_t>((static_cast<uint64_t>(seed) * 0x5DEECE66DULL + 0xB) & mask);
    while (!random_seed.compare_exchange_weak(seed, next, std::memory_order_relaxed));
    int32_t v = static_cast<int32_t>(next >> 17);
    // v lies in [0, 2^31), so the result is in [0, |n| - 1] for either sign of n; n == 0 gives 0.
    return n == 0 ? 0 : v % n;
}

void HookCanvas::randomAddToIntSeed(int a)
{
    // Unsigned add with a carry into the high half: low -1 plus a = 1 gives low 0 and high + 1.
    uint64_t sum = uint64_t(static_cast<uint32_t>(random_seed_low)) + static_cast<uint32_t>(a);
    random_seed_low = static_cast<int32_t>(static_cast<uint32_t>(sum));
    if (sum >> 32)
        random_seed_high = wrap(int64_t(random_seed_high) + 1);
}

short HookCanvas::readShortFromByteArray(JavaPtr<JArray<signed char>, true> b, int i)
{
    // Masking the second byte stops its sign extension from overwriting the first: bytes {-1, -2}
    // give -256 | 254 = -2.
    return static_cast<short>(((*b)[i] << 8) | ((*b)[i + 1] & 0xFF));
}

int HookCanvas::readIntFromByteArray(JavaPtr<JArray<signed char>, true> b, int i)
{
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v = (v << 8) | static_cast<uint8_t>((*b)[i + k]);
    return static_cast<int32_t>(v);
}

long long HookCanvas::readLongFromByteArray(JavaPtr<JArray<signed char>, true> b, int i)
{
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k)
        v = (v << 8) | static_cast<uint8_t>((*b)[i + k]);
    return static_cast<int64_t>(v);
}

int HookCanvas::writeIntToByteArray(JavaPtr<JArray<signed char>, true> b, int i, int v)
{
    // Most significant byte first, as readIntFromByteArray reads; the returned index lets writes
    // be chained.
    for (int k = 0; k < 4; ++k)
        (*b)[i + k] = static_cast<signed char>(static_cast<uint32_t>(v) >> (24 - 8 * k));
    return i + 4;
}
