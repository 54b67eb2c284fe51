#pragma once
#include "java/io/InputStream.h"

namespace java::io {

// Reads a byte array. `buf`, `count` and `pos` are public: the HTTP response stream grows `buf` and raises
// `count` while it is being read, so every read takes both afresh.
class ByteArrayInputStream : public InputStream {
public:
    JavaPtr<JArray<signed char>> buf;
    int32_t count = 0;
    int32_t markPos = 0;
    int32_t pos = 0;
    int32_t markLimit = 0;

    ~ByteArrayInputStream() override;
    TOLV_CLASS(ByteArrayInputStream, "java.io.ByteArrayInputStream", InputStream)

    ByteArrayInputStream* TOLVinvokeconstructor(JavaPtr<JArray<signed char>> b);
    ByteArrayInputStream* TOLVinvokeconstructor(JavaPtr<JArray<signed char>> b, int off, int len);

    int available() override;
    void close() override;
    void mark(int readLimit) override;
    bool markSupported() override;
    int read() override;
    int read(JavaPtr<JArray<signed char>> b) override;
    int read(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void reset() override;
    long long skip(long long n) override;

private:
    // The data streams decode their values straight from the array.
    friend class DataInputStream;

    // Index one past the last byte that may be read now: `count`, never beyond the array.
    int32_t readableEnd() const
    {
        if (!buf)
            return 0;
        return count < buf->length ? count : buf->length;
    }
    // How many bytes may be read now from `pos` on; 0 when none.
    int32_t readableNow() const
    {
        int32_t end = readableEnd();
        return pos >= 0 && pos < end ? end - pos : 0;
    }
};

} // namespace java::io
