// String comparison, search and derived strings.
#include "java/lang/Character.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include <cstring>

namespace java::lang {

static bool sameUnits(const unsigned short* a, const unsigned short* b, int n)
{
    return n <= 0 || memcmp(a, b, size_t(n) * sizeof(unsigned short)) == 0;
}

static String* require(const JavaPtr<String, true>& s)
{
    if (!s)
        throw NullPointerException();
    return s.get();
}

// A negative unit is a narrow character widened with its sign: it finds its ISO-8859-1 unit.
static unsigned short searchedUnit(int ch) { return static_cast<unsigned short>(ch < 0 ? ch & 0xFF : ch & 0xFFFF); }

bool String::equals(JavaPtr<Object, true> other) { return equals(java_cast<String>(other)); }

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
    unsigned short u = searchedUnit(ch);
    for (int i = from < 0 ? 0 : from; i < count; ++i) {
        if (units[i] == u)
            return i;
    }
    return -1;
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
    for (int i = from < 0 ? 0 : from; i <= last; ++i) {
        if (sameUnits(units + i, q->units, q->count))
            return i;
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
