/*
 * Supplies the default byte output: close and flush do nothing, and array writes become one call
 * per byte to the write(int) that each subclass provides.
 */
#include "java/io/OutputStream.h"
#include "java/io/ArrayRange.h"
#include <utility>

namespace java::io {

OutputStream::~OutputStream() = default;

void OutputStream::close() { }

void OutputStream::flush() { }

void OutputStream::write(JavaPtr<JArray<signed char>> b)
{
    if (!b)
        throw ::java::lang::NullPointerException();
    int len = b->length;
    write(std::move(b), 0, len);
}

// One write(int) per byte, sign-extended.
void OutputStream::write(JavaPtr<JArray<signed char>> b, int off, int len)
{
    // Returning before the range check means any call with a zero or negative length does nothing,
    // even with a null array.
    if (len <= 0)
        return;
    checkArrayRange(b.get(), off, len);
    for (int i = 0; i < len; ++i)
        write(static_cast<int>(b->data[off + i]));
}

} // namespace java::io
