#include "java/lang/Long.h"
#include "java/lang/NumberFormatException.h"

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

JavaPtr<String, true> Long::toString(long long v, int radix)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    bool negative = v < 0;
    unsigned long long m = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    unsigned long long r = static_cast<unsigned long long>(radix);
    // The largest power of the radix not above m; m / p >= r keeps p * r within 64 bits.
    unsigned long long p = 1;
    int d = 1;
    while (m / p >= r) {
        p *= r;
        ++d;
    }
    unsigned short text[66];
    int n = 0;
    if (negative)
        text[n++] = '-';
    for (int i = 0; i < d; ++i) {
        unsigned digit = static_cast<unsigned>(m / p);
        text[n++] = static_cast<unsigned short>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        m -= digit * p;
        p /= r;
    }
    return new String(text, n);
}

long long Long::parseLong(JavaPtr<String, true> s) { return parseLong(s, 10); }

long long Long::parseLong(JavaPtr<String, true> s, int radix)
{
    if (!s)
        throw NumberFormatException();
    JavaPtr<String, true> upper = s->toUpperCase();
    if (radix < 2 || radix > 36)
        radix = 10;
    unsigned long long result = 0;
    bool negative = false;
    int n = upper->length();
    for (int i = 0; i < n; ++i) {
        unsigned short c = upper->units[i];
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
