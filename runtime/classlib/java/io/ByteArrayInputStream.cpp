/*
 * Reads bytes from `buf` between `pos` and `count`, with reads also capped at the array's length,
 * since another stream may grow `buf` and raise `count` meanwhile. The constructors set this
 * window, read and skip move `pos` forward, and mark and reset save and restore it. Once close
 * drops the array, reads answer -1.
 */
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ArrayRange.h"
#include <algorithm>
#include <cstring>
#include <utility>

namespace java::io {

ByteArrayInputStream::~ByteArrayInputStream() { close(); }

ByteArrayInputStream* ByteArrayInputStream::TOLVinvokeconstructor(JavaPtr<JArray<signed char>> b)
{
    InputStream::TOLVinvokeconstructor();
    // The length is taken before the move empties `b`; a null array makes an empty stream.
    count = b ? b->length : 0;
    buf = std::move(b);
    return this;
}

// A region that reaches outside the array is cut to the array, so no read can leave it.
ByteArrayInputStream* ByteArrayInputStream::TOLVinvokeconstructor(JavaPtr<JArray<signed char>> b, int off, int len)
{
    InputStream::TOLVinvokeconstructor();
    buf = b;
    long long length = b ? b->length : 0;
    long long start = std::clamp<long long>(off, 0, length);
    // Sums and clamps in 64 bits so off + len cannot overflow: with a 10-byte array, off 8 and len
    // 5 read bytes 8 and 9, and off -3 and len 5 read bytes 0 and 1.
    long long end = std::clamp<long long>(static_cast<long long>(off) + len, start, length);
    pos = static_cast<int32_t>(start);
    markPos = pos;
    count = static_cast<int32_t>(end);
    return this;
}

int ByteArrayInputStream::available() { return count - pos; }

void ByteArrayInputStream::close() { buf = nullptr; }

void ByteArrayInputStream::mark(int readLimit)
{
    markLimit = readLimit;
    markPos = pos;
}

bool ByteArrayInputStream::markSupported() { return true; }

int ByteArrayInputStream::read()
{
    if (pos < 0 || pos >= readableEnd())
        return -1;
    // Taken without sign, so the byte 0xFF answers 255 rather than the -1 that marks the end.
    return static_cast<unsigned char>(buf->data[pos++]);
}

int ByteArrayInputStream::read(JavaPtr<JArray<signed char>> b) { return InputStream::read(std::move(b)); }

// A request for no bytes answers -1, like the end of the data.
int ByteArrayInputStream::read(JavaPtr<JArray<signed char>> b, int off, int len)
{
    if (len <= 0)
        return -1;
    checkArrayRange(b.get(), off, len);
    int32_t end = readableEnd();
    if (pos < 0 || pos >= end)
        return -1;
    int n = std::min(len, end - pos);
    memcpy(b->data + off, buf->data + pos, size_t(n));
    pos += n;
    return n;
}

void ByteArrayInputStream::reset() { pos = markPos; }

long long ByteArrayInputStream::skip(long long n)
{
    long long left = static_cast<long long>(count) - pos;
    if (n > left)
        n = left;
    if (n <= 0)
        return 0;
    pos += static_cast<int32_t>(n);
    return n;
}

} // namespace java::io
