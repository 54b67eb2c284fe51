#include "javax/microedition/io/HttpInputStream.h"

#include "java/io/IOException.h"
#include <cstring>

namespace javax::microedition::io {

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
    if (needed > 0x7FFFFFF0)
        throw ::java::io::IOException();
    if (needed > buf->length) {
        long long room = buf->length < 256 ? 256 : 2LL * buf->length;
        if (room < needed || room > 0x7FFFFFF0)
            room = needed;
        if (buf->reSize(static_cast<int>(room)) != room)
            throw ::java::io::IOException();
    }
    memcpy(buf->data + count, bytes, size_t(n));
    count += n;
}

} // namespace javax::microedition::io
