#include "java/lang/Long.h"
#include "java/lang/NumberFormatException.h"
#include <bit>
#include <cstdint>
#include <cstring>

namespace java::lang {

Long::~Long() = default;

Long* Long::TOLVinvokeconstructor(long long v)
{
    Object::TOLVinvokeconstructor();
    value = v;
    return this;
}

bool Long::equals(JavaPtr<Object, true> other)
{
    JavaPtr<Long, true> l = java_cast<Long>(other);
    return l && l->value == value;
}

int Long::hashCode() { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value))); }

JavaPtr<String, true> Long::toString() { return toString(value, 10); }

JavaPtr<String, true> Long::toString(long long v) { return toString(v, 10); }

namespace {

    // Two units hold one 32-bit word, the first unit in the low half.
    static_assert(std::endian::native == std::endian::little);

    // "00" to "99" as pairs of units: decimal digits go out two at a time, one store each.
    struct DigitPairs {
        uint32_t pair[100];
        constexpr DigitPairs()
            : pair()
        {
            for (uint32_t i = 0; i < 100; ++i)
                pair[i] = ('0' + i / 10) | (('0' + i % 10) << 16);
        }
    };
    constexpr DigitPairs digitPairs;

    // Writes the two digits of p (below 100) at to.
    inline void putPair(unsigned short* to, uint32_t p) { memcpy(to, &digitPairs.pair[p], sizeof(uint32_t)); }

    int decimalDigits(uint32_t m)
    {
        if (m < 100000)
            return m < 10 ? 1 : m < 100 ? 2 : m < 1000 ? 3 : m < 10000 ? 4 : 5;
        return m < 1000000 ? 6 : m < 10000000 ? 7 : m < 100000000 ? 8 : m < 1000000000 ? 9 : 10;
    }

    int decimalDigits(unsigned long long m)
    {
        if (m <= 0xFFFFFFFFull)
            return decimalDigits(static_cast<uint32_t>(m));
        // At least 10 digits; 10^19 is the last power of ten below 2^64.
        int d = 10;
        for (unsigned long long p = 10000000000ull; m >= p; p *= 10) {
            ++d;
            if (d == 20)
                break;
        }
        return d;
    }

    // Writes the digits of m backwards, the last one just before end.
    void writeDecimal(unsigned long long m, unsigned short* end)
    {
        while (m > 0xFFFFFFFFull) {
            end -= 2;
            putPair(end, static_cast<uint32_t>(m % 100));
            m /= 100;
        }
        // The rest fits 32 bits, where the divisions are cheaper still. Four digits go at a time, so the two
        // pairs of a group do not wait for each other.
        uint32_t small = static_cast<uint32_t>(m);
        while (small >= 10000) {
            uint32_t group = small % 10000;
            small /= 10000;
            end -= 4;
            putPair(end, group / 100);
            putPair(end + 2, group % 100);
        }
        if (small >= 100) {
            end -= 2;
            putPair(end, small % 100);
            small /= 100;
        }
        if (small >= 10) {
            end -= 2;
            putPair(end, small);
        } else {
            *--end = static_cast<unsigned short>('0' + small);
        }
    }

} // namespace

int Long::formatUnits(long long v, int radix, unsigned short* text)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    bool negative = v < 0;
    unsigned long long m = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    int n = 0;
    if (negative)
        text[n++] = '-';
    // The digit count comes first, so the digits go straight to their places, last first.
    if (radix == 10) {
        n += decimalDigits(m);
        writeDecimal(m, text + n);
        return n;
    }
    unsigned long long r = static_cast<unsigned long long>(radix);
    int d = 1;
    for (unsigned long long rest = m / r; rest != 0; rest /= r)
        ++d;
    n += d;
    unsigned short* end = text + n;
    do {
        unsigned digit = static_cast<unsigned>(m % r);
        *--end = static_cast<unsigned short>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        m /= r;
    } while (m != 0);
    return n;
}

JavaPtr<String, true> Long::toString(long long v, int radix)
{
    if (radix == 10 || radix < 2 || radix > 36) {
        // The length is known before the digits, so they go straight into the string's own storage.
        bool negative = v < 0;
        unsigned long long m
            = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        int n = (negative ? 1 : 0) + decimalDigits(m);
        JavaPtr<String, true> s = new String(String::Unwritten(), n);
        s->units[0] = '-'; // the first digit takes this place when there is no sign
        writeDecimal(m, s->units + n);
        return s;
    }
    JavaPtr<String, true> s = new String(static_cast<const unsigned short*>(nullptr), 0);
    unsigned short text[MAX_FORMATTED_UNITS];
    s->setUnits(text, formatUnits(v, radix, text));
    return s;
}

long long Long::parseLong(const JavaPtr<String, true>& s) { return parseLong(s, 10); }

long long Long::parseLong(const JavaPtr<String, true>& s, int radix)
{
    if (!s)
        throw NumberFormatException();
    return parseUnits(s->units, s->count, radix);
}

long long Long::parseUnits(const unsigned short* units, int n, int radix)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    // The parse reads each unit as its upper-case form. Upper-casing only moves letters to letters, so the units
    // themselves decide: a leading backslash fails, a leading minus sign negates, letters count in either case,
    // and the first unit that is not a digit of the radix ends the parse. The sum wraps, unchecked.
    int i = 0;
    bool negative = false;
    if (n > 0) {
        if (units[0] == '\\')
            throw NumberFormatException();
        if (units[0] == '-') {
            negative = true;
            i = 1;
        }
    }
    unsigned long long result = 0;
    if (radix == 10) {
        // Two digits a step: the pair's value is made beside the running sum, which waits on one multiply.
        for (; i + 2 <= n; i += 2) {
            unsigned first = static_cast<unsigned>(units[i]) - '0';
            unsigned second = static_cast<unsigned>(units[i + 1]) - '0';
            if (first >= 10 || second >= 10)
                break;
            result = result * 100 + (first * 10 + second);
        }
        for (; i < n; ++i) {
            unsigned digit = static_cast<unsigned>(units[i]) - '0';
            if (digit >= 10)
                break;
            result = result * 10 + digit;
        }
    } else {
        unsigned limit = static_cast<unsigned>(radix);
        for (; i < n; ++i) {
            unsigned c = units[i];
            unsigned digit = c - '0';
            if (digit >= 10) {
                // 'a' to 'z' and 'A' to 'Z' alike; nothing else lands in the range after the bit is set.
                unsigned letter = (c | 0x20u) - 'a';
                digit = letter < 26 ? letter + 10 : limit;
            }
            if (digit >= limit)
                break;
            result = result * limit + digit;
        }
    }
    return static_cast<long long>(negative ? 0ull - result : result);
}

} // namespace java::lang
