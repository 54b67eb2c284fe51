#include "java/lang/Long.h"
#include "java/lang/Character.h"
#include "java/lang/NumberFormatException.h"
#include <cstdint>
#include <utility>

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

int Long::formatUnits(long long v, int radix, unsigned short* text)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    bool negative = v < 0;
    unsigned long long m = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    unsigned long long r = static_cast<unsigned long long>(radix);
    // Digits come out last first into the end of a scratch block, then move to the front. Decimal, by far the
    // most common, divides by a constant, which compiles to a multiplication.
    unsigned short digits[64];
    int d = 64;
    if (radix == 10) {
        while (m > 0xFFFFFFFFull) {
            digits[--d] = static_cast<unsigned short>('0' + m % 10);
            m /= 10;
        }
        // The rest fits 32 bits, where the division by 10 is cheaper still.
        uint32_t small = static_cast<uint32_t>(m);
        do {
            digits[--d] = static_cast<unsigned short>('0' + small % 10);
            small /= 10;
        } while (small != 0);
    } else {
        do {
            unsigned digit = static_cast<unsigned>(m % r);
            digits[--d] = static_cast<unsigned short>(digit < 10 ? '0' + digit : 'a' + digit - 10);
            m /= r;
        } while (m != 0);
    }
    int n = 0;
    if (negative)
        text[n++] = '-';
    for (int i = d; i < 64; ++i)
        text[n++] = digits[i];
    return n;
}

JavaPtr<String, true> Long::toString(long long v, int radix)
{
    unsigned short text[MAX_FORMATTED_UNITS];
    int n = formatUnits(v, radix, text);
    return new String(text, n);
}

long long Long::parseLong(JavaPtr<String, true> s) { return parseLong(std::move(s), 10); }

long long Long::parseLong(JavaPtr<String, true> s, int radix)
{
    if (!s)
        throw NumberFormatException();
    if (radix < 2 || radix > 36)
        radix = 10;
    unsigned long long result = 0;
    bool negative = false;
    // Each unit is read as its upper-case form, as if the text were upper-cased first.
    int n = s->length();
    const unsigned short* units = s->units;
    if (radix <= 10) {
        // Upper-casing only moves letters to letters, and no letter is a digit below 10, so the units themselves
        // decide: a leading backslash fails, a leading minus sign negates, and the first non-digit ends the parse.
        int i = 0;
        if (n > 0 && units[0] == '\\')
            throw NumberFormatException();
        if (n > 0 && units[0] == '-') {
            negative = true;
            i = 1;
        }
        unsigned limit = static_cast<unsigned>(radix);
        for (; i < n; ++i) {
            unsigned digit = static_cast<unsigned>(units[i]) - '0';
            if (digit >= limit)
                break;
            result = result * limit + digit;
        }
        return static_cast<long long>(negative ? 0ull - result : result);
    }
    for (int i = 0; i < n; ++i) {
        unsigned short c = Character::toUpperCase(s->units[i]);
        if (i == 0 && c == '\\')
            throw NumberFormatException();
        if (i == 0 && c == '-') {
            negative = true;
            continue;
        }
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'Z')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= radix)
            break;
        result = result * static_cast<unsigned long long>(radix) + static_cast<unsigned long long>(digit);
    }
    if (negative)
        result = 0ull - result;
    return static_cast<long long>(result);
}

} // namespace java::lang
