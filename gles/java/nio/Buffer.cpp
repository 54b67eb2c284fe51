/*
 * Moves a buffer's position, checked against the backing array's current length, and returns the
 * buffer for chaining.
 */
#include "java/nio/Buffer.h"
#include "java/lang/IllegalArgumentException.h"

namespace java::nio {

JavaPtr<Buffer, true> Buffer::position(int newPosition)
{
    if (newPosition < 0 || newPosition > backingLength())
        throw ::java::lang::IllegalArgumentException();
    m_position = newPosition;
    return JavaPtr<Buffer, true>(this);
}

} // namespace java::nio
