/*
 * Declares GL, an interface with no operations that each GL interface inherits, and the aliases
 * for the Java arrays and NIO buffers those operations read from and write into.
 */
#pragma once
// The root of the GL interfaces, and the argument types of their operations.
#include "JArray.h"
#include "java/lang/String.h"
#include "java/nio/Buffer.h"
#include "java/nio/FloatBuffer.h"
#include "java/nio/IntBuffer.h"
#include "java/nio/ShortBuffer.h"

namespace javax::microedition::khronos::opengles {

using IntArray = JavaPtr<JArray<int>, true>;
using FloatArray = JavaPtr<JArray<float>, true>;
using ShortArray = JavaPtr<JArray<short>, true>;
using BoolArray = JavaPtr<JArray<bool>, true>;
using BufferRef = JavaPtr<::java::nio::Buffer, true>;
using IntBufferRef = JavaPtr<::java::nio::IntBuffer, true>;
using FloatBufferRef = JavaPtr<::java::nio::FloatBuffer, true>;
using ShortBufferRef = JavaPtr<::java::nio::ShortBuffer, true>;
using BufferArray = JavaPtr<JArray<JavaPtr<::java::nio::Buffer, true>>, true>;

// Smart is inherited virtually, so a class that reaches GL by several paths holds only one Smart
// subobject through GL.
class GL : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(GL, "javax.microedition.khronos.opengles.GL", ::java::lang::Smart)
    ~GL() override = default;
};

} // namespace javax::microedition::khronos::opengles
