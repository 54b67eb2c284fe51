/*
 * Creates a float buffer sharing the given array, rejecting null before allocating; the element
 * size becomes sizeof(float).
 */
#include "java/nio/FloatBuffer.h"
#include "java/lang/NullPointerException.h"

namespace java::nio {

JavaPtr<FloatBuffer, true> FloatBuffer::wrap(JavaPtr<JArray<float>, true> array)
{
    if (!array)
        throw ::java::lang::NullPointerException();
    JavaPtr<FloatBuffer, true> buffer = jnew<FloatBuffer>();
    buffer->attach(array);
    return buffer;
}

} // namespace java::nio
