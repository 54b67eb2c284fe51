/*
 * Creates a short buffer sharing the given array, rejecting null before allocating; the element
 * size becomes sizeof(short).
 */
#include "java/nio/ShortBuffer.h"
#include "java/lang/NullPointerException.h"

namespace java::nio {

JavaPtr<ShortBuffer, true> ShortBuffer::wrap(JavaPtr<JArray<short>, true> array)
{
    if (!array)
        throw ::java::lang::NullPointerException();
    JavaPtr<ShortBuffer, true> buffer = jnew<ShortBuffer>();
    buffer->attach(array);
    return buffer;
}

} // namespace java::nio
