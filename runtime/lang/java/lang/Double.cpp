/*
 * Boxed double and its text conversions. toString writes NaN and the infinities by name,
 * magnitudes of 2^63 or more as exact integer digits through base-10^9 limbs, and smaller values
 * as a long integer part followed by up to 17 fraction digits. parseDouble reads an optional
 * leading minus, digits and a point, and stops without error at the first other character.
 * Equality uses ==, so NaN equals nothing.
 */
#include "java/lang/Double.h"
#include "java/lang/Long.h"
#include "java/lang/NumberFormatException.h"
#include <bit>

namespace java::lang {

Double::~Double() = default;

Double* Double::TOLVinvokeconstructor(double v)
{
    Object::TOLVinvokeconstructor();
    value = v;
    return this;
}

bool Double::equals(JavaPtr<Object, true> other)
{
    JavaPtr<Double, true> d = java_cast<Double>(other);
    return d && d->value == value;
}

// Only the high 32 bits of the bit pattern are used; values differing only in their low word share
// a hash.
int Double::hashCode() { return static_cast<int32_t>(static_cast<uint64_t>(doubleToLongBits(value)) >> 32); }

JavaPtr<String, true> Double::toString() { return toString(value); }

long long Double::doubleToLongBits(double d) { return std::bit_cast<int64_t>(d); }

double Double::longBitsToDouble(long long bits) { return std::bit_cast<double>(static_cast<int64_t>(bits)); }

namespace {

    // Text assembled unit by unit; the longest is a sign, 309 integer digits, the point and 17 digits.
    struct Text {
        unsigned short units[340];
        int n = 0;
        void add(unsigned short u) { units[n++] = u; }
        void add(const char* s)
        {
            while (*s)
                add(static_cast<unsigned char>(*s++));
        }
        void add(const JavaPtr<String, true>& s)
        {
            for (int i = 0; i < s->count; ++i)
                add(s->units[i]);
        }
    };

    // The exact decimal digits of an integral double of 2^63 or more, through base 10^9 limbs.
    void addHugeIntegerDigits(Text& text, double magnitude)
    {
        uint64_t bits = std::bit_cast<uint64_t>(magnitude);
        // The value is mantissa times 2^exponent; at 2^63 or more the exponent is at least 11, so
        // the loop below only multiplies.
        int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
        uint64_t mantissa = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
        // 40 limbs of nine digits hold 360 digits, more than the 309 of the largest finite double.
        uint32_t limbs[40] = {};
        int used = 0;
        while (mantissa) {
            limbs[used++] = static_cast<uint32_t>(mantissa % 1000000000u);
            mantissa /= 1000000000u;
        }
        while (exponent > 0) {
            // At most 29 bits per pass: a limb below 10^9 shifted this far stays under 2^59, so it
            // fits 64 bits with the carry.
            int shift = exponent < 29 ? exponent : 29;
            exponent -= shift;
            uint64_t carry = 0;
            for (int i = 0; i < used; ++i) {
                uint64_t v = (uint64_t(limbs[i]) << shift) + carry;
                limbs[i] = static_cast<uint32_t>(v % 1000000000u);
                carry = v / 1000000000u;
            }
            while (carry) {
                limbs[used++] = static_cast<uint32_t>(carry % 1000000000u);
                carry /= 1000000000u;
            }
        }
        for (int i = used - 1; i >= 0; --i) {
            char group[10];
            uint32_t v = limbs[i];
            for (int k = 8; k >= 0; --k) {
                group[k] = static_cast<char>('0' + v % 10);
                v /= 10;
            }
            group[9] = 0;
            const char* start = group;
            // Only the leading limb loses its zero padding; limbs 1 and 5 print as 1000000005.
            if (i == used - 1) {
                while (*start == '0' && start[1])
                    ++start;
            }
            text.add(start);
        }
    }

} // namespace

JavaPtr<String, true> Double::toString(double d)
{
    if (d != d)
        return new String("NaN");
    if (d == __builtin_inf())
        return new String("Infinity");
    if (d == -__builtin_inf())
        return new String("-Infinity");
    Text text;
    double magnitude = d < 0 ? -d : d;
    if (!(magnitude < 9223372036854775808.0)) {
        // Integral at this size: exact digits, no fraction.
        if (d < 0)
            text.add('-');
        addHugeIntegerDigits(text, magnitude);
        text.add(".0");
        return new String(text.units, text.n);
    }
    // Truncation toward zero: -2.5 gives whole -2, printed as '-' then 2, with 0.5 left for the
    // fraction.
    long long whole = static_cast<long long>(d);
    if (d < 0) {
        text.add('-');
        text.add(Long::toString(-whole));
    } else {
        text.add(Long::toString(whole));
    }
    text.add('.');
    double f = d - static_cast<double>(whole);
    if (f < 0)
        f = -f;
    int digits = 0;
    // One digit per pass, stopping after 17 digits or once the remainder is at most 1e-7; at least
    // one is written, so 3.0 prints 3.0 and 0.25 prints 2 then 5.
    do {
        double t = f * 10.0;
        int k = static_cast<int>(t);
        text.add(static_cast<unsigned short>('0' + k));
        ++digits;
        f = t - k;
    } while (digits < 17 && f > 1e-7);
    return new String(text.units, text.n);
}

double Double::parseDouble(JavaPtr<String, true> s)
{
    if (!s)
        throw NumberFormatException();
    double result = 0.0;
    double scale = 0.0;
    // Tracked apart from the scale so that a scale underflowing to zero never moves digits back before the point.
    bool pointSeen = false;
    bool negative = false;
    for (int i = 0; i < s->count; ++i) {
        unsigned short c = s->units[i];
        if (c == '.') {
            scale = 1.0;
            pointSeen = true;
        } else if (c == '-' && i == 0) {
            negative = true;
        } else if (c >= '0' && c <= '9') {
            int k = c - '0';
            if (!pointSeen) {
                result = result * 10.0 + k;
            } else {
                // Each fraction digit adds k times the next power of ten: '2.05' adds 0, then 5
                // times 0.01.
                scale = scale * 0.1;
                double step = scale * k;
                result = result + step;
            }
        } else {
            // Parsing keeps what was read so far: '12x3' gives 12, and an empty string gives 0.
            break;
        }
    }
    return negative ? -result : result;
}

JavaPtr<Double, true> Double::valueOf(JavaPtr<String, true> s)
{
    JavaPtr<Double, true> made = new Double();
    made->TOLVinvokeconstructor(parseDouble(s));
    return made;
}

} // namespace java::lang
