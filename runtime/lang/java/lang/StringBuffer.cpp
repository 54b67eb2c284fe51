/*
 * Implements the growable UTF-16 buffer declared alongside it. The text lives in units and is
 * followed by a zero unit, and the buffer keeps two sizes: room, which is what is allocated, and
 * bufferCapacity, which is what capacity() reports. Each append overload turns its value into
 * units and hands them to appendUnits, and each insert overload hands them to insertUnits. Those
 * two, setLength and ensureCapacity grow storage only through ensureRoom, and each of them makes
 * room at least as large as any capacity it sets, so room >= bufferCapacity holds. Changing
 * methods answer selfRef so calls can chain.
 */
#include "java/lang/StringBuffer.h"
#include "JArray.h"
#include "java/lang/Double.h"
#include "java/lang/Long.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include <cstdint>
#include <cstring>

namespace java::lang {

// Overlapping ranges are allowed, as the shifts inside one buffer need. A zero or negative n
// copies nothing, so the source is not read at all.
static void copyUnits(unsigned short* to, const unsigned short* from, int n)
{
    if (n > 0)
        memmove(to, from, size_t(n) * sizeof(unsigned short));
}

// Copies n units between blocks that do not overlap. Short runs (a word, a number) are moved as two
// overlapping words that lie inside both ranges, which is cheaper than a call for so few units.
static void copyFewUnits(unsigned short* to, const unsigned short* from, int n)
{
    if (n > 8) {
        memcpy(to, from, size_t(n) * sizeof(unsigned short));
    } else if (n >= 4) {
        // For n = 6, head copies units 0..3 and tail copies units 2..5, so units 2 and 3 are
        // written twice with the same values.
        uint64_t head;
        uint64_t tail;
        memcpy(&head, from, sizeof head);
        memcpy(&tail, from + n - 4, sizeof tail);
        memcpy(to, &head, sizeof head);
        memcpy(to + n - 4, &tail, sizeof tail);
    } else if (n >= 2) {
        // For n = 3 the same is done with 32-bit words: units 0..1, then units 1..2.
        uint32_t head;
        uint32_t tail;
        memcpy(&head, from, sizeof head);
        memcpy(&tail, from + n - 2, sizeof tail);
        memcpy(to, &head, sizeof head);
        memcpy(to + n - 2, &tail, sizeof tail);
    } else if (n == 1) {
        *to = *from;
    }
}

static void checkIndex(bool ok)
{
    if (!ok)
        throw StringIndexOutOfBoundsException();
}

// These texts carry no terminator; callers pass their lengths (4, 4, 5) explicitly.
static const unsigned short nullText[] = { 'n', 'u', 'l', 'l' };
static const unsigned short trueText[] = { 't', 'r', 'u', 'e' };
static const unsigned short falseText[] = { 'f', 'a', 'l', 's', 'e' };

StringBuffer::~StringBuffer()
{
    delete[] units;
    units = nullptr;
    count = 0;
    // The reference to itself holds no count, so it is emptied rather than released.
    selfRef.smart = nullptr;
    selfRef.typed = nullptr;
}

void StringBuffer::ensureRoom(int n)
{
    if (units && n <= room)
        return;
    // Room grows to twice the old room plus two, capped at 0x7FFFFFF0 and never below n. A room of
    // 16 asked for 17 becomes 34; asked for 100, it becomes 100.
    long long doubled = 2LL * room + 2;
    int newRoom = n > doubled ? n : static_cast<int>(doubled > 0x7FFFFFF0 ? 0x7FFFFFF0 : doubled);
    if (newRoom < n)
        newRoom = n;
    // The extra unit holds the terminator. The old text is copied before the old block is freed; a
    // null old block copies nothing because count is then zero.
    unsigned short* block = new unsigned short[size_t(newRoom) + 1];
    copyUnits(block, units, count);
    block[count] = 0;
    delete[] units;
    units = block;
    room = newRoom;
}

void StringBuffer::appendUnits(const unsigned short* p, int n)
{
    // While the text still fits the allocated room, nothing is reallocated, so most appends copy
    // only the new units.
    int newCount = count + n;
    if (newCount > room || !units)
        ensureRoom(newCount);
    // Exact growth of the capacity: no room is promised beyond the new text.
    if (newCount > bufferCapacity)
        bufferCapacity = newCount;
    copyFewUnits(units + count, p, n);
    units[newCount] = 0;
    count = newCount;
}

void StringBuffer::insertUnits(int off, const unsigned short* p, int n)
{
    // An offset equal to count inserts at the end. Any offset outside [0, count] throws before
    // anything changes.
    checkIndex(off >= 0 && off <= count);
    if (n == 0)
        return;
    // The offset counts towards the test too, so an insert can grow although count + n would fit.
    if (off + count + n > bufferCapacity) {
        // When the test fails, room >= bufferCapacity >= count + n already holds, so only this
        // branch needs ensureRoom.
        ensureRoom(count + n);
        bufferCapacity = count + n;
    }
    // The tail moves right first so the inserted units fill the gap without overwriting text not
    // yet moved. Inserting "XY" at 1 in "abcd" moves "bcd" to 3..5, then writes XY at 1..2, giving
    // "aXYbcd".
    copyUnits(units + off + n, units + off, count - off);
    copyUnits(units + off, p, n);
    units[count + n] = 0;
    count += n;
}

StringBuffer* StringBuffer::TOLVinvokeconstructor() { return TOLVinvokeconstructor(16); }

StringBuffer* StringBuffer::TOLVinvokeconstructor(int capacity)
{
    Object::TOLVinvokeconstructor();
    // A negative capacity throws before any storage is taken. Zero is allowed and still allocates
    // the terminator unit.
    checkIndex(capacity >= 0);
    units = new unsigned short[size_t(capacity) + 1];
    units[0] = 0;
    bufferCapacity = capacity;
    room = capacity;
    count = 0;
    return this;
}

StringBuffer* StringBuffer::TOLVinvokeconstructor(const JavaPtr<String, true>& s)
{
    Object::TOLVinvokeconstructor();
    if (!s)
        throw NullPointerException();
    // A null string throws. Otherwise the capacity is the length plus 16, held in count + 17
    // units: "abc" gives capacity 19 in 20 units.
    count = s->length();
    bufferCapacity = count + 16;
    room = bufferCapacity;
    units = new unsigned short[size_t(count) + 17];
    copyUnits(units, s->units, count);
    units[count] = 0;
    return this;
}

unsigned short StringBuffer::charAt(int i)
{
    checkIndex(i >= 0 && i < count);
    return units[i];
}

void StringBuffer::getChars(int srcBegin, int srcEnd, const JavaPtr<JArray<unsigned short>, true>& dst, int dstBegin)
{
    if (!dst)
        throw NullPointerException();
    checkIndex(srcBegin >= 0 && srcBegin <= srcEnd && srcEnd <= count);
    // Written as a subtraction so dstBegin plus the copied length is never formed. Copying three
    // units into an array of length 5 allows dstBegin 0 through 2.
    checkIndex(dstBegin >= 0 && dstBegin <= dst->length - (srcEnd - srcBegin));
    copyUnits(dst->span() + dstBegin, units + srcBegin, srcEnd - srcBegin);
}

JavaPtr<String, true> StringBuffer::toString() { return new String(units, count); }

const char* StringBuffer::val()
{
    // The string is kept in narrowSource so the pointer its val() returns stays valid until the
    // next call replaces it.
    narrowSource = toString();
    return narrowSource->val();
}

void StringBuffer::setCharAt(int i, unsigned short c)
{
    checkIndex(i >= 0 && i < count);
    units[i] = c;
}

void StringBuffer::setLength(int n)
{
    checkIndex(n >= 0);
    // Only a length past both the text and the capacity grows storage, and the capacity then
    // becomes exactly n. Units from the old count up to n are zeroed, and a shorter n only lowers
    // count.
    if (n > count && n > bufferCapacity) {
        ensureRoom(n);
        bufferCapacity = n;
    }
    for (int i = count; i < n; ++i)
        units[i] = 0;
    count = n;
}

void StringBuffer::ensureCapacity(int min)
{
    if (bufferCapacity >= min)
        return;
    // Unlike appends, this doubles, capped at 0x7FFFFFF0: a capacity of 16 becomes 34 for min 20
    // and 100 for min 100.
    long long doubled = (static_cast<long long>(bufferCapacity) + 1) * 2;
    long long wanted = min > doubled ? min : doubled;
    int newCapacity = wanted > 0x7FFFFFF0 ? 0x7FFFFFF0 : static_cast<int>(wanted);
    ensureRoom(newCapacity);
    bufferCapacity = newCapacity;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(const JavaPtr<String, true>& s)
{
    // A null string appends "null" rather than throwing.
    if (!s)
        appendUnits(nullText, 4);
    else
        appendUnits(s->units, s->count);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(const JavaPtr<Object, true>& o)
{
    // A null object appends "null". Otherwise its toString() result goes through the string
    // overload, which also turns a null result into "null".
    if (!o)
        appendUnits(nullText, 4);
    else
        append(o->toString());
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(bool b)
{
    if (b)
        appendUnits(trueText, 4);
    else
        appendUnits(falseText, 5);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(unsigned short c)
{
    appendUnits(&c, 1);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(char c)
{
    unsigned short unit = static_cast<unsigned short>(static_cast<unsigned char>(c));
    appendUnits(&unit, 1);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(int v) { return append(static_cast<long long>(v)); }

const JavaPtr<StringBuffer, true>& StringBuffer::append(long long v)
{
    // The number is formatted in base 10 into a stack array, and formatUnits' answer is the count
    // that gets appended.
    unsigned short text[Long::MAX_FORMATTED_UNITS];
    appendUnits(text, Long::formatUnits(v, 10, text));
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(float v)
{
    return append(Double::toString(static_cast<double>(v)));
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(double v) { return append(Double::toString(v)); }

const JavaPtr<StringBuffer, true>& StringBuffer::append(const JavaPtr<JArray<unsigned short>, true>& a)
{
    if (!a)
        throw NullPointerException();
    // An array without element storage appends nothing, as the string made from it would be empty.
    appendUnits(a->span(), a->span() ? a->length : 0);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::append(const JavaPtr<JArray<unsigned short>, true>& a, int off, int n)
{
    if (!a)
        throw NullPointerException();
    // The length test subtracts off instead of adding n, so off + n is never formed.
    if (off < 0 || n < 0 || n > a->length - off)
        throw StringIndexOutOfBoundsException();
    if (a->span())
        appendUnits(a->span() + off, n);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, const JavaPtr<String, true>& s)
{
    if (!s)
        insertUnits(off, nullText, 4);
    else
        insertUnits(off, s->units, s->count);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, const JavaPtr<Object, true>& o)
{
    return insert(off, String::valueOf(o));
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, bool b)
{
    if (b)
        insertUnits(off, trueText, 4);
    else
        insertUnits(off, falseText, 5);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, unsigned short c)
{
    insertUnits(off, &c, 1);
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, int v)
{
    return insert(off, static_cast<long long>(v));
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, long long v)
{
    unsigned short text[Long::MAX_FORMATTED_UNITS];
    insertUnits(off, text, Long::formatUnits(v, 10, text));
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, float v)
{
    return insert(off, Double::toString(static_cast<double>(v)));
}

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, double v) { return insert(off, Double::toString(v)); }

const JavaPtr<StringBuffer, true>& StringBuffer::insert(int off, const JavaPtr<JArray<unsigned short>, true>& a)
{
    // The array becomes a new String first, so its text is inserted like any other string.
    return insert(off, JavaPtr<String, true>(new String(a)));
}

const JavaPtr<StringBuffer, true>& StringBuffer::deleteJ(int start, int end)
{
    // An end past the text is clamped before the check. For "abcdef", (1, 3) moves "def" to index
    // 1, leaving "adef", and (2, 99) leaves "ab".
    if (end > count)
        end = count;
    checkIndex(start >= 0 && start <= end);
    copyUnits(units + start, units + end, count - end);
    count -= end - start;
    units[count] = 0;
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::deleteCharAt(int i)
{
    checkIndex(i >= 0 && i < count);
    // The units after i shift left by one over it, and the terminator is rewritten at the new end.
    copyUnits(units + i, units + i + 1, count - i - 1);
    --count;
    units[count] = 0;
    return selfRef;
}

const JavaPtr<StringBuffer, true>& StringBuffer::reverse()
{
    // Pairs swap from both ends toward the middle, and the middle unit of an odd count stays put:
    // "abc" takes one swap to become "cba".
    if (units && count > 1) {
        for (int i = 0; i < count / 2; ++i) {
            unsigned short t = units[i];
            units[i] = units[count - 1 - i];
            units[count - 1 - i] = t;
        }
    }
    return selfRef;
}

} // namespace java::lang
