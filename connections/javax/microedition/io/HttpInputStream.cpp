#include "javax/microedition/io/HttpInputStream.h"

#include "java/io/IOException.h"
#include <algorithm>
#include <cstring>

namespace javax::microedition::io {

namespace {
    // The largest body a byte array holds.
    constexpr long long kMaxBody = 0x7FFFFFF0;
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
}

void HttpInputStream::write(signed char b) { write(&b, 1); }

void HttpInputStream::write(const signed char* bytes, int n)
{
    if (n <= 0 || !buf)
        return;
    long long needed = static_cast<long long>(count) + n;
    if (needed > kMaxBody)
        throw ::java::io::IOException();
    if (needed > buf->length) {
        // Doubling, capped at the largest array rather than falling back to the exact need: past half the
        // cap every further piece would otherwise copy the whole body again.
        long long room = std::min(buf->length < 256 ? 256LL : 2LL * buf->length, kMaxBody);
        if (room < needed)
            room = needed;
        if (buf->reSize(static_cast<int>(room)) != room)
            throw ::java::io::IOException();
    }
    memcpy(buf->data + count, bytes, size_t(n));
    count += n;
}

} // namespace javax::microedition::io
