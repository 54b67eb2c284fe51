/*
 * Supplies the default behaviour of byte input streams. The array reads and skip are built on the
 * single-byte read() that each subclass provides. available reports 0, close and mark do nothing,
 * and reset always throws IOException.
 */
#include "java/io/InputStream.h"
#include "java/io/ArrayRange.h"
#include "java/io/IOException.h"
#include <utility>

namespace java::io {

InputStream::~InputStream() = default;

int InputStream::available() { return 0; }

void InputStream::close() { }

void InputStream::mark(int) { }

bool InputStream::markSupported() { return false; }

int InputStream::read(JavaPtr<JArray<signed char>> b)
{
    if (!b)
        throw ::java::lang::NullPointerException();
    int len = b->length;
    // The null check comes first so that reading the array's length is valid.
    return read(std::move(b), 0, len);
}

int InputStream::read(JavaPtr<JArray<signed char>> b, int off, int len)
{
    checkArrayRange(b.get(), off, len);
    // A zero-length request answers 0 rather than -1, even at end of data.
    if (len == 0)
        return 0;
    int i = 0;
    try {
        while (i < len) {
            int c = read();
            if (c == -1)
                break;
            b->data[off + i] = static_cast<signed char>(c);
            ++i;
        }
    } catch (IOException&) {
        // Bytes already read are data; the failure reaches the caller only when there are none.
        if (i == 0)
            throw;
    }
    // A count of zero means end of data came first: a stream already at its end returns -1 here,
    // while one that yielded 3 bytes returns 3.
    return i == 0 ? -1 : i;
}

void InputStream::reset() { throw IOException(); }

long long InputStream::skip(long long n)
{
    // A zero or negative n skips nothing and returns 0.
    long long k = 0;
    while (k < n) {
        if (read() == -1)
            break;
        ++k;
    }
    return k;
}

} // namespace java::io
