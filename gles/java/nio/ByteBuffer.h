#pragma once
#include "java/nio/Buffer.h"

namespace java::nio {

class ByteBuffer : public ArrayBuffer<signed char> {
public:
    TOLV_CLASS(ByteBuffer, "java.nio.ByteBuffer", Buffer)
    ByteBuffer* TOLVinvokeconstructor() { return this; }

    // A buffer over the whole array, position 0; NullPointerException for a null array.
    static JavaPtr<ByteBuffer, true> wrap(JavaPtr<JArray<signed char>, true> array);
};

} // namespace java::nio
