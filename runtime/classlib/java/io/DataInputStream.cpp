#include "java/io/DataInputStream.h"
#include "java/io/ArrayRange.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/EOFException.h"
#include "java/lang/String.h"
#include <bit>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>

namespace java::io {

namespace {

    // The n bytes at p as a big-endian unsigned value.
    inline uint64_t loadBigEndian(const unsigned char* p, int n)
    {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | p[i];
        return v;
    }

    // How many of the n bytes at p, from the first, are below 0x80; eight at a time while they last.
    int asciiPrefix(const unsigned char* p, int n)
    {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t word;
            memcpy(&word, p + i, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
        }
        while (i < n && p[i] < 0x80)
            ++i;
        return i;
    }

} // namespace

DataInputStream::~DataInputStream() = default;

DataInputStream* DataInputStream::TOLVinvokeconstructor(JavaPtr<InputStream> stream)
{
    InputStream::TOLVinvokeconstructor();
    in = std::move(stream);
    return this;
}

// The typed reads take their bytes one at a time through read(). When neither this stream nor the source is a
// subclass, that path ends in the byte-array stream's own read(), so a value whose bytes are all there may be
// taken from its array at once. A value that runs past the end goes the byte-wise way, which decides how much
// is consumed and what is thrown.
ByteArrayInputStream* DataInputStream::directSource() const
{
    InputStream* source = in.get();
    if (!source || typeid(*source) != typeid(ByteArrayInputStream) || typeid(*this) != typeid(DataInputStream))
        return nullptr;
    return static_cast<ByteArrayInputStream*>(source);
}

const unsigned char* DataInputStream::takeDirect(int n)
{
    ByteArrayInputStream* source = directSource();
    if (!source || source->readableNow() < n)
        return nullptr;
    const auto* p = reinterpret_cast<const unsigned char*>(source->buf->data + source->pos);
    source->pos += n;
    return p;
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

int DataInputStream::read(JavaPtr<JArray<signed char>> b) { return in ? in->read(std::move(b)) : -1; }

int DataInputStream::read(JavaPtr<JArray<signed char>> b, int off, int len)
{
    return in ? in->read(std::move(b), off, len) : -1;
}

void DataInputStream::reset()
{
    if (in)
        in->reset();
}

long long DataInputStream::skip(long long n) { return in ? in->skip(n) : 0; }

int DataInputStream::readByteOrThrow()
{
    if (const unsigned char* p = takeDirect(1))
        return *p;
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
    if (const unsigned char* p = takeDirect(2))
        return static_cast<int16_t>(loadBigEndian(p, 2));
    int b1 = readByteOrThrow();
    int b2 = readByteOrThrow();
    return static_cast<int16_t>((b1 << 8) | b2);
}

int DataInputStream::readUnsignedShort() { return readShort() & 0xFFFF; }

unsigned short DataInputStream::readChar() { return static_cast<unsigned short>(readShort()); }

int DataInputStream::readInt()
{
    if (const unsigned char* p = takeDirect(4))
        return static_cast<int32_t>(static_cast<uint32_t>(loadBigEndian(p, 4)));
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<uint32_t>(readByteOrThrow());
    return static_cast<int32_t>(v);
}

long long DataInputStream::readLong()
{
    if (const unsigned char* p = takeDirect(8))
        return static_cast<long long>(loadBigEndian(p, 8));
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
    int len = b->length;
    readFully(std::move(b), 0, len);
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
// A string whose count and bytes are all in a byte array is decoded where it lies.
JavaPtr<::java::lang::String> DataInputStream::readUTF()
{
    if (ByteArrayInputStream* source = directSource()) {
        int left = source->readableNow();
        if (left >= 2) {
            const auto* head = reinterpret_cast<const unsigned char*>(source->buf->data + source->pos);
            int n = static_cast<int>(loadBigEndian(head, 2));
            if (left - 2 >= n) {
                source->pos += 2 + n;
                return decodeUTF(head + 2, n);
            }
        }
    }
    return decodeUTF(*this);
}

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
    return decodeUTF(reinterpret_cast<const unsigned char*>(bytes->data), n);
}

JavaPtr<::java::lang::String> DataInputStream::decodeUTF(const unsigned char* p, int n)
{
    // Never more units than bytes: the text is decoded straight into the new string's storage.
    JavaPtr<::java::lang::String> text = new ::java::lang::String(static_cast<const unsigned short*>(nullptr), 0);
    unsigned short* units = text->storageFor(n);
    text->units = units;
    // Plain ASCII, the common case, is widened in one simple loop.
    int i = asciiPrefix(p, n);
    for (int k = 0; k < i; ++k)
        units[k] = p[k];
    int made = i;
    // Decoding stops at a byte that cannot lead a character, and at a lead byte whose sequence would run
    // past the count; the units before it are the string.
    while (i < n) {
        unsigned c = p[i];
        if (c < 0x80) {
            units[made++] = static_cast<unsigned short>(c);
            i += 1;
            continue;
        }
        unsigned kind = c >> 4;
        if ((kind == 12 || kind == 13) && i + 1 < n) {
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
