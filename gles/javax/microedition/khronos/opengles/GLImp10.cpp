// The GL10 operations of GLImp that are plain calls through the GL function table.
#include "binding/Arguments.h"
#include "binding/ClientArrays.h"
#include "javax/microedition/khronos/opengles/GLImp.h"

namespace javax::microedition::khronos::opengles {

using namespace ::gles;

// Forwards each GL10 operation of GLImp to the GL function table returned by gl(), converting
// Java-side arguments on the way. Scalars pass straight through, and bools go through glBool.
// Arrays and buffers become native pointers through at, bytesAt, pixelsAt or indicesAt, each given
// the number of elements or bytes involved, which is often computed from pname by helpers such as
// fogValues or lightValues. Array overloads take an explicit element offset; buffer overloads take
// none. The client array setters also hand the Java buffer to a keep call after setting the GL
// pointer, because GL reads client array memory only when drawing.
void GLImp::jglActiveTexture(int texture) { gl().ActiveTexture(texture); }

void GLImp::jglAlphaFunc(int func, float ref) { gl().AlphaFunc(func, ref); }

// The x variants take GLfixed 16.16 values carried in Java ints, so a ref of 0x8000 means 0.5.
// They are forwarded with no conversion.
void GLImp::jglAlphaFuncx(int func, int ref) { gl().AlphaFuncx(func, ref); }

void GLImp::jglBindTexture(int target, int texture) { gl().BindTexture(target, texture); }

void GLImp::jglBlendFunc(int sfactor, int dfactor) { gl().BlendFunc(sfactor, dfactor); }

void GLImp::jglClear(int mask) { gl().Clear(mask); }

void GLImp::jglClearColor(float red, float green, float blue, float alpha) { gl().ClearColor(red, green, blue, alpha); }

void GLImp::jglClearColorx(int red, int green, int blue, int alpha) { gl().ClearColorx(red, green, blue, alpha); }

void GLImp::jglClearDepthf(float depth) { gl().ClearDepthf(depth); }

void GLImp::jglClearDepthx(int depth) { gl().ClearDepthx(depth); }

void GLImp::jglClearStencil(int s) { gl().ClearStencil(s); }

// This selects the unit that later glTexCoordPointer calls affect, because texture coordinate
// pointers are per unit. jglTexCoordPointer records its buffer through keepTexCoordArray rather
// than through a single ClientArray slot.
void GLImp::jglClientActiveTexture(int texture) { gl().ClientActiveTexture(texture); }

void GLImp::jglColor4f(float red, float green, float blue, float alpha) { gl().Color4f(red, green, blue, alpha); }

void GLImp::jglColor4x(int red, int green, int blue, int alpha) { gl().Color4x(red, green, blue, alpha); }

void GLImp::jglColorMask(bool red, bool green, bool blue, bool alpha)
{
    // Each Java bool goes through glBool to become the GLboolean the GL entry point takes.
    gl().ColorMask(glBool(red), glBool(green), glBool(blue), glBool(alpha));
}

void GLImp::jglColorPointer(int size, int type, int stride, BufferRef pointer)
{
    // pointerAt also receives GL_ARRAY_BUFFER_BINDING, so the pointer it returns can depend on the
    // current array buffer binding. While a buffer is bound there, GL treats the pointer value as
    // a byte offset into that buffer.
    gl().ColorPointer(size, type, stride, pointerAt(pointer, GL_ARRAY_BUFFER_BINDING));
    // GL keeps only the address and reads the memory at draw time, so the Java buffer is handed to
    // keepClientArray under ClientArray::Color after the pointer is set. The offset overload in
    // GLImp11 passes nullptr for the same slot.
    keepClientArray(ClientArray::Color, pointer);
}

void GLImp::jglCompressedTexSubImage2D(
    int target, int level, int xoffset, int yoffset, int width, int height, int format, int imageSize, BufferRef data)
{
    // The byte count is the caller's imageSize, because compressed data size depends on the format
    // and is not derived from width and height here.
    gl().CompressedTexSubImage2D(
        target, level, xoffset, yoffset, width, height, format, imageSize, bytesAt(data, imageSize));
}

// Copies from the current framebuffer, so no client memory is involved and every argument passes
// straight through.
void GLImp::jglCopyTexImage2D(
    int target, int level, int internalformat, int x, int y, int width, int height, int border)
{
    gl().CopyTexImage2D(target, level, internalformat, x, y, width, height, border);
}

void GLImp::jglCopyTexSubImage2D(int target, int level, int xoffset, int yoffset, int x, int y, int width, int height)
{
    gl().CopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
}

void GLImp::jglCullFace(int mode) { gl().CullFace(mode); }

void GLImp::jglDeleteTextures(int n, IntArray textures, int offset)
{
    // GL reads n names starting at element offset of the array. The int elements reach the GL name
    // parameter through names.
    gl().DeleteTextures(n, names(at(textures, offset, n)));
}

// The buffer overload has no offset argument, so at receives only the count n.
void GLImp::jglDeleteTextures(int n, IntBufferRef textures) { gl().DeleteTextures(n, names(at(textures, n))); }

void GLImp::jglDepthFunc(int func) { gl().DepthFunc(func); }

void GLImp::jglDepthMask(bool flag) { gl().DepthMask(glBool(flag)); }

void GLImp::jglDepthRangef(float zNear, float zFar) { gl().DepthRangef(zNear, zFar); }

void GLImp::jglDepthRangex(int zNear, int zFar) { gl().DepthRangex(zNear, zFar); }

void GLImp::jglDisable(int cap) { gl().Disable(cap); }

void GLImp::jglDisableClientState(int array) { gl().DisableClientState(array); }

// Draws from whatever arrays the pointer setters last set, which is why their Java buffers must
// still be held when this runs.
void GLImp::jglDrawArrays(int mode, int first, int count) { gl().DrawArrays(mode, first, count); }

void GLImp::jglDrawElements(int mode, int count, int type, BufferRef indices)
{
    // GL reads count indices, each the size of type, so indicesAt is given both. For example, 6
    // indices of GL_UNSIGNED_SHORT span 12 bytes.
    gl().DrawElements(mode, count, type, indicesAt(indices, count, type));
}

void GLImp::jglEnable(int cap) { gl().Enable(cap); }

void GLImp::jglEnableClientState(int array) { gl().EnableClientState(array); }

void GLImp::jglFinish() { gl().Finish(); }

void GLImp::jglFlush() { gl().Flush(); }

void GLImp::jglFogf(int pname, float param) { gl().Fogf(pname, param); }

void GLImp::jglFogfv(int pname, FloatArray params, int offset)
{
    // The count comes from fogValues(pname) because GL_FOG_COLOR takes four values while the other
    // fog parameters take one. A single fixed length would not fit every pname.
    gl().Fogfv(pname, at(params, offset, fogValues(pname)));
}

void GLImp::jglFogfv(int pname, FloatBufferRef params) { gl().Fogfv(pname, at(params, fogValues(pname))); }

void GLImp::jglFogx(int pname, int param) { gl().Fogx(pname, param); }

void GLImp::jglFogxv(int pname, IntArray params, int offset)
{
    // Same count rule as jglFogfv, with GLfixed elements in place of floats.
    gl().Fogxv(pname, at(params, offset, fogValues(pname)));
}

void GLImp::jglFogxv(int pname, IntBufferRef params) { gl().Fogxv(pname, at(params, fogValues(pname))); }

void GLImp::jglFrontFace(int mode) { gl().FrontFace(mode); }

void GLImp::jglFrustumf(float left, float right, float bottom, float top, float zNear, float zFar)
{
    gl().Frustumf(left, right, bottom, top, zNear, zFar);
}

void GLImp::jglFrustumx(int left, int right, int bottom, int top, int zNear, int zFar)
{
    gl().Frustumx(left, right, bottom, top, zNear, zFar);
}

void GLImp::jglGenTextures(int n, IntArray textures, int offset)
{
    // GL writes n new texture names into the array starting at offset, so the array needs room for
    // offset + n elements. An n of zero generates nothing.
    gl().GenTextures(n, names(at(textures, offset, n)));
}

void GLImp::jglGenTextures(int n, IntBufferRef textures) { gl().GenTextures(n, names(at(textures, n))); }

// Returns and clears the earliest recorded GL error flag. None of the wrappers here check errors
// themselves, so failures from any of them surface only through this call.
int GLImp::jglGetError() { return gl().GetError(); }

void GLImp::jglGetIntegerv(int pname, IntArray params, int offset)
{
    // How many ints GL writes depends on pname: GL_VIEWPORT yields four and GL_TEXTURE_BINDING_2D
    // yields one. The destination is therefore sized by stateValues(pname).
    gl().GetIntegerv(pname, at(params, offset, stateValues(pname)));
}

void GLImp::jglGetIntegerv(int pname, IntBufferRef params) { gl().GetIntegerv(pname, at(params, stateValues(pname))); }

void GLImp::jglHint(int target, int mode) { gl().Hint(target, mode); }

void GLImp::jglLightModelf(int pname, float param) { gl().LightModelf(pname, param); }

void GLImp::jglLightModelfv(int pname, FloatArray params, int offset)
{
    // GL_LIGHT_MODEL_AMBIENT carries four values and GL_LIGHT_MODEL_TWO_SIDE carries one, so the
    // count is taken from lightModelValues(pname).
    gl().LightModelfv(pname, at(params, offset, lightModelValues(pname)));
}

void GLImp::jglLightModelfv(int pname, FloatBufferRef params)
{
    gl().LightModelfv(pname, at(params, lightModelValues(pname)));
}

void GLImp::jglLightModelx(int pname, int param) { gl().LightModelx(pname, param); }

void GLImp::jglLightModelxv(int pname, IntArray params, int offset)
{
    gl().LightModelxv(pname, at(params, offset, lightModelValues(pname)));
}

void GLImp::jglLightModelxv(int pname, IntBufferRef params)
{
    gl().LightModelxv(pname, at(params, lightModelValues(pname)));
}

void GLImp::jglLightf(int light, int pname, float param) { gl().Lightf(light, pname, param); }

void GLImp::jglLightfv(int light, int pname, FloatArray params, int offset)
{
    // The count depends on pname. GL_POSITION takes four values, GL_SPOT_DIRECTION three and
    // GL_SPOT_EXPONENT one, so lightValues(pname) sizes the read.
    gl().Lightfv(light, pname, at(params, offset, lightValues(pname)));
}

void GLImp::jglLightfv(int light, int pname, FloatBufferRef params)
{
    gl().Lightfv(light, pname, at(params, lightValues(pname)));
}

void GLImp::jglLightx(int light, int pname, int param) { gl().Lightx(light, pname, param); }

void GLImp::jglLightxv(int light, int pname, IntArray params, int offset)
{
    gl().Lightxv(light, pname, at(params, offset, lightValues(pname)));
}

void GLImp::jglLightxv(int light, int pname, IntBufferRef params)
{
    gl().Lightxv(light, pname, at(params, lightValues(pname)));
}

void GLImp::jglLineWidth(float width) { gl().LineWidth(width); }

void GLImp::jglLineWidthx(int width) { gl().LineWidthx(width); }

void GLImp::jglLoadIdentity() { gl().LoadIdentity(); }

// GL reads a full 4x4 matrix of 16 values in column-major order from element offset onward.
void GLImp::jglLoadMatrixf(FloatArray m, int offset) { gl().LoadMatrixf(at(m, offset, kMatrixValues)); }

void GLImp::jglLoadMatrixf(FloatBufferRef m) { gl().LoadMatrixf(at(m, kMatrixValues)); }

void GLImp::jglLoadMatrixx(IntArray m, int offset) { gl().LoadMatrixx(at(m, offset, kMatrixValues)); }

void GLImp::jglLoadMatrixx(IntBufferRef m) { gl().LoadMatrixx(at(m, kMatrixValues)); }

void GLImp::jglLogicOp(int opcode) { gl().LogicOp(opcode); }

void GLImp::jglMaterialf(int face, int pname, float param) { gl().Materialf(face, pname, param); }

void GLImp::jglMaterialfv(int face, int pname, FloatArray params, int offset)
{
    // GL_AMBIENT_AND_DIFFUSE takes four values and GL_SHININESS one, so materialValues(pname)
    // decides how many are read.
    gl().Materialfv(face, pname, at(params, offset, materialValues(pname)));
}

void GLImp::jglMaterialfv(int face, int pname, FloatBufferRef params)
{
    gl().Materialfv(face, pname, at(params, materialValues(pname)));
}

void GLImp::jglMaterialx(int face, int pname, int param) { gl().Materialx(face, pname, param); }

void GLImp::jglMaterialxv(int face, int pname, IntArray params, int offset)
{
    gl().Materialxv(face, pname, at(params, offset, materialValues(pname)));
}

void GLImp::jglMaterialxv(int face, int pname, IntBufferRef params)
{
    gl().Materialxv(face, pname, at(params, materialValues(pname)));
}

// Chooses which matrix stack the later load, multiply, push, pop and transform calls act on.
void GLImp::jglMatrixMode(int mode) { gl().MatrixMode(mode); }

void GLImp::jglMultMatrixf(FloatArray m, int offset) { gl().MultMatrixf(at(m, offset, kMatrixValues)); }

void GLImp::jglMultMatrixf(FloatBufferRef m) { gl().MultMatrixf(at(m, kMatrixValues)); }

void GLImp::jglMultMatrixx(IntArray m, int offset) { gl().MultMatrixx(at(m, offset, kMatrixValues)); }

void GLImp::jglMultMatrixx(IntBufferRef m) { gl().MultMatrixx(at(m, kMatrixValues)); }

void GLImp::jglMultiTexCoord4f(int target, float s, float t, float r, float q)
{
    gl().MultiTexCoord4f(target, s, t, r, q);
}

void GLImp::jglMultiTexCoord4x(int target, int s, int t, int r, int q) { gl().MultiTexCoord4x(target, s, t, r, q); }

void GLImp::jglNormal3f(float nx, float ny, float nz) { gl().Normal3f(nx, ny, nz); }

void GLImp::jglNormal3x(int nx, int ny, int nz) { gl().Normal3x(nx, ny, nz); }

void GLImp::jglNormalPointer(int type, int stride, BufferRef pointer)
{
    gl().NormalPointer(type, stride, pointerAt(pointer, GL_ARRAY_BUFFER_BINDING));
    keepClientArray(ClientArray::Normal, pointer);
}

void GLImp::jglOrthof(float left, float right, float bottom, float top, float zNear, float zFar)
{
    gl().Orthof(left, right, bottom, top, zNear, zFar);
}

void GLImp::jglOrthox(int left, int right, int bottom, int top, int zNear, int zFar)
{
    gl().Orthox(left, right, bottom, top, zNear, zFar);
}

void GLImp::jglPixelStorei(int pname, int param) { gl().PixelStorei(pname, param); }

void GLImp::jglPointSize(float size) { gl().PointSize(size); }

void GLImp::jglPointSizex(int size) { gl().PointSizex(size); }

void GLImp::jglPolygonOffset(float factor, float units) { gl().PolygonOffset(factor, units); }

void GLImp::jglPolygonOffsetx(int factor, int units) { gl().PolygonOffsetx(factor, units); }

// Each pop must follow a matching push on the same stack. Underflow or overflow is reported only
// through jglGetError.
void GLImp::jglPopMatrix() { gl().PopMatrix(); }

void GLImp::jglPushMatrix() { gl().PushMatrix(); }

void GLImp::jglReadPixels(int x, int y, int width, int height, int format, int type, BufferRef pixels)
{
    // Rows that GL writes are padded to GL_PACK_ALIGNMENT, so the byte count depends on it as well
    // as the dimensions. With alignment 4, a 3-pixel GL_RGB/GL_UNSIGNED_BYTE row of 9 bytes is
    // stepped at 12 bytes.
    gl().ReadPixels(
        x, y, width, height, format, type, bytesAt(pixels, imageBytes(width, height, format, type, GL_PACK_ALIGNMENT)));
}

void GLImp::jglRotatef(float angle, float x, float y, float z) { gl().Rotatef(angle, x, y, z); }

void GLImp::jglRotatex(int angle, int x, int y, int z) { gl().Rotatex(angle, x, y, z); }

void GLImp::jglSampleCoverage(float value, bool invert) { gl().SampleCoverage(value, glBool(invert)); }

void GLImp::jglSampleCoveragex(int value, bool invert) { gl().SampleCoveragex(value, glBool(invert)); }

void GLImp::jglScalef(float x, float y, float z) { gl().Scalef(x, y, z); }

void GLImp::jglScalex(int x, int y, int z) { gl().Scalex(x, y, z); }

void GLImp::jglScissor(int x, int y, int width, int height) { gl().Scissor(x, y, width, height); }

void GLImp::jglShadeModel(int mode) { gl().ShadeModel(mode); }

void GLImp::jglStencilFunc(int func, int ref, int mask) { gl().StencilFunc(func, ref, mask); }

void GLImp::jglStencilMask(int mask) { gl().StencilMask(mask); }

void GLImp::jglStencilOp(int fail, int zfail, int zpass) { gl().StencilOp(fail, zfail, zpass); }

void GLImp::jglTexCoordPointer(int size, int type, int stride, BufferRef pointer)
{
    gl().TexCoordPointer(size, type, stride, pointerAt(pointer, GL_ARRAY_BUFFER_BINDING));
    // Texture coordinate arrays belong to the client active texture unit, so they are recorded
    // through keepTexCoordArray instead of a ClientArray slot.
    keepTexCoordArray(pointer);
}

void GLImp::jglTexEnvf(int target, int pname, float param) { gl().TexEnvf(target, pname, param); }

void GLImp::jglTexEnvfv(int target, int pname, FloatArray params, int offset)
{
    // GL_TEXTURE_ENV_COLOR takes four values and GL_TEXTURE_ENV_MODE one, hence the count from
    // texEnvValues(pname).
    gl().TexEnvfv(target, pname, at(params, offset, texEnvValues(pname)));
}

void GLImp::jglTexEnvfv(int target, int pname, FloatBufferRef params)
{
    gl().TexEnvfv(target, pname, at(params, texEnvValues(pname)));
}

void GLImp::jglTexEnvx(int target, int pname, int param) { gl().TexEnvx(target, pname, param); }

void GLImp::jglTexEnvxv(int target, int pname, IntArray params, int offset)
{
    gl().TexEnvxv(target, pname, at(params, offset, texEnvValues(pname)));
}

void GLImp::jglTexEnvxv(int target, int pname, IntBufferRef params)
{
    gl().TexEnvxv(target, pname, at(params, texEnvValues(pname)));
}

void GLImp::jglTexImage2D(int target, int level, int internalformat, int width, int height, int border, int format,
    int type, BufferRef pixels)
{
    // The pixel byte count follows from width, height, format and type. For example, a 4x4
    // GL_RGBA/GL_UNSIGNED_BYTE image is 64 bytes.
    gl().TexImage2D(target, level, internalformat, width, height, border, format, type,
        pixelsAt(pixels, width, height, format, type));
}

void GLImp::jglTexParameterf(int target, int pname, float param) { gl().TexParameterf(target, pname, param); }

void GLImp::jglTexParameterx(int target, int pname, int param) { gl().TexParameterx(target, pname, param); }

void GLImp::jglTexSubImage2D(
    int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, BufferRef pixels)
{
    // Unlike jglTexImage2D, this overwrites a width by height rectangle at xoffset, yoffset inside
    // an existing level, but it sizes the source the same way.
    gl().TexSubImage2D(
        target, level, xoffset, yoffset, width, height, format, type, pixelsAt(pixels, width, height, format, type));
}

void GLImp::jglTranslatef(float x, float y, float z) { gl().Translatef(x, y, z); }

void GLImp::jglTranslatex(int x, int y, int z) { gl().Translatex(x, y, z); }

void GLImp::jglVertexPointer(int size, int type, int stride, BufferRef pointer)
{
    gl().VertexPointer(size, type, stride, pointerAt(pointer, GL_ARRAY_BUFFER_BINDING));
    // Recorded after the GL call, like the color and normal setters, so the buffer stays held
    // until the arrays are drawn.
    keepClientArray(ClientArray::Vertex, pointer);
}

void GLImp::jglViewport(int x, int y, int width, int height) { gl().Viewport(x, y, width, height); }

} // namespace javax::microedition::khronos::opengles
