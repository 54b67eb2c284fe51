/*
 * Creates a byte buffer sharing the given array, rejecting null before allocating; the element
 * size becomes one byte.
 */
#include "java/nio/ByteBuffer.h"
#include "java/lang/NullPointerException.h"

namespace java::nio {

JavaPtr<ByteBuffer, true> ByteBuffer::wrap(JavaPtr<JArray<signed char>, true> array)
{
    if (!array)
        throw ::java::lang::NullPointerException();
    JavaPtr<ByteBuffer, true> buffer = jnew<ByteBuffer>();
    buffer->attach(array);
    return buffer;
}

} // namespace java::nio
