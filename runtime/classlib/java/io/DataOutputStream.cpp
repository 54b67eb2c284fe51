#include "java/io/DataOutputStream.h"
#include "java/io/UTFDataFormatException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include <bit>
#include <cstdint>

namespace java::io {

DataOutputStream::~DataOutputStream() = default;

DataOutputStream* DataOutputStream::TOLVinvokeconstructor(JavaPtr<OutputStream> stream)
{
    OutputStream::TOLVinvokeconstructor();
    out = stream;
    return this;
}

OutputStream& DataOutputStream::target()
{
    if (!out)
        throw ::java::lang::NullPointerException();
    return *out;
}

void DataOutputStream::close() { target().close(); }

void DataOutputStream::flush() { target().flush(); }

void DataOutputStream::write(JavaPtr<JArray<signed char>> b) { target().write(b); }

void DataOutputStream::write(JavaPtr<JArray<signed char>> b, int off, int len) { target().write(b, off, len); }

void DataOutputStream::write(int b) { target().write(b); }

void DataOutputStream::writeBoolean(bool v) { write(v ? 1 : 0); }

void DataOutputStream::writeByte(int v) { write(v); }

void DataOutputStream::writeShort(int v)
{
    write(v >> 8);
    write(v);
}

void DataOutputStream::writeChar(int v)
{
    write(v >> 8);
    write(v);
}

void DataOutputStream::writeInt(int v)
{
    write(v >> 24);
    write(v >> 16);
    write(v >> 8);
    write(v);
}

void DataOutputStream::writeLong(long long v)
{
    uint64_t u = static_cast<uint64_t>(v);
    writeInt(static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
    writeInt(static_cast<int32_t>(static_cast<uint32_t>(u)));
}

void DataOutputStream::writeFloat(float v) { writeInt(std::bit_cast<int32_t>(v)); }

void DataOutputStream::writeDouble(double v) { writeLong(std::bit_cast<int64_t>(v)); }

void DataOutputStream::writeChars(JavaPtr<::java::lang::String> s)
{
    if (!s)
        throw ::java::lang::NullPointerException();
    for (int i = 0; i < s->length(); ++i)
        writeChar(s->charAt(i));
}

// Modified UTF-8 of this system: one to three bytes per UTF-16 unit, U+0000 as the single byte 0x00 and each
// surrogate on its own. The length is known before anything reaches the target, so a string too long to
// encode leaves the target untouched.
void DataOutputStream::writeUTF(JavaPtr<::java::lang::String> s)
{
    if (!s)
        throw ::java::lang::NullPointerException();
    int count = s->length();
    const unsigned short* units = s->units;
    long long n = 0;
    for (int i = 0; i < count; ++i) {
        unsigned c = units[i];
        n += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    if (n >= 65536)
        throw UTFDataFormatException();
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(static_cast<int>(n));
    signed char* p = bytes->data;
    for (int i = 0; i < count; ++i) {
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
    write(static_cast<int>(n >> 8));
    write(static_cast<int>(n & 0xFF));
    write(bytes);
}

} // namespace java::io
