#pragma once
#include "java/nio/Buffer.h"

namespace java::nio {

class FloatBuffer : public ArrayBuffer<float> {
public:
    TOLV_CLASS(FloatBuffer, "java.nio.FloatBuffer", Buffer)
    FloatBuffer* TOLVinvokeconstructor() { return this; }

    // A buffer over the whole array, position 0; NullPointerException for a null array.
    static JavaPtr<FloatBuffer, true> wrap(JavaPtr<JArray<float>, true> array);
};

} // namespace java::nio
