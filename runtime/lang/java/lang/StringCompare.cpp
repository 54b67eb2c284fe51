// String comparison, search and derived strings.
#include "java/lang/Character.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define STRING_SEARCH_AVX2 1
#endif

namespace java::lang {

static bool sameUnits(const unsigned short* a, const unsigned short* b, int n)
{
    return n <= 0 || memcmp(a, b, size_t(n) * sizeof(unsigned short)) == 0;
}

#ifdef __SSE2__
// Bit pairs set where the eight units at p equal u.
static unsigned unitMask(const unsigned short* p, __m128i u)
{
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, u)));
}
#endif

// The index of the first unit u in p[from, end), or -1. Eight units are compared at a time where SSE2 exists.
static int findUnit(const unsigned short* p, int from, int end, unsigned short u)
{
    int i = from;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(u));
    for (; i + 16 <= end; i += 16) {
        unsigned hits = unitMask(p + i, wanted) | (unitMask(p + i + 8, wanted) << 16);
        if (hits)
            return i + (__builtin_ctz(hits) >> 1);
    }
    for (; i + 8 <= end; i += 8) {
        if (unsigned hits = unitMask(p + i, wanted))
            return i + (__builtin_ctz(hits) >> 1);
    }
#endif
    for (; i < end; ++i) {
        if (p[i] == u)
            return i;
    }
    return -1;
}

// The index of the last unit u in p[0, from], or -1.
static int findLastUnit(const unsigned short* p, int from, unsigned short u)
{
    int i = from;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(u));
    for (; i >= 7; i -= 8) {
        if (unsigned hits = unitMask(p + i - 7, wanted))
            return i - 7 + ((31 - __builtin_clz(hits)) >> 1);
    }
#endif
    for (; i >= 0; --i) {
        if (p[i] == u)
            return i;
    }
    return -1;
}

#ifdef __SSE2__
// Bit pairs set for each of the eight places at p where the first unit of a needle stands and its last unit
// stands span - 1 units further on.
static unsigned endsMask(const unsigned short* p, int span, __m128i first, __m128i ending)
{
    __m128i a = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), first);
    __m128i b = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + span - 1)), ending);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(a, b)));
}

// Of the places in a block whose first and last units match the needle's (two mask bits per unit), the first
// where the units between match too; -1 when none does.
static inline __attribute__((always_inline)) int firstWholeMatch(
    unsigned hits, const unsigned short* block, const unsigned short* q, int m)
{
    while (hits) {
        int k = __builtin_ctz(hits) >> 1;
        if (sameUnits(block + k + 1, q + 1, m - 2))
            return k;
        hits &= hits - 1;
        hits &= hits - 1;
    }
    return -1;
}
#endif

// The first index i in [from, last] where the m units of q (m >= 2) stand in p, or -1; p holds last + m units.
// Only places where both the first and the last unit of q match are compared whole, so a first unit that is
// common in the text costs no call.
static int findUnits(const unsigned short* p, int from, int last, const unsigned short* q, int m)
{
    int i = from;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi16(static_cast<short>(q[0]));
    const __m128i ending = _mm_set1_epi16(static_cast<short>(q[m - 1]));
    while (i + 7 <= last) {
        // Four blocks at a time while no place is a candidate, then block by block through the candidates.
        if (i + 31 <= last) {
            unsigned any = endsMask(p + i, m, first, ending) | endsMask(p + i + 8, m, first, ending)
                | endsMask(p + i + 16, m, first, ending) | endsMask(p + i + 24, m, first, ending);
            if (!any) {
                i += 32;
                continue;
            }
        }
        int k = firstWholeMatch(endsMask(p + i, m, first, ending), p + i, q, m);
        if (k >= 0)
            return i + k;
        i += 8;
    }
#endif
    for (; i <= last; ++i) {
        if (p[i] == q[0] && p[i + m - 1] == q[m - 1] && sameUnits(p + i + 1, q + 1, m - 2))
            return i;
    }
    return -1;
}

#ifdef STRING_SEARCH_AVX2
// findUnits sixteen places at a time, for processors that have AVX2; the last places go through findUnits.
__attribute__((target("avx2"))) static __m256i endsBlock(
    const unsigned short* p, int span, __m256i first, __m256i ending)
{
    __m256i a = _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), first);
    __m256i b = _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + span - 1)), ending);
    return _mm256_and_si256(a, b);
}

__attribute__((target("avx2"))) static int findUnitsWide(
    const unsigned short* p, int from, int last, const unsigned short* q, int m)
{
    int i = from;
    const __m256i first = _mm256_set1_epi16(static_cast<short>(q[0]));
    const __m256i ending = _mm256_set1_epi16(static_cast<short>(q[m - 1]));
    while (i + 15 <= last) {
        if (i + 63 <= last) {
            __m256i any = _mm256_or_si256(
                _mm256_or_si256(endsBlock(p + i, m, first, ending), endsBlock(p + i + 16, m, first, ending)),
                _mm256_or_si256(endsBlock(p + i + 32, m, first, ending), endsBlock(p + i + 48, m, first, ending)));
            if (_mm256_testz_si256(any, any)) {
                i += 64;
                continue;
            }
        }
        int k = firstWholeMatch(
            static_cast<unsigned>(_mm256_movemask_epi8(endsBlock(p + i, m, first, ending))), p + i, q, m);
        if (k >= 0)
            return i + k;
        i += 16;
    }
    return findUnits(p, i, last, q, m);
}

static bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

// findUnits at the widest step the processor offers.
static int findNeedle(const unsigned short* p, int from, int last, const unsigned short* q, int m)
{
#ifdef STRING_SEARCH_AVX2
    if (last - from >= 64 && hasAvx2())
        return findUnitsWide(p, from, last, q, m);
#endif
    return findUnits(p, from, last, q, m);
}

// The first index below n where a and b differ, or n.
static int firstDifference(const unsigned short* a, const unsigned short* b, int n)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 8 <= n; i += 8) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(x, y)));
        if (same != 0xFFFF)
            return i + (__builtin_ctz(~same) >> 1);
    }
#endif
    while (i < n && a[i] == b[i])
        ++i;
    return i;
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

bool String::equals(const JavaPtr<String, true>& s)
{
    return s && s->count == count && (s.get() == this || sameUnits(units, s->units, count));
}

bool String::equalsIgnoreCase(const JavaPtr<String, true>& s)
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

int String::compareTo(const JavaPtr<String, true>& s)
{
    String* o = require(s);
    int n = count < o->count ? count : o->count;
    int i = units == o->units ? n : firstDifference(units, o->units, n);
    if (i < n)
        return int(units[i]) - int(o->units[i]);
    return count - o->count;
}

bool String::regionMatches(bool ignoreCase, int toffset, const JavaPtr<String, true>& other, int ooffset, int len)
{
    if (len <= 0)
        return true;
    String* o = require(other);
    // A region that leaves either text does not match.
    if (toffset < 0 || ooffset < 0 || toffset > count - len || ooffset > o->count - len)
        return false;
    if (!ignoreCase)
        return sameUnits(units + toffset, o->units + ooffset, len);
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

bool String::startsWith(const JavaPtr<String, true>& p)
{
    String* q = require(p);
    // An empty text starts with nothing, not even the empty string.
    if (!units || count <= 0 || q->count > count)
        return false;
    return sameUnits(units, q->units, q->count);
}

bool String::startsWith(const JavaPtr<String, true>& p, int off)
{
    String* q = require(p);
    if (off >= length() || off < 0 || q->count > count - off)
        return false;
    return sameUnits(units + off, q->units, q->count);
}

bool String::endsWith(const JavaPtr<String, true>& s)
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
    return findLastUnit(units, from < count - 1 ? from : count - 1, searchedUnit(ch));
}

int String::indexOf(const JavaPtr<String, true>& s) { return indexOf(s, 0); }

int String::indexOf(const JavaPtr<String, true>& s, int from)
{
    String* q = require(s);
    if (!units)
        return -1;
    int last = count - q->count;
    int i = from < 0 ? 0 : from;
    if (i > last)
        return -1;
    if (q->count == 0)
        return i;
    if (q->count == 1)
        return findUnit(units, i, last + 1, q->units[0]);
    return findNeedle(units, i, last, q->units, q->count);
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
    count -= k;
    // Inline text moves to the front in place.
    if (units == inlineUnits) {
        memmove(units, units + k, size_t(count) * sizeof(unsigned short));
        units[count] = 0;
        return;
    }
    unsigned short* kept = make_new_string_copy_from_jchars(units, k, count);
    freeStorage();
    units = kept;
}

JavaPtr<String, true> String::concat(const JavaPtr<String, true>& s)
{
    return JavaPtr<String, true>(this) + JavaPtr<Object, true>(s);
}

} // namespace java::lang
