#pragma once
#include "JArray.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"

namespace java::io {

// The streams' one range check: a null array, a negative offset or length, or a range that runs past the
// array's end is the caller's error and never reaches the storage.
inline void checkArrayRange(const JArray<signed char>* b, int off, int len)
{
    if (!b)
        throw ::java::lang::NullPointerException();
    if (off < 0 || len < 0 || static_cast<long long>(off) + len > b->length)
        throw ::java::lang::IndexOutOfBoundsException();
}

} // namespace java::io
