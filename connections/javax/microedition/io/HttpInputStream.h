#pragma once
#include "java/io/ByteArrayInputStream.h"

namespace javax::microedition::io {

// The response body, filled by the exchange and then read like any byte array. The storage grows
// geometrically; `count` is always the exact number of bytes received.
class HttpInputStream : public ::java::io::ByteArrayInputStream {
public:
    ~HttpInputStream() override;
    TOLV_CLASS(HttpInputStream, "javax.microedition.io.HttpInputStream", ::java::io::ByteArrayInputStream)

    HttpInputStream* TOLVinvokeconstructor();

    int available() override;
    // Drops the bytes; the stream then reads as ended.
    void close() override;

    virtual void write(signed char b);
    virtual void write(const signed char* bytes, int n);
};

} // namespace javax::microedition::io
