#pragma once
// The GL table the texture fuzz entries upload through: each upload reads every byte GL would read, so a
// level that runs past the caller's data shows up under the address sanitizer. Any GL call the upload path
// should not make has no entry and crashes.
#include "binding/GlFunctions.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace texturefuzz {

inline GLint unpackAlignment = 4;
inline volatile uint8_t sink = 0;

inline void readAll(const void* data, size_t bytes)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint8_t sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum = uint8_t(sum + p[i]);
    sink = sum;
}

inline size_t texelBytes(GLenum format, GLenum type)
{
    if (type != GL_UNSIGNED_BYTE)
        return 2;
    return format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
}

inline void GL_APIENTRY texImage2D(
    GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format, GLenum type, const void* pixels)
{
    if (width <= 0 || height <= 0 || !pixels)
        abort();
    size_t row = size_t(width) * texelBytes(format, type);
    size_t stride = (row + size_t(unpackAlignment) - 1) / size_t(unpackAlignment) * size_t(unpackAlignment);
    readAll(pixels, stride * size_t(height - 1) + row);
}

inline void GL_APIENTRY compressedTexImage2D(
    GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei size, const void* data)
{
    if (size < 0)
        abort();
    readAll(data, size_t(size));
}

inline void GL_APIENTRY getIntegerv(GLenum name, GLint* value)
{
    if (name == GL_MAX_TEXTURE_SIZE)
        *value = 2048;
    else if (name == GL_UNPACK_ALIGNMENT)
        *value = unpackAlignment;
}

inline void GL_APIENTRY pixelStorei(GLenum name, GLint value)
{
    if (name == GL_UNPACK_ALIGNMENT)
        unpackAlignment = value;
}

inline gles::GlFunctions table(bool pvrtc)
{
    gles::GlFunctions t;
    t.TexImage2D = &texImage2D;
    t.CompressedTexImage2D = &compressedTexImage2D;
    t.GetIntegerv = &getIntegerv;
    t.PixelStorei = &pixelStorei;
    t.pvrtc = pvrtc;
    return t;
}

} // namespace texturefuzz
