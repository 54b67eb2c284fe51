/*
 * Declares the typed reads a data source offers, each value taken most significant byte first;
 * DataInputStream implements them over a wrapped InputStream.
 */
#pragma once
#include "JArray.h"

namespace java::lang {
class String;
}

namespace java::io {

// Typed big-endian reads.
class DataInput : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(DataInput, "java.io.DataInput", ::java::lang::Smart)

    virtual bool readBoolean() = 0;
    virtual signed char readByte() = 0;
    virtual unsigned short readChar() = 0;
    virtual double readDouble() = 0;
    virtual float readFloat() = 0;
    virtual void readFully(JavaPtr<JArray<signed char>> b) = 0;
    virtual void readFully(JavaPtr<JArray<signed char>> b, int off, int len) = 0;
    virtual int readInt() = 0;
    virtual long long readLong() = 0;
    virtual int readShort() = 0;
    virtual int readUnsignedByte() = 0;
    virtual int readUnsignedShort() = 0;
    // Reads a two-byte count, then that many bytes of modified UTF-8, as DataInputStream decodes
    // it.
    virtual JavaPtr<::java::lang::String> readUTF() = 0;
    virtual int skipBytes(int n) = 0;
    ~DataInput() override = default;
};

} // namespace java::io
