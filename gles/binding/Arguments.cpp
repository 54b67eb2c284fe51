/*
 * Counts the values GL reads or writes for each parameter name and checks Java arrays and NIO
 * buffers against such counts, throwing IllegalArgumentException on any shortfall. elementsAt
 * measures in elements; bytesLeft and bytesAt measure in bytes, from the buffer's position times
 * its element size. pointerAt, indicesAt and pixelsAt all check through bytesAt; for a null buffer
 * the first two ask GL through gl() whether a buffer object is bound, while pixelsAt passes null
 * on.
 */
#include "binding/Arguments.h"
#include "java/lang/IllegalArgumentException.h"

namespace gles {

void throwIllegalArgument() { throw ::java::lang::IllegalArgumentException(); }

long long stateValues(int pname)
{
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
    case GL_MODELVIEW_MATRIX_FLOAT_AS_INT_BITS_OES:
    case GL_PROJECTION_MATRIX_FLOAT_AS_INT_BITS_OES:
    case GL_TEXTURE_MATRIX_FLOAT_AS_INT_BITS_OES:
        return 16;
    case GL_COLOR_CLEAR_VALUE:
    case GL_COLOR_WRITEMASK:
    case GL_CURRENT_COLOR:
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_FOG_COLOR:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_SCISSOR_BOX:
    case GL_VIEWPORT:
        return 4;
    case GL_CURRENT_NORMAL:
    case GL_POINT_DISTANCE_ATTENUATION:
        return 3;
    case GL_ALIASED_POINT_SIZE_RANGE:
    case GL_ALIASED_LINE_WIDTH_RANGE:
    case GL_DEPTH_RANGE:
    case GL_MAX_VIEWPORT_DIMS:
    case GL_SMOOTH_LINE_WIDTH_RANGE:
    case GL_SMOOTH_POINT_SIZE_RANGE:
        return 2;
    case GL_COMPRESSED_TEXTURE_FORMATS: {
        // The list is as long as the driver says.
        GLint count = 0;
        // The driver is asked on each call; if the query leaves count untouched, the answer stays
        // 0.
        gl().GetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
        // A negative answer is clamped, so the check never asks for fewer than zero values.
        return count > 0 ? count : 0;
    }
    default:
        return 1;
    }
}

long long fogValues(int pname) { return pname == GL_FOG_COLOR ? 4 : 1; }

long long lightModelValues(int pname) { return pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1; }

long long lightValues(int pname)
{
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 1;
    }
}

long long materialValues(int pname)
{
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    default:
        return 1;
    }
}

long long texEnvValues(int pname) { return pname == GL_TEXTURE_ENV_COLOR ? 4 : 1; }

long long texParameterValues(int pname) { return pname == GL_TEXTURE_CROP_RECT_OES ? 4 : 1; }

long long pointParameterValues(int pname) { return pname == GL_POINT_DISTANCE_ATTENUATION ? 3 : 1; }

uint8_t* elementsAt(::java::nio::Buffer* buffer, long long needed)
{
    if (!buffer)
        throwIllegalArgument();
    long long length = buffer->backingLength();
    long long position = buffer->m_position;
    // Written as a subtraction so that nothing is added that could overflow: length 10, position
    // 8, needed 4 leaves 2, which throws.
    if (position < 0 || position > length || length - position < needed)
        throwIllegalArgument();
    // The position counts elements, so it is scaled by the element size to give a byte offset into
    // the backing storage.
    return buffer->backingStorage() + position * buffer->m_elementSize;
}

long long bytesLeft(::java::nio::Buffer* buffer)
{
    if (!buffer)
        return -1;
    long long length = buffer->backingLength();
    long long position = buffer->m_position;
    if (position < 0 || position > length)
        return -1;
    // For example, 10 ints at position 4 leave 6 elements of 4 bytes, so 24 bytes.
    return (length - position) * buffer->m_elementSize;
}

void* bytesAt(const JavaPtr<::java::nio::Buffer, true>& buffer, long long neededBytes)
{
    long long left = bytesLeft(buffer.get());
    // A negative answer covers both a null buffer and a position outside it.
    if (left < 0 || left < neededBytes)
        throwIllegalArgument();
    return buffer->backingStorage() + static_cast<long long>(buffer->m_position) * buffer->m_elementSize;
}

const void* pointerAt(const JavaPtr<::java::nio::Buffer, true>& buffer, GLenum bindingQuery)
{
    // Asking for zero bytes checks only the position, since GL reads the data later, at draw time.
    if (buffer)
        return bytesAt(buffer, 0);
    GLint bound = 0;
    gl().GetIntegerv(bindingQuery, &bound);
    // With no buffer object bound, a null pointer would be read as a client address, so it is
    // refused.
    if (bound == 0)
        throwIllegalArgument();
    // While a buffer object is bound, null stands for offset 0 into it.
    return nullptr;
}

const void* indicesAt(const JavaPtr<::java::nio::Buffer, true>& buffer, int count, int type)
{
    if (!buffer)
        return pointerAt(buffer, GL_ELEMENT_ARRAY_BUFFER_BINDING);
    // Six GL_UNSIGNED_SHORT indices need 12 bytes; an unknown type counts 0 bytes, so only the
    // position is checked.
    long long size = type == GL_UNSIGNED_BYTE ? 1 : type == GL_UNSIGNED_SHORT ? 2 : type == GL_UNSIGNED_INT ? 4 : 0;
    // Widened before multiplying so that a large count cannot overflow int.
    return bytesAt(buffer, static_cast<long long>(count) * size);
}

namespace {

    // Bytes per pixel GL moves for a format and type; 0 for pairs GL refuses.
    long long pixelBytes(int format, int type)
    {
        switch (type) {
        case GL_UNSIGNED_SHORT_5_6_5:
        case GL_UNSIGNED_SHORT_4_4_4_4:
        case GL_UNSIGNED_SHORT_5_5_5_1:
            return 2;
        case GL_UNSIGNED_BYTE:
            switch (format) {
            case GL_ALPHA:
            case GL_LUMINANCE:
                return 1;
            case GL_LUMINANCE_ALPHA:
                return 2;
            case GL_RGB:
                return 3;
            case GL_RGBA:
            case GL_BGRA_EXT:
                return 4;
            default:
                return 0;
            }
        default:
            return 0;
        }
    }

} // namespace

long long imageBytes(int width, int height, int format, int type, GLenum alignmentQuery)
{
    // A zero or negative size needs no bytes.
    if (width <= 0 || height <= 0)
        return 0;
    // An unknown format and type pair gives 0 bytes per pixel, so the whole image counts as 0
    // bytes.
    long long row = static_cast<long long>(width) * pixelBytes(format, type);
    long long stride = row;
    // A row that is a multiple of 8 bytes already meets every alignment of 1, 2, 4 or 8, and a
    // single row is never padded.
    if (height > 1 && row % 8 != 0) {
        // 4 is kept if the query leaves the value unchanged.
        GLint alignment = 4;
        gl().GetIntegerv(alignmentQuery, &alignment);
        if (alignment > 1)
            stride = (row + alignment - 1) / alignment * alignment;
    }
    // Only the rows before the last are padded to the stride.
    return stride * (height - 1) + row;
}

const void* pixelsAt(const JavaPtr<::java::nio::Buffer, true>& buffer, int width, int height, int format, int type)
{
    if (!buffer)
        return nullptr;
    // An upload reads client memory, so the unpack alignment sets the row stride.
    return bytesAt(buffer, imageBytes(width, height, format, type, GL_UNPACK_ALIGNMENT));
}

} // namespace gles
