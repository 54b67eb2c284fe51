#pragma once
#include "java/io/ByteArrayInputStream.h"

namespace javax::microedition::io {

// The response body, filled by the exchange and then read like any byte array. The array's length and
// `count` are always the exact number of bytes received. The storage behind them is a private mapping that the
// stream owns: it grows by remapping, which moves page tables and never bytes, and pages past the bytes
// received are never touched, so a body of any length, stated or not, costs about its own size in memory.
// The stream gives the storage back, leaving its array empty, when it closes or goes.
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
    // Bytes of storage the body holds now (whole pages).
    long long capacity() const { return m_capacity; }

private:
    bool resizeStorage(long long n);
    void releaseStorage();

    signed char* m_storage = nullptr;
    long long m_capacity = 0;
};

} // namespace javax::microedition::io
