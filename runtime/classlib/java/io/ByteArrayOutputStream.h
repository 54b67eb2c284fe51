#pragma once
#include "java/io/OutputStream.h"

namespace java::lang {
class String;
}

namespace java::io {

// Collects written bytes in one array that grows in place, 100 bytes beyond the size whenever it fills.
class ByteArrayOutputStream : public OutputStream {
public:
    JavaPtr<JArray<signed char>> buf;
    int32_t count = 0;
    int32_t capacity = 0;

    ~ByteArrayOutputStream() override;
    JavaPtr<::java::lang::String> toString() override;
    TOLV_CLASS(ByteArrayOutputStream, "java.io.ByteArrayOutputStream", OutputStream)

    ByteArrayOutputStream* TOLVinvokeconstructor();
    ByteArrayOutputStream* TOLVinvokeconstructor(int size);

    void close() override;
    void write(JavaPtr<JArray<signed char>> b) override;
    void write(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void write(int b) override;
    virtual void reset();
    virtual int size();
    virtual JavaPtr<JArray<signed char>> toByteArray();

private:
    // The data streams append their encoded values straight into the storage, growing it as the writes they
    // stand for would have.
    friend class DataOutputStream;

    // Raises `count` by n and grows the storage when the new count reaches the capacity; answers the old count.
    int32_t advance(int n);
    // Raises `count` by n, growing the storage exactly as n single-byte writes would; answers where the n bytes
    // go. The answer is valid until the next growth.
    signed char* appendSingly(int n);
};

} // namespace java::io
