#pragma once
#include "java/io/DataInput.h"
#include "java/io/InputStream.h"

namespace java::io {

class ByteArrayInputStream;

// Reads big-endian values from a wrapped stream, one byte at a time. A missing wrapped stream reads as an
// empty one. Every typed read that finds the data ended throws EOFException; only readUnsignedByte answers -1.
class DataInputStream : public InputStream, public virtual DataInput {
public:
    JavaPtr<InputStream> in;

    ~DataInputStream() override;
    TOLV_CLASS(DataInputStream, "java.io.DataInputStream", InputStream, DataInput)

    DataInputStream* TOLVinvokeconstructor(JavaPtr<InputStream> in);

    int available() override;
    void close() override;
    void mark(int readLimit) override;
    bool markSupported() override;
    int read() override;
    int read(JavaPtr<JArray<signed char>> b) override;
    int read(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void reset() override;
    long long skip(long long n) override;

    bool readBoolean() override;
    signed char readByte() override;
    unsigned short readChar() override;
    double readDouble() override;
    float readFloat() override;
    void readFully(JavaPtr<JArray<signed char>> b) override;
    void readFully(JavaPtr<JArray<signed char>> b, int off, int len) override;
    int readInt() override;
    long long readLong() override;
    int readShort() override;
    int readUnsignedByte() override;
    int readUnsignedShort() override;
    JavaPtr<::java::lang::String> readUTF() override;
    int skipBytes(int n) override;

    // Reads a 16-bit byte count and that many bytes of modified UTF-8.
    static JavaPtr<::java::lang::String> readUTF(JavaPtr<DataInput> in);

private:
    // One byte 0..255; throws EOFException at the end of the data.
    int readByteOrThrow();
    // The wrapped stream when typed values may be taken from its array directly; null otherwise.
    ByteArrayInputStream* directSource() const;
    // The next n bytes straight from a byte-array source, consumed; null, with nothing consumed, when the
    // bytes must be read one at a time instead.
    const unsigned char* takeDirect(int n);
    static JavaPtr<::java::lang::String> decodeUTF(DataInput& in);
    // The string that the n bytes at p encode.
    static JavaPtr<::java::lang::String> decodeUTF(const unsigned char* p, int n);
};

} // namespace java::io
