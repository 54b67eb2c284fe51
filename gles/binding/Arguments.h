#pragma once
// Argument conversion and checking for the GL binding. Arrays and buffers are checked before any call, as the
// platform API defines: a null (where GL needs data), a negative offset or position, an offset past the end, or
// fewer elements from there than GL will read or write throws IllegalArgumentException. So GL never touches
// memory outside the caller's array.
#include "JArray.h"
#include "binding/GlFunctions.h"
#include "java/nio/Buffer.h"
#include "java/nio/FloatBuffer.h"
#include "java/nio/IntBuffer.h"
#include "java/nio/ShortBuffer.h"
#include <cstdint>

namespace gles {

[[noreturn]] void throwIllegalArgument();

inline constexpr long long kMatrixValues = 16;
inline constexpr long long kPlaneValues = 4;
inline constexpr long long kDrawTexValues = 5;

// Values GL reads or writes for a parameter name; 1 for names with a single value and for unknown names.
long long stateValues(int pname); // glGet{Integer,Float,Fixed,Boolean}v
long long fogValues(int pname);
long long lightModelValues(int pname);
long long lightValues(int pname);
long long materialValues(int pname);
long long texEnvValues(int pname);
long long texParameterValues(int pname);
long long pointParameterValues(int pname);

template <class T> T* at(const JavaPtr<JArray<T>, true>& array, int offset, long long needed)
{
    if (!array || offset < 0 || offset > array->length || array->length - offset < needed)
        throwIllegalArgument();
    return array->span() + offset;
}

// Address of the buffer's current element, with at least `needed` elements from there.
uint8_t* elementsAt(::java::nio::Buffer* buffer, long long needed);
inline GLint* at(const JavaPtr<::java::nio::IntBuffer, true>& b, long long needed)
{
    return reinterpret_cast<GLint*>(elementsAt(b.get(), needed));
}
inline GLfloat* at(const JavaPtr<::java::nio::FloatBuffer, true>& b, long long needed)
{
    return reinterpret_cast<GLfloat*>(elementsAt(b.get(), needed));
}
inline GLshort* at(const JavaPtr<::java::nio::ShortBuffer, true>& b, long long needed)
{
    return reinterpret_cast<GLshort*>(elementsAt(b.get(), needed));
}

// Address of the buffer's current element, with at least `neededBytes` bytes from there.
void* bytesAt(const JavaPtr<::java::nio::Buffer, true>& buffer, long long neededBytes);
// Bytes left in the buffer from its current element; -1 for a null buffer or a position outside it.
long long bytesLeft(::java::nio::Buffer* buffer);

// The data of a vertex-array pointer call. GL reads it only when drawing, so nothing beyond the position is
// checked; a null buffer stands for offset 0 into the bound buffer object and is refused when none is bound.
const void* pointerAt(const JavaPtr<::java::nio::Buffer, true>& buffer, GLenum bindingQuery);
// glDrawElements indices: count indices of the type (null: offset 0 into the bound element buffer).
const void* indicesAt(const JavaPtr<::java::nio::Buffer, true>& buffer, int count, int type);
// Pixel data of a texture upload; null is passed on (GL then allocates the texture without data).
const void* pixelsAt(const JavaPtr<::java::nio::Buffer, true>& buffer, int width, int height, int format, int type);
// Bytes GL reads or writes for an image of that size, with the alignment that the pname names.
long long imageBytes(int width, int height, int format, int type, GLenum alignmentQuery);

inline GLuint* names(int* values) { return reinterpret_cast<GLuint*>(values); }
inline GLboolean glBool(bool value) { return value ? GL_TRUE : GL_FALSE; }
inline GLubyte ubyte(signed char value) { return static_cast<GLubyte>(value); }
inline bool truth(GLboolean value) { return value == 1; }
inline const void* bufferOffset(int offset) { return reinterpret_cast<const void*>(static_cast<intptr_t>(offset)); }

// Calls an OES entry point when the driver offers it; without it the call does nothing and answers zero.
template <class F, class... Args> auto oes(F function, Args... args) -> decltype(function(args...))
{
    if (function)
        return function(args...);
    return decltype(function(args...))();
}

} // namespace gles
