/*
 * Declares the typed writes a data sink offers, each value going out most significant byte first;
 * DataOutputStream implements them over a wrapped OutputStream.
 */
#pragma once
#include "JArray.h"

namespace java::lang {
class String;
}

namespace java::io {

// Typed big-endian writes.
class DataOutput : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(DataOutput, "java.io.DataOutput", ::java::lang::Smart)

    virtual void write(JavaPtr<JArray<signed char>> b) = 0;
    virtual void write(JavaPtr<JArray<signed char>> b, int off, int len) = 0;
    virtual void write(int b) = 0;
    virtual void writeBoolean(bool v) = 0;
    virtual void writeByte(int v) = 0;
    virtual void writeChar(int v) = 0;
    virtual void writeChars(JavaPtr<::java::lang::String> s) = 0;
    virtual void writeDouble(double v) = 0;
    virtual void writeFloat(float v) = 0;
    virtual void writeInt(int v) = 0;
    virtual void writeLong(long long v) = 0;
    virtual void writeShort(int v) = 0;
    // Writes a two-byte count of the encoded bytes, then the modified UTF-8 itself;
    // DataOutputStream throws UTFDataFormatException when that count would reach 65536.
    virtual void writeUTF(JavaPtr<::java::lang::String> s) = 0;
    ~DataOutput() override = default;
};

} // namespace java::io
