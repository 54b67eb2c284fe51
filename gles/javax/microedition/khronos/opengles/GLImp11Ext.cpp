// The GL11Ext operations of GLImp that are plain calls through the GL function table.
#include "binding/Arguments.h"
#include "binding/ClientArrays.h"
#include "javax/microedition/khronos/opengles/GLImp.h"

namespace javax::microedition::khronos::opengles {

using namespace ::gles;

void GLImp::jglCurrentPaletteMatrixOES(int matrixpaletteindex)
{
    oes(gl().CurrentPaletteMatrixOES, matrixpaletteindex);
}

void GLImp::jglDrawTexfOES(float x, float y, float z, float width, float height)
{
    oes(gl().DrawTexfOES, x, y, z, width, height);
}

// The buffer form and the array form both give at() kDrawTexValues as the count of coordinates
// that DrawTexfvOES reads, starting at the buffer's position or at the array's offset.
void GLImp::jglDrawTexfvOES(FloatBufferRef coords) { oes(gl().DrawTexfvOES, at(coords, kDrawTexValues)); }

void GLImp::jglDrawTexfvOES(FloatArray coords, int offset)
{
    oes(gl().DrawTexfvOES, at(coords, offset, kDrawTexValues));
}

void GLImp::jglDrawTexiOES(int x, int y, int z, int width, int height)
{
    oes(gl().DrawTexiOES, x, y, z, width, height);
}

void GLImp::jglDrawTexivOES(IntBufferRef coords) { oes(gl().DrawTexivOES, at(coords, kDrawTexValues)); }

void GLImp::jglDrawTexivOES(IntArray coords, int offset) { oes(gl().DrawTexivOES, at(coords, offset, kDrawTexValues)); }

void GLImp::jglDrawTexsOES(short x, short y, short z, short width, short height)
{
    oes(gl().DrawTexsOES, x, y, z, width, height);
}

void GLImp::jglDrawTexsvOES(ShortBufferRef coords) { oes(gl().DrawTexsvOES, at(coords, kDrawTexValues)); }

void GLImp::jglDrawTexsvOES(ShortArray coords, int offset)
{
    oes(gl().DrawTexsvOES, at(coords, offset, kDrawTexValues));
}

// Unlike jglDrawTexiOES, these ints go to the fixed-point entry point DrawTexxOES as they are, so
// callers pass 16.16 fixed-point values rather than whole pixels.
void GLImp::jglDrawTexxOES(int x, int y, int z, int width, int height)
{
    oes(gl().DrawTexxOES, x, y, z, width, height);
}

void GLImp::jglDrawTexxvOES(IntBufferRef coords) { oes(gl().DrawTexxvOES, at(coords, kDrawTexValues)); }

void GLImp::jglDrawTexxvOES(IntArray coords, int offset) { oes(gl().DrawTexxvOES, at(coords, offset, kDrawTexValues)); }

void GLImp::jglLoadPaletteFromModelViewMatrixOES() { oes(gl().LoadPaletteFromModelViewMatrixOES); }

void GLImp::jglMatrixIndexPointerOES(int size, int type, int stride, int offset)
{
    // The offset form points into the bound array buffer through bufferOffset.
    oes(gl().MatrixIndexPointerOES, size, type, stride, bufferOffset(offset));
    // No Java buffer backs this array now, so nullptr is kept for ClientArray::MatrixIndex in
    // place of any earlier buffer.
    keepClientArray(ClientArray::MatrixIndex, nullptr);
}

void GLImp::jglMatrixIndexPointerOES(int size, int type, int stride, BufferRef pointer)
{
    // pointerAt is given GL_ARRAY_BUFFER_BINDING to work out the pointer handed to GL.
    oes(gl().MatrixIndexPointerOES, size, type, stride, pointerAt(pointer, GL_ARRAY_BUFFER_BINDING));
    // The buffer is kept under ClientArray::MatrixIndex after the GL call, so what is kept matches
    // what GL was last given.
    keepClientArray(ClientArray::MatrixIndex, pointer);
}

void GLImp::jglWeightPointerOES(int size, int type, int stride, int offset)
{
    // Same pattern as the matrix index forms, here under ClientArray::Weight: nullptr for the
    // offset form.
    oes(gl().WeightPointerOES, size, type, stride, bufferOffset(offset));
    keepClientArray(ClientArray::Weight, nullptr);
}

void GLImp::jglWeightPointerOES(int size, int type, int stride, BufferRef pointer)
{
    oes(gl().WeightPointerOES, size, type, stride, pointerAt(pointer, GL_ARRAY_BUFFER_BINDING));
    // The buffer form keeps pointer under ClientArray::Weight after the GL call.
    keepClientArray(ClientArray::Weight, pointer);
}

} // namespace javax::microedition::khronos::opengles
