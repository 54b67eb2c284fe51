#pragma once
// Buffers as the GL binding reads them: the current position, the element size and the backing array. The
// address of the current element is taken from the array at the moment of the call, since an array's storage
// moves when it grows.
#include "JArray.h"
#include "java/lang/Object.h"
#include <cstdint>

namespace java::nio {

class Buffer : public ::java::lang::Object {
public:
    TOLV_CLASS(Buffer, "java.nio.Buffer", ::java::lang::Object)

    // Index, in elements, of the current element.
    int32_t m_position = 0;
    // Bytes per element of the buffer's kind.
    int32_t m_elementSize = 1;

    int position() const { return m_position; }
    // IllegalArgumentException for a position outside 0 to capacity.
    JavaPtr<Buffer, true> position(int newPosition);
    int capacity() { return backingLength(); }
    int remaining() { return backingLength() - m_position; }

    // Length of the backing array in elements; 0 without one.
    virtual int backingLength() = 0;
    // Address of element 0 of the backing array's storage; null without one.
    virtual uint8_t* backingStorage() = 0;
};

// A buffer over an array of T: wrap() shares the array, so writes through GL land in it.
template <class T> class ArrayBuffer : public Buffer {
public:
    JavaPtr<JArray<T>, true> m_array;

    int backingLength() override { return m_array ? m_array->length : 0; }
    uint8_t* backingStorage() override { return m_array ? reinterpret_cast<uint8_t*>(m_array->span()) : nullptr; }

protected:
    void attach(JavaPtr<JArray<T>, true> array)
    {
        m_array = array;
        m_elementSize = int32_t(sizeof(T));
    }
};

} // namespace java::nio
