// String concatenation and value conversions.
#include "JArray.h"
#include "java/lang/Double.h"
#include "java/lang/Long.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include "java/lang/Throwable.h"

using java::lang::Double;
using java::lang::Long;
using java::lang::Object;
using java::lang::String;

namespace java::lang {

// Appends n units in place. append_strings reads the old units before freeStorage releases them,
// and dropNarrowForm runs only after units and count describe the joined text.
void String::_setToConcat(const unsigned short* p, int n)
{
    unsigned short* joined = append_strings(units, count, p, n);
    freeStorage();
    units = joined;
    count += n;
    dropNarrowForm();
}

JavaPtr<String, true> String::valueOf(JavaPtr<Object, true> o)
{
    // A null reference converts to the four-unit text "null" instead of being dereferenced.
    if (!o)
        return new String("null");
    return o->toString();
}

JavaPtr<String, true> String::valueOf(bool b) { return new String(b ? "true" : "false"); }

JavaPtr<String, true> String::valueOf(unsigned short c) { return new String(c); }

// Widened to long long, so int and long share one decimal formatting path.
JavaPtr<String, true> String::valueOf(int v) { return Long::toString(v); }

JavaPtr<String, true> String::valueOf(long long v) { return Long::toString(v); }

// Formatted as the widened double; there is no float-specific formatting here.
JavaPtr<String, true> String::valueOf(float v) { return Double::toString(static_cast<double>(v)); }

JavaPtr<String, true> String::valueOf(double v) { return Double::toString(v); }

JavaPtr<String, true> String::valueOf(JavaPtr<JArray<unsigned short>, true> a)
{
    // Throws before a->length is read; otherwise the whole array, from 0 to its length, becomes
    // the text.
    if (!a)
        throw NullPointerException();
    return valueOf(a, 0, a->length);
}

JavaPtr<String, true> String::valueOf(JavaPtr<JArray<unsigned short>, true> a, int off, int n)
{
    return new String(a, off, n);
}

} // namespace java::lang

// Not terminated: every use passes its length, 4, alongside it.
static const unsigned short nullText[] = { 'n', 'u', 'l', 'l' };

// The left text (a null left operand reads as "null") followed by n units; one allocation for the result.
static JavaPtr<String, true> joined(const JavaPtr<String, true>& a, const unsigned short* p, int n)
{
    // A null left operand contributes "null", so null + "x" gives "nullx".
    const unsigned short* left = a ? a->units : nullText;
    int leftCount = a ? a->count : 4;
    // Starts empty; setJoined then fills it with both parts, so the result is built without an
    // intermediate string.
    JavaPtr<String, true> r = new String(static_cast<const unsigned short*>(nullptr), 0);
    r->setJoined(left, leftCount, p, n);
    return r;
}

static JavaPtr<String, true> joined(const JavaPtr<String, true>& a, const JavaPtr<String, true>& text)
{
    // A null right text also reads as "null".
    if (!text)
        return joined(a, nullText, 4);
    return joined(a, text->units, text->count);
}

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, const JavaPtr<Object, true>& o)
{
    // A null object, or a toString that returns null, both append "null".
    return joined(a, o ? o->toString() : nullptr);
}

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, java::lang::Throwable* t)
{
    return joined(a, t ? t->toString() : nullptr);
}

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, long long v)
{
    // Formatted on the stack in base 10; formatUnits's return value is the unit count, e.g. -42
    // gives 3 units, "-42".
    unsigned short text[Long::MAX_FORMATTED_UNITS];
    return joined(a, text, Long::formatUnits(v, 10, text));
}

// Narrower integers widen to long long and are appended as decimal numbers, not as characters.
JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, int v) { return a + static_cast<long long>(v); }

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, short v) { return a + static_cast<long long>(v); }

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, signed char v) { return a + static_cast<long long>(v); }

// Appended as one UTF-16 unit, not as a number: 65 adds "A".
JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, unsigned short c) { return joined(a, &c, 1); }

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, char c)
{
    // Going through int keeps the sign. Where char is signed, the byte 0xE9 is -23 and becomes the
    // unit 0xFFE9.
    unsigned short u = static_cast<unsigned short>(static_cast<int>(c));
    return joined(a, &u, 1);
}

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, float v)
{
    return joined(a, Double::toString(static_cast<double>(v)));
}

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, double v) { return joined(a, Double::toString(v)); }

JavaPtr<String, true>& operator+=(JavaPtr<String, true>& a, const JavaPtr<String, true>& s)
{
    // Goes through the Object overload, so a null s appends "null". a is rebound to a new string;
    // the string it pointed to is not changed.
    a = a + JavaPtr<Object, true>(s);
    return a;
}
