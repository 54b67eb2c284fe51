#include "javax/microedition/io/HttpInputStream.h"

#include "java/io/IOException.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace javax::microedition::io {

namespace {
    constexpr long long kFirstStorage = 16384;
}

HttpInputStream::~HttpInputStream() = default;

HttpInputStream* HttpInputStream::TOLVinvokeconstructor()
{
    ByteArrayInputStream::TOLVinvokeconstructor(new JArray<signed char>(0));
    return this;
}

int HttpInputStream::available() { return buf ? count - pos : 0; }

void HttpInputStream::close()
{
    ByteArrayInputStream::close();
    count = 0;
    pos = 0;
    markPos = 0;
    m_capacity = 0;
}

void HttpInputStream::write(signed char b) { write(&b, 1); }

void HttpInputStream::write(const signed char* bytes, int n)
{
    if (n <= 0 || !buf)
        return;
    long long needed = static_cast<long long>(count) + n;
    if (needed > MAX_BODY)
        throw ::java::io::IOException();
    if (needed > m_capacity) {
        // Doubling, capped at the largest array rather than falling back to the exact need: past half the
        // cap every further piece would otherwise move the whole body again.
        long long room = std::min(std::max(2 * m_capacity, kFirstStorage), MAX_BODY);
        if (!resizeStorage(std::max(room, needed)))
            throw ::java::io::IOException();
    }
    memcpy(buf->data + count, bytes, size_t(n));
    count += n;
    buf->length = count;
}

bool HttpInputStream::reserve(long long n)
{
    if (!buf || n > MAX_BODY)
        return false;
    return n <= m_capacity || resizeStorage(n);
}

void HttpInputStream::trim()
{
    if (buf && m_capacity > count && count > 0)
        resizeStorage(count);
}

// The array's storage is malloc'd (the array frees it with free), so realloc may grow it in place, or for a
// large block remap its pages, without a copy and without touching the new room.
bool HttpInputStream::resizeStorage(long long n)
{
    void* grown = realloc(buf->data, size_t(n));
    if (!grown)
        return false;
    buf->data = static_cast<signed char*>(grown);
    m_capacity = n;
    return true;
}

} // namespace javax::microedition::io
