/*
 * Declares the abstract base of byte output streams, whose only pure method is write(int).
 */
#pragma once
#include "JArray.h"

namespace java::io {

// The base of every byte output stream.
class OutputStream : public ::java::lang::Object {
public:
    ~OutputStream() override;
    TOLV_CLASS(OutputStream, "java.io.OutputStream", ::java::lang::Object)

    OutputStream* TOLVinvokeconstructor()
    {
        // The Object part is constructed first, and returning this lets construction chain.
        Object::TOLVinvokeconstructor();
        return this;
    }

    virtual void close();
    virtual void flush();
    virtual void write(JavaPtr<JArray<signed char>> b);
    virtual void write(JavaPtr<JArray<signed char>> b, int off, int len);
    virtual void write(int b) = 0;
};

} // namespace java::io
