#include "java/io/DataOutputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/UTFDataFormatException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include <bit>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>

namespace java::io {

namespace {

    // The n low bytes of v, most significant first.
    inline void storeBigEndian(signed char* p, uint64_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            p[i] = static_cast<signed char>(v & 0xFF);
            v >>= 8;
        }
    }

    // How many of the units, from the first, are below 0x80; four at a time while they last.
    int asciiPrefix(const unsigned short* units, int count)
    {
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            uint64_t word;
            memcpy(&word, units + i, sizeof word);
            if (word & 0xFF80FF80FF80FF80ULL)
                break;
        }
        while (i < count && units[i] < 0x80)
            ++i;
        return i;
    }

    // Bytes of the modified UTF-8 form of the units after the ASCII prefix of the given length.
    long long encodedLength(const unsigned short* units, int count, int ascii)
    {
        long long n = ascii;
        for (int i = ascii; i < count; ++i) {
            unsigned c = units[i];
            n += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
        return n;
    }

    // Modified UTF-8 of this system: one to three bytes per UTF-16 unit, U+0000 as the single byte 0x00 and
    // each surrogate on its own. The ASCII prefix is narrowed in one simple loop.
    void encode(signed char* p, const unsigned short* units, int count, int ascii)
    {
        for (int i = 0; i < ascii; ++i)
            p[i] = static_cast<signed char>(units[i]);
        p += ascii;
        for (int i = ascii; i < count; ++i) {
            unsigned c = units[i];
            if (c < 0x80) {
                *p++ = static_cast<signed char>(c);
            } else if (c < 0x800) {
                *p++ = static_cast<signed char>(0xC0 | (c >> 6));
                *p++ = static_cast<signed char>(0x80 | (c & 0x3F));
            } else {
                *p++ = static_cast<signed char>(0xE0 | (c >> 12));
                *p++ = static_cast<signed char>(0x80 | ((c >> 6) & 0x3F));
                *p++ = static_cast<signed char>(0x80 | (c & 0x3F));
            }
        }
    }

} // namespace

DataOutputStream::~DataOutputStream() = default;

DataOutputStream* DataOutputStream::TOLVinvokeconstructor(JavaPtr<OutputStream> stream)
{
    OutputStream::TOLVinvokeconstructor();
    out = std::move(stream);
    return this;
}

OutputStream& DataOutputStream::target()
{
    if (!out)
        throw ::java::lang::NullPointerException();
    return *out;
}

// The typed writes go byte by byte through write(int). When neither this stream nor the target is a subclass,
// that path ends in the byte-array stream's own write(int), so the bytes may be stored there directly with the
// same result, growth included.
ByteArrayOutputStream* DataOutputStream::directSink() const
{
    OutputStream* sink = out.get();
    if (!sink || typeid(*sink) != typeid(ByteArrayOutputStream) || typeid(*this) != typeid(DataOutputStream))
        return nullptr;
    return static_cast<ByteArrayOutputStream*>(sink);
}

void DataOutputStream::close() { target().close(); }

void DataOutputStream::flush() { target().flush(); }

void DataOutputStream::write(JavaPtr<JArray<signed char>> b) { target().write(std::move(b)); }

void DataOutputStream::write(JavaPtr<JArray<signed char>> b, int off, int len)
{
    target().write(std::move(b), off, len);
}

void DataOutputStream::write(int b) { target().write(b); }

void DataOutputStream::writeBoolean(bool v) { write(v ? 1 : 0); }

void DataOutputStream::writeByte(int v) { write(v); }

void DataOutputStream::writeShort(int v)
{
    if (ByteArrayOutputStream* sink = directSink()) {
        storeBigEndian(sink->appendSingly(2), static_cast<uint32_t>(v), 2);
        return;
    }
    write(v >> 8);
    write(v);
}

void DataOutputStream::writeChar(int v)
{
    if (ByteArrayOutputStream* sink = directSink()) {
        storeBigEndian(sink->appendSingly(2), static_cast<uint32_t>(v), 2);
        return;
    }
    write(v >> 8);
    write(v);
}

void DataOutputStream::writeInt(int v)
{
    if (ByteArrayOutputStream* sink = directSink()) {
        storeBigEndian(sink->appendSingly(4), static_cast<uint32_t>(v), 4);
        return;
    }
    write(v >> 24);
    write(v >> 16);
    write(v >> 8);
    write(v);
}

void DataOutputStream::writeLong(long long v)
{
    uint64_t u = static_cast<uint64_t>(v);
    if (ByteArrayOutputStream* sink = directSink()) {
        storeBigEndian(sink->appendSingly(8), u, 8);
        return;
    }
    writeInt(static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
    writeInt(static_cast<int32_t>(static_cast<uint32_t>(u)));
}

void DataOutputStream::writeFloat(float v) { writeInt(std::bit_cast<int32_t>(v)); }

void DataOutputStream::writeDouble(double v) { writeLong(std::bit_cast<int64_t>(v)); }

void DataOutputStream::writeChars(JavaPtr<::java::lang::String> s)
{
    if (!s)
        throw ::java::lang::NullPointerException();
    int count = s->length();
    ByteArrayOutputStream* sink = count < (1 << 29) ? directSink() : nullptr;
    if (sink) {
        if (count > 0) {
            signed char* p = sink->appendSingly(count * 2);
            for (int i = 0; i < count; ++i)
                storeBigEndian(p + 2 * i, s->units[i], 2);
        }
        return;
    }
    for (int i = 0; i < s->length(); ++i)
        writeChar(s->charAt(i));
}

// The length is known before anything reaches the target, so a string too long to encode leaves the target
// untouched. The count goes out as two single-byte writes and the text as one array write.
void DataOutputStream::writeUTF(JavaPtr<::java::lang::String> s)
{
    if (!s)
        throw ::java::lang::NullPointerException();
    int count = s->length();
    const unsigned short* units = s->units;
    int ascii = asciiPrefix(units, count);
    long long n = encodedLength(units, count, ascii);
    if (n >= 65536)
        throw UTFDataFormatException();
    if (ByteArrayOutputStream* sink = directSink()) {
        storeBigEndian(sink->appendSingly(2), static_cast<uint64_t>(n), 2);
        // An empty array write leaves the stream as it is, growth included.
        if (n > 0) {
            int32_t at = sink->advance(static_cast<int>(n));
            encode(sink->buf->data + at, units, count, ascii);
        }
        return;
    }
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(static_cast<int>(n));
    encode(bytes->data, units, count, ascii);
    write(static_cast<int>(n >> 8));
    write(static_cast<int>(n & 0xFF));
    write(std::move(bytes));
}

} // namespace java::io
