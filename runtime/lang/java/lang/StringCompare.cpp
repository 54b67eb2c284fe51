// String comparison, search and derived strings.
#include "java/lang/Character.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace java::lang {

static bool sameUnits(const unsigned short* a, const unsigned short* b, int n)
{
    return n <= 0 || memcmp(a, b, size_t(n) * sizeof(unsigned short)) == 0;
}

// The index of the first unit u in p[from, end), or -1. Eight units are compared at a time where SSE2 exists.
static int findUnit(const unsigned short* p, int from, int end, unsigned short u)
{
    int i = from;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(u));
    for (; i + 8 <= end; i += 8) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted));
        if (hits)
            return i + (__builtin_ctz(static_cast<unsigned>(hits)) >> 1);
    }
#endif
    for (; i < end; ++i) {
        if (p[i] == u)
            return i;
    }
    return -1;
}

static String* require(const JavaPtr<String, true>& s)
{
    if (!s)
        throw NullPointerException();
    return s.get();
}

// A negative unit is a narrow character widened with its sign: it finds its ISO-8859-1 unit.
static unsigned short searchedUnit(int ch) { return static_cast<unsigned short>(ch < 0 ? ch & 0xFF : ch & 0xFFFF); }

bool String::equals(JavaPtr<Object, true> other)
{
    // A string always equals itself, so the same object needs no cast and no comparison.
    if (other.smart == static_cast<Smart*>(this))
        return true;
    if (!other.smart)
        return false;
    // other holds the object for the whole call, so the String part is looked at without counting it again.
    String* s = static_cast<String*>(other.smart->castAsTypeID(TOLVclassTypeID));
    return s && s->count == count && sameUnits(units, s->units, count);
}

bool String::equals(JavaPtr<String, true> s) { return s && s->count == count && sameUnits(units, s->units, count); }

bool String::equalsIgnoreCase(JavaPtr<String, true> s)
{
    if (!s || s->count != count)
        return false;
    for (int i = 0; i < count; ++i) {
        unsigned short a = units[i];
        unsigned short b = s->units[i];
        if (a != b && Character::toUpperCase(a) != Character::toUpperCase(b)
            && Character::toLowerCase(a) != Character::toLowerCase(b))
            return false;
    }
    return true;
}

int String::compareTo(JavaPtr<String, true> s)
{
    String* o = require(s);
    int n = count < o->count ? count : o->count;
    for (int i = 0; i < n; ++i) {
        if (units[i] != o->units[i])
            return int(units[i]) - int(o->units[i]);
    }
    return count - o->count;
}

bool String::regionMatches(bool ignoreCase, int toffset, JavaPtr<String, true> other, int ooffset, int len)
{
    if (len <= 0)
        return true;
    String* o = require(other);
    // A region that leaves either text does not match.
    if (toffset < 0 || ooffset < 0 || toffset > count - len || ooffset > o->count - len)
        return false;
    for (int i = 0; i < len; ++i) {
        unsigned short a = units[toffset + i];
        unsigned short b = o->units[ooffset + i];
        if (!ignoreCase) {
            if (a != b)
                return false;
        } else if (Character::toLowerCase(a) != Character::toLowerCase(b)
            || Character::toUpperCase(a) != Character::toUpperCase(b)) {
            return false;
        }
    }
    return true;
}

bool String::startsWith(JavaPtr<String, true> p)
{
    String* q = require(p);
    // An empty text starts with nothing, not even the empty string.
    if (!units || count <= 0 || q->count > count)
        return false;
    return sameUnits(units, q->units, q->count);
}

bool String::startsWith(JavaPtr<String, true> p, int off)
{
    String* q = require(p);
    if (off >= length() || off < 0 || q->count > count - off)
        return false;
    return sameUnits(units + off, q->units, q->count);
}

bool String::endsWith(JavaPtr<String, true> s)
{
    String* q = require(s);
    if (q->count > count)
        return false;
    return q->count == 0 || sameUnits(units + (count - q->count), q->units, q->count);
}

bool String::operator==(const JavaPtr<String, true>& other) const
{
    return fromLiteral && other && other->fromLiteral && other->count == count && sameUnits(units, other->units, count);
}

int String::indexOf(int ch) { return indexOf(ch, 0); }

int String::indexOf(int ch, int from)
{
    if (!units)
        return -1;
    return findUnit(units, from < 0 ? 0 : from, count, searchedUnit(ch));
}

int String::lastIndexOf(int ch) { return lastIndexOf(ch, count - 1); }

int String::lastIndexOf(int ch, int from)
{
    if (!units)
        return -1;
    unsigned short u = searchedUnit(ch);
    for (int i = from < count - 1 ? from : count - 1; i >= 0; --i) {
        if (units[i] == u)
            return i;
    }
    return -1;
}

int String::indexOf(JavaPtr<String, true> s) { return indexOf(s, 0); }

int String::indexOf(JavaPtr<String, true> s, int from)
{
    String* q = require(s);
    if (!units)
        return -1;
    int last = count - q->count;
    int i = from < 0 ? 0 : from;
    if (q->count == 0)
        return i <= last ? i : -1;
    // Candidates are the places of the first unit; only those are compared whole.
    while (i <= last) {
        i = findUnit(units, i, last + 1, q->units[0]);
        if (i < 0)
            return -1;
        if (sameUnits(units + i + 1, q->units + 1, q->count - 1))
            return i;
        ++i;
    }
    return -1;
}

JavaPtr<String, true> String::substring(int begin) { return substring(begin, length()); }

JavaPtr<String, true> String::substring(int begin, int end)
{
    if (begin < 0 || end > count || end < begin)
        throw IndexOutOfBoundsException();
    if (!units || begin == end)
        return new String();
    return new String(units + begin, end - begin);
}

JavaPtr<String, true> String::replace(unsigned short from, unsigned short to)
{
    JavaPtr<String, true> copy = new String(JavaPtr<String, true>(this));
    for (int i = 0; i < copy->count; ++i) {
        if (copy->units[i] == from)
            copy->units[i] = to;
    }
    return copy;
}

JavaPtr<String, true> String::toUpperCase()
{
    if (!units || count == 0)
        return this;
    JavaPtr<String, true> copy = new String(units, count);
    for (int i = 0; i < count; ++i)
        copy->units[i] = Character::toUpperCase(copy->units[i]);
    return copy;
}

JavaPtr<String, true> String::toLowerCase()
{
    if (!units || count == 0)
        return this;
    JavaPtr<String, true> copy = new String(units, count);
    for (int i = 0; i < count; ++i)
        copy->units[i] = Character::toLowerCase(copy->units[i]);
    return copy;
}

JavaPtr<String, true> String::trim()
{
    JavaPtr<String, true> copy = new String(JavaPtr<String, true>(this));
    copy->_rtrim();
    copy->_ltrim();
    return copy;
}

void String::_rtrim()
{
    dropNarrowForm();
    while (count > 0 && myisspace(units[count - 1]))
        --count;
    if (units)
        units[count] = 0;
}

void String::_ltrim()
{
    dropNarrowForm();
    if (count <= 0 || !myisspace(units[0]))
        return;
    int k = 0;
    while (k < count && myisspace(units[k]))
        ++k;
    unsigned short* kept = make_new_string_copy_from_jchars(units, k, count - k);
    delete[] units;
    units = kept;
    count -= k;
}

JavaPtr<String, true> String::concat(JavaPtr<String, true> s)
{
    return JavaPtr<String, true>(this) + JavaPtr<Object, true>(s);
}

} // namespace java::lang
