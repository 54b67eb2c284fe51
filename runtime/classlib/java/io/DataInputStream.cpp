#include "java/io/DataInputStream.h"
#include "java/io/ArrayRange.h"
#include "java/io/EOFException.h"
#include "java/lang/String.h"
#include <bit>
#include <cstdint>

namespace java::io {

DataInputStream::~DataInputStream() = default;

DataInputStream* DataInputStream::TOLVinvokeconstructor(JavaPtr<InputStream> stream)
{
    InputStream::TOLVinvokeconstructor();
    in = stream;
    return this;
}

int DataInputStream::available() { return in ? in->available() : 0; }

void DataInputStream::close()
{
    if (in)
        in->close();
}

void DataInputStream::mark(int readLimit)
{
    if (in)
        in->mark(readLimit);
}

bool DataInputStream::markSupported() { return in && in->markSupported(); }

int DataInputStream::read() { return in ? in->read() : -1; }

int DataInputStream::read(JavaPtr<JArray<signed char>> b) { return in ? in->read(b) : -1; }

int DataInputStream::read(JavaPtr<JArray<signed char>> b, int off, int len) { return in ? in->read(b, off, len) : -1; }

void DataInputStream::reset()
{
    if (in)
        in->reset();
}

long long DataInputStream::skip(long long n) { return in ? in->skip(n) : 0; }

int DataInputStream::readByteOrThrow()
{
    int c = read();
    if (c < 0)
        throw EOFException();
    return c & 0xFF;
}

bool DataInputStream::readBoolean() { return readByteOrThrow() != 0; }

signed char DataInputStream::readByte() { return static_cast<signed char>(readByteOrThrow()); }

int DataInputStream::readUnsignedByte() { return read(); }

int DataInputStream::readShort()
{
    int b1 = readByteOrThrow();
    int b2 = readByteOrThrow();
    return static_cast<int16_t>((b1 << 8) | b2);
}

int DataInputStream::readUnsignedShort() { return readShort() & 0xFFFF; }

unsigned short DataInputStream::readChar() { return static_cast<unsigned short>(readShort()); }

int DataInputStream::readInt()
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<uint32_t>(readByteOrThrow());
    return static_cast<int32_t>(v);
}

long long DataInputStream::readLong()
{
    uint64_t high = static_cast<uint32_t>(readInt());
    uint64_t low = static_cast<uint32_t>(readInt());
    return static_cast<long long>((high << 32) | low);
}

float DataInputStream::readFloat() { return std::bit_cast<float>(static_cast<int32_t>(readInt())); }

double DataInputStream::readDouble() { return std::bit_cast<double>(static_cast<int64_t>(readLong())); }

void DataInputStream::readFully(JavaPtr<JArray<signed char>> b)
{
    if (!b)
        throw ::java::lang::NullPointerException();
    readFully(b, 0, b->length);
}

void DataInputStream::readFully(JavaPtr<JArray<signed char>> b, int off, int len)
{
    checkArrayRange(b.get(), off, len);
    int n = 0;
    while (n < len) {
        int got = read(b, off + n, len - n);
        if (got < 0)
            throw EOFException();
        n += got;
    }
}

// Reads through the plain pointer: a counted reference to `this` made here could be the one that frees it.
JavaPtr<::java::lang::String> DataInputStream::readUTF() { return decodeUTF(*this); }

JavaPtr<::java::lang::String> DataInputStream::readUTF(JavaPtr<DataInput> in)
{
    if (!in)
        throw ::java::lang::NullPointerException();
    return decodeUTF(*in);
}

JavaPtr<::java::lang::String> DataInputStream::decodeUTF(DataInput& in)
{
    int n = in.readUnsignedShort();
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(n);
    in.readFully(bytes, 0, n);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes->data);
    // Never more units than bytes: the text is decoded straight into the new string's storage.
    JavaPtr<::java::lang::String> text = new ::java::lang::String(static_cast<const unsigned short*>(nullptr), 0);
    unsigned short* units = new unsigned short[size_t(n) + 1];
    text->units = units;
    int made = 0;
    // Decoding stops at a byte that cannot lead a character, and at a lead byte whose sequence would run
    // past the count; the units before it are the string.
    int i = 0;
    while (i < n) {
        unsigned c = p[i];
        unsigned kind = c >> 4;
        if (kind <= 7) {
            units[made++] = static_cast<unsigned short>(c);
            i += 1;
        } else if ((kind == 12 || kind == 13) && i + 1 < n) {
            units[made++] = static_cast<unsigned short>(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if (kind == 14 && i + 2 < n) {
            units[made++]
                = static_cast<unsigned short>(((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            i += 3;
        } else {
            break;
        }
    }
    units[made] = 0;
    text->count = made;
    return text;
}

int DataInputStream::skipBytes(int n) { return static_cast<int>(skip(n)); }

} // namespace java::io
