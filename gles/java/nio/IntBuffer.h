#pragma once
#include "java/nio/Buffer.h"

namespace java::nio {

class IntBuffer : public ArrayBuffer<int> {
public:
    TOLV_CLASS(IntBuffer, "java.nio.IntBuffer", Buffer)
    IntBuffer* TOLVinvokeconstructor() { return this; }

    // A buffer over the whole array, position 0; NullPointerException for a null array.
    static JavaPtr<IntBuffer, true> wrap(JavaPtr<JArray<int>, true> array);
};

} // namespace java::nio
