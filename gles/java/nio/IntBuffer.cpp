/*
 * Creates an int buffer sharing the given array, rejecting null before allocating; the element
 * size becomes sizeof(int).
 */
#include "java/nio/IntBuffer.h"
#include "java/lang/NullPointerException.h"

namespace java::nio {

JavaPtr<IntBuffer, true> IntBuffer::wrap(JavaPtr<JArray<int>, true> array)
{
    if (!array)
        throw ::java::lang::NullPointerException();
    JavaPtr<IntBuffer, true> buffer = jnew<IntBuffer>();
    buffer->attach(array);
    return buffer;
}

} // namespace java::nio
