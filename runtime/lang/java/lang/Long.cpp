#include "java/lang/Long.h"
#include "java/lang/NumberFormatException.h"
#include <cstdint>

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

// "00" to "99": decimal digits go out two at a time.
constexpr char digitPairs[] = "00010203040506070809"
                              "10111213141516171819"
                              "20212223242526272829"
                              "30313233343536373839"
                              "40414243444546474849"
                              "50515253545556575859"
                              "60616263646566676869"
                              "70717273747576777879"
                              "80818283848586878889"
                              "90919293949596979899";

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
        unsigned pair = static_cast<unsigned>(m % 100);
        m /= 100;
        *--end = static_cast<unsigned short>(digitPairs[2 * pair + 1]);
        *--end = static_cast<unsigned short>(digitPairs[2 * pair]);
    }
    // The rest fits 32 bits, where the divisions are cheaper still.
    uint32_t small = static_cast<uint32_t>(m);
    while (small >= 100) {
        uint32_t pair = small % 100;
        small /= 100;
        *--end = static_cast<unsigned short>(digitPairs[2 * pair + 1]);
        *--end = static_cast<unsigned short>(digitPairs[2 * pair]);
    }
    if (small >= 10) {
        *--end = static_cast<unsigned short>(digitPairs[2 * small + 1]);
        *--end = static_cast<unsigned short>(digitPairs[2 * small]);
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
    unsigned short text[MAX_FORMATTED_UNITS];
    int n = formatUnits(v, radix, text);
    return new String(text, n);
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
