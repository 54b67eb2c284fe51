#pragma once
#include "java/io/DataOutput.h"
#include "java/io/OutputStream.h"

namespace java::io {

class ByteArrayOutputStream;

// Writes big-endian values to a wrapped stream, one byte at a time, without a buffer of its own.
class DataOutputStream : public OutputStream, public virtual DataOutput {
public:
    JavaPtr<OutputStream> out;

    ~DataOutputStream() override;
    TOLV_CLASS(DataOutputStream, "java.io.DataOutputStream", OutputStream, DataOutput)

    DataOutputStream* TOLVinvokeconstructor(JavaPtr<OutputStream> out);

    void close() override;
    void flush() override;
    void write(JavaPtr<JArray<signed char>> b) override;
    void write(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void write(int b) override;
    void writeBoolean(bool v) override;
    void writeByte(int v) override;
    void writeChar(int v) override;
    void writeChars(JavaPtr<::java::lang::String> s) override;
    void writeDouble(double v) override;
    void writeFloat(float v) override;
    void writeInt(int v) override;
    void writeLong(long long v) override;
    void writeShort(int v) override;
    void writeUTF(JavaPtr<::java::lang::String> s) override;

private:
    OutputStream& target();
    // The wrapped stream when typed values may be stored into it directly; null otherwise.
    ByteArrayOutputStream* directSink() const;
};

} // namespace java::io
