#include "java/lang/StringBuffer.h"
#include "JArray.h"
#include "java/lang/Double.h"
#include "java/lang/Long.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include <cstring>

namespace java::lang {

static void copyUnits(unsigned short* to, const unsigned short* from, int n)
{
    if (n > 0)
        memmove(to, from, size_t(n) * sizeof(unsigned short));
}

static void checkIndex(bool ok)
{
    if (!ok)
        throw StringIndexOutOfBoundsException();
}

StringBuffer::~StringBuffer()
{
    delete[] units;
    units = nullptr;
    count = 0;
}

void StringBuffer::ensureRoom(int n)
{
    if (units && n <= room)
        return;
    long long doubled = 2LL * room + 2;
    int newRoom = n > doubled ? n : static_cast<int>(doubled > 0x7FFFFFF0 ? 0x7FFFFFF0 : doubled);
    if (newRoom < n)
        newRoom = n;
    unsigned short* block = new unsigned short[size_t(newRoom) + 1];
    copyUnits(block, units, count);
    block[count] = 0;
    delete[] units;
    units = block;
    room = newRoom;
}

void StringBuffer::appendUnits(const unsigned short* p, int n)
{
    if (count + n > bufferCapacity) {
        // Exact growth of the capacity: no room is promised beyond the new text.
        ensureRoom(count + n);
        bufferCapacity = count + n;
    }
    copyUnits(units + count, p, n);
    units[count + n] = 0;
    count += n;
}

StringBuffer* StringBuffer::TOLVinvokeconstructor() { return TOLVinvokeconstructor(16); }

StringBuffer* StringBuffer::TOLVinvokeconstructor(int capacity)
{
    Object::TOLVinvokeconstructor();
    checkIndex(capacity >= 0);
    units = new unsigned short[size_t(capacity) + 1];
    units[0] = 0;
    bufferCapacity = capacity;
    room = capacity;
    count = 0;
    return this;
}

StringBuffer* StringBuffer::TOLVinvokeconstructor(JavaPtr<String, true> s)
{
    Object::TOLVinvokeconstructor();
    if (!s)
        throw NullPointerException();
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

void StringBuffer::getChars(int srcBegin, int srcEnd, JavaPtr<JArray<unsigned short>, true> dst, int dstBegin)
{
    if (!dst)
        throw NullPointerException();
    checkIndex(srcBegin >= 0 && srcBegin <= srcEnd && srcEnd <= count);
    checkIndex(dstBegin >= 0 && dstBegin <= dst->length - (srcEnd - srcBegin));
    copyUnits(dst->span() + dstBegin, units + srcBegin, srcEnd - srcBegin);
}

JavaPtr<String, true> StringBuffer::toString() { return new String(units, count); }

const char* StringBuffer::val()
{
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
    long long doubled = (static_cast<long long>(bufferCapacity) + 1) * 2;
    long long wanted = min > doubled ? min : doubled;
    int newCapacity = wanted > 0x7FFFFFF0 ? 0x7FFFFFF0 : static_cast<int>(wanted);
    ensureRoom(newCapacity);
    bufferCapacity = newCapacity;
}

JavaPtr<StringBuffer, true> StringBuffer::append(JavaPtr<String, true> s)
{
    if (!s)
        s = new String(static_cast<const char*>(nullptr));
    appendUnits(s->units, s->length());
    return this;
}

JavaPtr<StringBuffer, true> StringBuffer::append(JavaPtr<Object, true> o) { return append(String::valueOf(o)); }

JavaPtr<StringBuffer, true> StringBuffer::append(bool b) { return append(String::valueOf(b)); }

JavaPtr<StringBuffer, true> StringBuffer::append(unsigned short c)
{
    appendUnits(&c, 1);
    return this;
}

JavaPtr<StringBuffer, true> StringBuffer::append(char c)
{
    unsigned short unit = static_cast<unsigned short>(static_cast<unsigned char>(c));
    appendUnits(&unit, 1);
    return this;
}

JavaPtr<StringBuffer, true> StringBuffer::append(int v) { return append(static_cast<long long>(v)); }

JavaPtr<StringBuffer, true> StringBuffer::append(long long v)
{
    unsigned short text[Long::MAX_FORMATTED_UNITS];
    appendUnits(text, Long::formatUnits(v, 10, text));
    return this;
}

JavaPtr<StringBuffer, true> StringBuffer::append(float v) { return append(Double::toString(static_cast<double>(v))); }

JavaPtr<StringBuffer, true> StringBuffer::append(double v) { return append(Double::toString(v)); }

JavaPtr<StringBuffer, true> StringBuffer::append(JavaPtr<JArray<unsigned short>, true> a)
{
    return append(JavaPtr<String, true>(new String(a)));
}

JavaPtr<StringBuffer, true> StringBuffer::append(JavaPtr<JArray<unsigned short>, true> a, int off, int n)
{
    return append(JavaPtr<String, true>(new String(a, off, n)));
}

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, JavaPtr<String, true> s)
{
    checkIndex(off >= 0 && off <= count);
    if (!s)
        s = new String(static_cast<const char*>(nullptr));
    int n = s->length();
    if (n == 0)
        return this;
    // The offset counts towards the test too, so an insert can grow although count + n would fit.
    if (off + count + n > bufferCapacity) {
        ensureRoom(count + n);
        bufferCapacity = count + n;
    }
    copyUnits(units + off + n, units + off, count - off);
    copyUnits(units + off, s->units, n);
    units[count + n] = 0;
    count += n;
    return this;
}

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, JavaPtr<Object, true> o)
{
    return insert(off, String::valueOf(o));
}

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, bool b) { return insert(off, String::valueOf(b)); }

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, unsigned short c) { return insert(off, String::valueOf(c)); }

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, int v) { return insert(off, Long::toString(v)); }

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, long long v) { return insert(off, Long::toString(v)); }

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, float v)
{
    return insert(off, Double::toString(static_cast<double>(v)));
}

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, double v) { return insert(off, Double::toString(v)); }

JavaPtr<StringBuffer, true> StringBuffer::insert(int off, JavaPtr<JArray<unsigned short>, true> a)
{
    return insert(off, JavaPtr<String, true>(new String(a)));
}

JavaPtr<StringBuffer, true> StringBuffer::deleteJ(int start, int end)
{
    if (end > count)
        end = count;
    checkIndex(start >= 0 && start <= end);
    copyUnits(units + start, units + end, count - end);
    count -= end - start;
    units[count] = 0;
    return this;
}

JavaPtr<StringBuffer, true> StringBuffer::deleteCharAt(int i)
{
    checkIndex(i >= 0 && i < count);
    copyUnits(units + i, units + i + 1, count - i - 1);
    --count;
    units[count] = 0;
    return this;
}

JavaPtr<StringBuffer, true> StringBuffer::reverse()
{
    if (units && count > 1) {
        for (int i = 0; i < count / 2; ++i) {
            unsigned short t = units[i];
            units[i] = units[count - 1 - i];
            units[count - 1 - i] = t;
        }
    }
    return this;
}

} // namespace java::lang
