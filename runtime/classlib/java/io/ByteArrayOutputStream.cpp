#include "java/io/ByteArrayOutputStream.h"
#include "java/io/ArrayRange.h"
#include "java/lang/String.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace java::io {

ByteArrayOutputStream::~ByteArrayOutputStream() = default;

ByteArrayOutputStream* ByteArrayOutputStream::TOLVinvokeconstructor() { return TOLVinvokeconstructor(32); }

ByteArrayOutputStream* ByteArrayOutputStream::TOLVinvokeconstructor(int size)
{
    OutputStream::TOLVinvokeconstructor();
    buf = new JArray<signed char>(size);
    capacity = buf->length;
    count = 0;
    return this;
}

int32_t ByteArrayOutputStream::advance(int n)
{
    int32_t old = count;
    long long grown = static_cast<long long>(old) + n;
    if (grown >= capacity) {
        if (grown > INT_MAX - 100)
            throw std::bad_alloc();
        int32_t wanted = static_cast<int32_t>(grown + 100);
        if (buf->reSize(wanted) != wanted)
            throw std::bad_alloc();
        capacity = wanted;
    }
    count = static_cast<int32_t>(grown);
    return old;
}

// Single-byte writes grow the storage each time the count reaches the capacity, to 100 bytes beyond the count:
// the first growth comes at the byte that reaches the capacity (the first byte when it is already reached), and
// then one every 100 bytes. The final capacity is worked out at once and the storage resized once.
signed char* ByteArrayOutputStream::appendSingly(int n)
{
    int32_t old = count;
    long long grown = static_cast<long long>(old) + n;
    if (n > 0 && grown >= capacity) {
        long long first = std::max<long long>(1, static_cast<long long>(capacity) - old);
        long long wanted = old + first + 100 + 100 * ((n - first) / 100);
        if (wanted > INT_MAX)
            throw std::bad_alloc();
        if (buf->reSize(static_cast<int32_t>(wanted)) != wanted)
            throw std::bad_alloc();
        capacity = static_cast<int32_t>(wanted);
    }
    count = static_cast<int32_t>(grown);
    return buf->data + old;
}

void ByteArrayOutputStream::write(int b)
{
    int32_t at = advance(1);
    buf->data[at] = static_cast<signed char>(b);
}

void ByteArrayOutputStream::write(JavaPtr<JArray<signed char>> b) { OutputStream::write(std::move(b)); }

void ByteArrayOutputStream::write(JavaPtr<JArray<signed char>> b, int off, int len)
{
    checkArrayRange(b.get(), off, len);
    if (len == 0)
        return;
    // The source may be this stream's own array, which growing moves: copy from where it lives afterwards.
    int32_t at = advance(len);
    memmove(buf->data + at, b->data + off, size_t(len));
}

void ByteArrayOutputStream::close() { }

void ByteArrayOutputStream::reset() { count = 0; }

int ByteArrayOutputStream::size() { return count; }

JavaPtr<JArray<signed char>> ByteArrayOutputStream::toByteArray()
{
    JavaPtr<JArray<signed char>> copy = new JArray<signed char>(count);
    if (count)
        memcpy(copy->data, buf->data, size_t(count));
    return copy;
}

// The bytes as ISO-8859-1 text: one unit per byte, taken without sign.
JavaPtr<::java::lang::String> ByteArrayOutputStream::toString() { return new ::java::lang::String(toByteArray()); }

} // namespace java::io
