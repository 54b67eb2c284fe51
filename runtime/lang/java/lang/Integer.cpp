/*
 * Bodies of the boxed int. Formatting widens to long long and hands off to Long::toString. Parsing
 * runs Long::parseUnits and then range-checks the 64-bit result, throwing NumberFormatException
 * when it falls outside the int range.
 */
#include "java/lang/Integer.h"
#include "java/lang/Long.h"
#include "java/lang/NumberFormatException.h"

namespace java::lang {

Integer::~Integer() = default;

Integer* Integer::TOLVinvokeconstructor(int v)
{
    Object::TOLVinvokeconstructor();
    value = v;
    return this;
}

bool Integer::equals(JavaPtr<Object, true> other)
{
    JavaPtr<Integer, true> i = java_cast<Integer>(other);
    return i && i->value == value;
}

int Integer::hashCode() { return value; }

JavaPtr<String, true> Integer::toString() { return Long::toString(value, 10); }

JavaPtr<String, true> Integer::toString(int i) { return Long::toString(i, 10); }

JavaPtr<String, true> Integer::toString(int i, int radix) { return Long::toString(i, radix); }

JavaPtr<String, true> Integer::toHexString(int i)
{
    // Zero-extending through uint32_t keeps the long long non-negative, so Long's formatter never
    // writes a minus sign here.
    return Long::toString(static_cast<long long>(static_cast<uint32_t>(i)), 16);
}

JavaPtr<String, true> Integer::toOctalString(int i)
{
    return Long::toString(static_cast<long long>(static_cast<uint32_t>(i)), 8);
}

JavaPtr<String, true> Integer::toBinaryString(int i)
{
    return Long::toString(static_cast<long long>(static_cast<uint32_t>(i)), 2);
}

int Integer::parseInt(const JavaPtr<String, true>& s, int radix)
{
    // A null string fails here, before Long is reached, since parseUnits expects a string that is
    // not null.
    if (!s)
        throw NumberFormatException();
    // The check applies to the 64-bit result: "2147483648" parses to 2147483648, which is above
    // MAX_VALUE, and throws.
    long long v = Long::parseUnits(s->units, s->count, radix);
    if (v < MIN_VALUE || v > MAX_VALUE)
        throw NumberFormatException();
    return static_cast<int>(v);
}

int Integer::parseInt(const JavaPtr<String, true>& s) { return parseInt(s, 10); }

JavaPtr<Integer, true> Integer::valueOf(const JavaPtr<String, true>& s, int radix)
{
    // The object exists before the parse; a failed parse releases it on the way out.
    JavaPtr<Integer, true> made = new Integer();
    made->TOLVinvokeconstructor(parseInt(s, radix));
    return made;
}

JavaPtr<Integer, true> Integer::valueOf(const JavaPtr<String, true>& s) { return valueOf(s, 10); }

} // namespace java::lang
