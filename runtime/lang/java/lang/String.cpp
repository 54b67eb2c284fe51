/*
 * Builds and converts the text of String. Constructors fill units and count through setUnits,
 * setJoined, takeStorage or the byte decoder (literals through their own escape decoder), each
 * picking the inline buffer or a heap block by length, and the destructor releases the block and
 * any narrow form. The static helpers return new[] blocks that the caller owns, with a terminator
 * after the counted units. val and getBytes read units without changing them, and val publishes
 * its narrow copy only once.
 */
#include "java/lang/String.h"
#include "JArray.h"
#include "java/lang/Double.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/Long.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringBuffer.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include <cstring>

namespace java::lang {

// One zero unit: the source for an empty string that still has storage.
static const unsigned short emptyText[1] = { 0 };
// Not terminated: callers copy exactly four units and setUnits writes the terminator.
static const unsigned short nullText[] = { 'n', 'u', 'l', 'l' };

// A null s gives null. A negative n counts as 0, and a non-negative max caps n, so max 3 with n 5
// copies 3 bytes. Each byte is widened without its sign.
unsigned short* String::make_new_string_copy(const char* s, int max, int n)
{
    if (!s)
        return nullptr;
    if (n < 0)
        n = 0;
    if (max >= 0 && n > max)
        n = max;
    unsigned short* u = new unsigned short[size_t(n) + 1];
    for (int i = 0; i < n; ++i)
        u[i] = static_cast<unsigned char>(s[i]);
    u[n] = 0;
    return u;
}

unsigned short* String::make_new_string_copy_from_jchars(const unsigned short* p, int off, int n)
{
    if (!p)
        return nullptr;
    if (n < 0)
        n = 0;
    unsigned short* u = new unsigned short[size_t(n) + 1];
    if (n)
        memcpy(u, p + off, size_t(n) * sizeof(unsigned short));
    u[n] = 0;
    return u;
}

// With one side null the result copies the other side, or is null when that side's count is
// negative; with both null it is null.
unsigned short* String::append_strings(const unsigned short* a, int na, const unsigned short* b, int nb)
{
    if (!a && !b)
        return nullptr;
    if (!a)
        return nb < 0 ? nullptr : make_new_string_copy_from_jchars(b, 0, nb);
    if (!b)
        return na < 0 ? nullptr : make_new_string_copy_from_jchars(a, 0, na);
    unsigned short* u = new unsigned short[size_t(na) + size_t(nb) + 1];
    if (na)
        memcpy(u, a, size_t(na) * sizeof(unsigned short));
    if (nb)
        memcpy(u + na, b, size_t(nb) * sizeof(unsigned short));
    u[na + nb] = 0;
    return u;
}

// For n 16 the inline buffer is used; for n 17 a block of 18 units is allocated.
void String::setUnits(const unsigned short* p, int n)
{
    unsigned short* u = storageFor(n);
    if (n)
        memcpy(u, p, size_t(n) * sizeof(unsigned short));
    u[n] = 0;
    units = u;
    count = n;
}

void String::setJoined(const unsigned short* a, int na, const unsigned short* b, int nb)
{
    // The cases of append_strings: a null side adds nothing, both null (or a negative count on the only side)
    // leave the string without storage.
    if (!a || !b) {
        // Only one side is present here, or neither.
        const unsigned short* only = a ? a : b;
        int n = a ? na : nb;
        if (only && n >= 0)
            setUnits(only, n);
        return;
    }
    unsigned short* u = storageFor(na + nb);
    if (na)
        memcpy(u, a, size_t(na) * sizeof(unsigned short));
    if (nb)
        memcpy(u + na, b, size_t(nb) * sizeof(unsigned short));
    u[na + nb] = 0;
    units = u;
    count = na + nb;
}

void String::dropNarrowForm()
{
    // Most strings never make a narrow form; only one that exists needs the exchange.
    if (narrowForm.load(std::memory_order_acquire))
        delete[] narrowForm.exchange(nullptr, std::memory_order_acq_rel);
}

// Frees this string's own storage first, so it does not leak when storage is replaced.
void String::takeStorage(String* from)
{
    freeStorage();
    units = nullptr;
    count = 0;
    dropNarrowForm();
    // Inline text cannot change hands: it is copied into this string's own buffer.
    if (from->units == from->inlineUnits) {
        setUnits(from->units, from->count);
    } else {
        units = from->units;
        count = from->count;
    }
    // The source is left without storage, so its destructor frees nothing that now belongs here.
    from->units = nullptr;
    from->count = 0;
    from->dropNarrowForm();
}

// The empty form with storage: units holds the zero unit.
String::String() { setUnits(emptyText, 0); }

String::String(unsigned short c) { setUnits(&c, 1); }

String::String(char c)
{
    // Widened with the sign on purpose: translated code relies on the narrow character's signed value.
    unsigned short u = static_cast<unsigned short>(static_cast<int>(c));
    setUnits(&u, 1);
}

// A negative n throws even when p is null. A null p with n 0 or more leaves the string without
// storage, which is the other empty form.
String::String(const unsigned short* p, int n)
{
    if (n < 0)
        throw StringIndexOutOfBoundsException();
    if (p)
        setUnits(p, n);
}

static int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

String::String(const char* s)
{
    if (!s) {
        setUnits(nullText, 4);
        return;
    }
    size_t len = strlen(s);
    // len + 1 units always suffice, because an escape shrinks six characters to one unit. The
    // choice goes by the byte length, so a short text written with escapes can still get a heap
    // block.
    units = len < INLINE_UNITS ? inlineUnits : new unsigned short[len + 1];
    size_t i = 0;
    while (i < len) {
        if (i + 5 < len && s[i] == '\\' && s[i + 1] == 'u') {
            units[count++] = static_cast<unsigned short>((hexDigit(s[i + 2]) << 12) | (hexDigit(s[i + 3]) << 8)
                | (hexDigit(s[i + 4]) << 4) | hexDigit(s[i + 5]));
            i += 6;
        } else {
            units[count++] = static_cast<unsigned char>(s[i]);
            i += 1;
        }
    }
    units[count] = 0;
    // Read by operator== to compare strings made from literals.
    fromLiteral = true;
}

// A null reference gives "null", but a string without storage gives a copy that is also without
// storage.
String::String(JavaPtr<String, true> s)
{
    if (!s) {
        setUnits(nullText, 4);
        return;
    }
    if (s->units)
        setUnits(s->units, s->count);
}

String::String(int v)
    : String(static_cast<long long>(v))
{
}

String::String(long long v)
{
    unsigned short text[Long::MAX_FORMATTED_UNITS];
    setUnits(text, Long::formatUnits(v, 10, text));
}

// The temporary from Double::toString lives to the end of the statement; its block moves here
// unless it is inline.
String::String(float v) { takeStorage(Double::toString(static_cast<double>(v)).get()); }

String::String(double v) { takeStorage(Double::toString(v).get()); }

// A null buffer throws, whereas a null String argument reads as "null".
String::String(JavaPtr<StringBuffer, true> b)
{
    if (!b)
        throw NullPointerException();
    takeStorage(b->toString().get());
}

String::String(JavaPtr<JArray<signed char>, true> b)
{
    // A null array passes length 0, and the decoder then throws NullPointerException.
    decodeStringFromByteArray(&units, &count, b, 0, b ? b->length : 0, nullptr);
}

String::String(JavaPtr<JArray<signed char>, true> b, int off, int len)
{
    decodeStringFromByteArray(&units, &count, b, off, len, nullptr);
}

String::String(JavaPtr<JArray<signed char>, true> b, JavaPtr<String, true> enc)
{
    decodeStringFromByteArray(&units, &count, b, 0, b ? b->length : 0, enc);
}

String::String(JavaPtr<JArray<signed char>, true> b, int off, int len, JavaPtr<String, true> enc)
{
    decodeStringFromByteArray(&units, &count, b, off, len, enc);
}

String::String(JavaPtr<JArray<unsigned short>, true> a)
{
    if (!a)
        throw NullPointerException();
    if (const unsigned short* p = a->span())
        setUnits(p, a->length);
}

String::String(JavaPtr<JArray<unsigned short>, true> a, int off, int n)
{
    if (!a)
        throw NullPointerException();
    // Written as n > length - off so that off + n cannot overflow. With length 5 and off 2, n may
    // be 0 to 3.
    if (off < 0 || n < 0 || n > a->length - off)
        throw StringIndexOutOfBoundsException();
    if (const unsigned short* p = a->span())
        setUnits(p + off, n);
}

String::~String()
{
    dropNarrowForm();
    freeStorage();
    units = nullptr;
    count = 0;
}

bool String::isUtf8Name(const JavaPtr<String, true>& enc)
{
    static const unsigned short utf8[] = { 'U', 'T', 'F', '-', '8' };
    // Matches "UTF-8" exactly, case included; any other name, "utf-8" among them, decodes byte by
    // byte.
    return enc && enc->count == 5 && enc->units && memcmp(enc->units, utf8, sizeof utf8) == 0;
}

void String::decodeStringFromByteArray(unsigned short** outUnits, int* outCount,
    JavaPtr<JArray<signed char>, true> bytes, int off, int len, JavaPtr<String, true> enc)
{
    if (!bytes)
        throw NullPointerException();
    int n = bytes->length;
    *outUnits = nullptr;
    *outCount = 0;
    // An offset past the end yields a string without storage and no exception, since this check
    // runs before the negative-range check.
    if (off > n)
        return;
    // Negative ranges would read before the array: refuse them rather than guess.
    if (off < 0 || len < 0)
        throw StringIndexOutOfBoundsException();
    if (len > n - off)
        len = n - off;
    // An empty range yields a heap block holding only the terminator, so the string is empty but
    // has storage.
    if (len == 0) {
        *outUnits = make_new_string_copy_from_jchars(emptyText, 0, 0);
        return;
    }
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes->span()) + off;
    // Each byte gives at most one unit, so len + 1 units always hold the result.
    unsigned short* u = new unsigned short[size_t(len) + 1];
    int made = 0;
    if (!isUtf8Name(enc)) {
        // Each byte becomes one unit from 0 to 255.
        for (int i = 0; i < len; ++i)
            u[i] = b[i];
        made = len;
    } else {
        // Continuation bytes are not examined; a sequence cut off by the end of the range ends the text.
        int j = 0;
        while (j < len) {
            unsigned c = b[j];
            // Lead byte 1110xxxx. For E2 82 AC the parts are 2 << 12, 2 << 6 and 0x2C, giving
            // 0x20AC.
            if ((c & 0xF0) == 0xE0) {
                // Both continuation bytes must lie inside the range.
                if (j + 2 >= len)
                    break;
                u[made++]
                    = static_cast<unsigned short>(((c & 0x0F) << 12) | ((b[j + 1] & 0x3F) << 6) | (b[j + 2] & 0x3F));
                j += 3;
            } else if ((c & 0xE0) == 0xC0) {
                if (j + 1 >= len)
                    break;
                u[made++] = static_cast<unsigned short>(((c & 0x1F) << 6) | (b[j + 1] & 0x3F));
                j += 2;
            } else {
                // Any other byte, including four-byte leads and stray continuation bytes, keeps
                // its low seven bits: 0xF0 becomes 0x70.
                u[made++] = static_cast<unsigned short>(c & 0x7F);
                j += 1;
            }
        }
    }
    u[made] = 0;
    *outUnits = u;
    *outCount = made;
}

const char* String::val()
{
    char* narrow = narrowForm.load(std::memory_order_acquire);
    // A string without storage answers null; otherwise an existing narrow form is returned without
    // allocating.
    if (narrow || !units)
        return narrow;
    char* made = new char[size_t(count) + 1];
    // Only the low byte of each unit is kept: 0x20AC becomes 0xAC.
    for (int i = 0; i < count; ++i)
        made[i] = static_cast<char>(units[i] & 0xFF);
    made[count] = 0;
    // The first narrow form published wins; a thread that lost the race drops its own copy.
    if (narrowForm.compare_exchange_strong(narrow, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
    delete[] made;
    return narrow;
}

JavaPtr<JArray<signed char>, true> String::getBytes() { return getBytes(nullptr); }

JavaPtr<JArray<signed char>, true> String::getBytes(JavaPtr<String, true> enc)
{
    bool utf8 = isUtf8Name(enc);
    int n = 0;
    // The first pass counts the output bytes so the array is allocated at its exact size; the
    // second pass writes them.
    for (int i = 0; i < count; ++i) {
        unsigned u = units[i];
        // Without UTF-8 each unit gives one byte, its low byte. With UTF-8 a unit gives one, two
        // or three bytes by size, and each surrogate is encoded on its own as three bytes.
        n += !utf8 || u <= 0x7F ? 1 : u <= 0x7FF ? 2 : 3;
    }
    JavaPtr<JArray<signed char>, true> out = new JArray<signed char>(n);
    signed char* o = out->span();
    for (int i = 0; i < count; ++i) {
        unsigned u = units[i];
        if (!utf8 || u <= 0x7F) {
            *o++ = static_cast<signed char>(u & 0xFF);
        } else if (u <= 0x7FF) {
            *o++ = static_cast<signed char>(0xC0 | (u >> 6));
            *o++ = static_cast<signed char>(0x80 | (u & 0x3F));
        } else {
            *o++ = static_cast<signed char>(0xE0 | (u >> 12));
            *o++ = static_cast<signed char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<signed char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

JavaPtr<JArray<unsigned short>, true> String::toCharArray()
{
    // A count of 0 gives an empty array and copies nothing.
    JavaPtr<JArray<unsigned short>, true> a = new JArray<unsigned short>(count);
    if (count)
        memcpy(a->span(), units, size_t(count) * sizeof(unsigned short));
    return a;
}

void String::getChars(int srcBegin, int srcEnd, JavaPtr<JArray<unsigned short>, true> dst, int dstBegin)
{
    if (!dst)
        throw NullPointerException();
    // The destination test is written as a subtraction so that dstBegin plus the length cannot
    // overflow. Equal bounds copy nothing.
    if (srcBegin > srcEnd || srcBegin < 0 || srcEnd > count || dstBegin < 0
        || dstBegin > dst->length - (srcEnd - srcBegin))
        throw IndexOutOfBoundsException();
    if (srcEnd > srcBegin)
        memcpy(dst->span() + dstBegin, units + srcBegin, size_t(srcEnd - srcBegin) * sizeof(unsigned short));
}

unsigned short String::charAt(int i)
{
    // A string without storage answers 0 for any index instead of throwing.
    if (!units)
        return 0;
    if (i < 0 || i >= count)
        throw IndexOutOfBoundsException();
    return units[i];
}

int String::hashCode()
{
    // Not cached: the hash is recomputed from the text at every call.
    return hashOf(units, count);
}

JavaPtr<String, true> String::toString() { return this; }

// No table is kept: the same object comes back, so two equal strings stay distinct after
// interning.
JavaPtr<String, true> String::intern() { return this; }

} // namespace java::lang
