#pragma once
#include "JArray.h"

namespace java::io {

// The base of every byte input stream. End of data is a result (-1), not a failure.
class InputStream : public ::java::lang::Object {
public:
    ~InputStream() override;
    TOLV_CLASS(InputStream, "java.io.InputStream", ::java::lang::Object)

    InputStream* TOLVinvokeconstructor()
    {
        Object::TOLVinvokeconstructor();
        return this;
    }

    virtual int available();
    virtual void close();
    virtual void mark(int readLimit);
    virtual bool markSupported();
    virtual int read() = 0;
    virtual int read(JavaPtr<JArray<signed char>> b);
    virtual int read(JavaPtr<JArray<signed char>> b, int off, int len);
    virtual void reset();
    virtual long long skip(long long n);
};

} // namespace java::io
