#pragma once
#include "java/nio/Buffer.h"

namespace java::nio {

class ShortBuffer : public ArrayBuffer<short> {
public:
    TOLV_CLASS(ShortBuffer, "java.nio.ShortBuffer", Buffer)
    ShortBuffer* TOLVinvokeconstructor() { return this; }

    // A buffer over the whole array, position 0; NullPointerException for a null array.
    static JavaPtr<ShortBuffer, true> wrap(JavaPtr<JArray<short>, true> array);
};

} // namespace java::nio
