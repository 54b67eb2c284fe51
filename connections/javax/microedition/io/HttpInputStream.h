#pragma once
#include "java/io/ByteArrayInputStream.h"

namespace javax::microedition::io {

// The response body, filled by the exchange and then read like any byte array. The array's length and
// `count` are always the exact number of bytes received; the storage behind them grows geometrically and is
// reallocated uncleared, so a large body is moved (or remapped) rather than copied into zeroed blocks, and the
// array holds the very buffer the bytes were received into.
class HttpInputStream : public ::java::io::ByteArrayInputStream {
public:
    // The largest body a byte array holds.
    static constexpr long long MAX_BODY = 0x7FFFFFF0;

    ~HttpInputStream() override;
    TOLV_CLASS(HttpInputStream, "javax.microedition.io.HttpInputStream", ::java::io::ByteArrayInputStream)

    HttpInputStream* TOLVinvokeconstructor();

    int available() override;
    // Drops the bytes; the stream then reads as ended.
    void close() override;

    virtual void write(signed char b);
    // Throws IOException when the body would pass MAX_BODY or storage runs out; the bytes before stay.
    virtual void write(const signed char* bytes, int n);

    // Storage for n bytes in all, taken at once when a reply states its length; false when n is over
    // MAX_BODY or storage ran out (writes then grow the storage as they go).
    bool reserve(long long n);
    // Gives back storage beyond the bytes received, once the body is complete.
    void trim();

private:
    bool resizeStorage(long long n);

    long long m_capacity = 0;
};

} // namespace javax::microedition::io
