/*
 * Declares the OpenGL ES 1.0 operations as pure virtual methods. The float operations have twins
 * ending in x that take GLfixed ints, the 16.16 fixed-point form of the standard. Each
 * parameter-vector, matrix and texture-name operation comes in two forms: a Java array plus the
 * index of its first element, or an NIO buffer. GL keeps state between calls, so selections such
 * as the matrix mode, the texture units and the enabled client arrays must be made before the
 * calls that depend on them.
 */
#pragma once
#include "javax/microedition/khronos/opengles/GL.h"

namespace javax::microedition::khronos::opengles {

// GL is a virtual base, so GL10, GL11 and the extension interfaces that also derive from GL share
// one GL subobject in a class that implements them all.
class GL10 : public virtual GL {
public:
    TOLV_INTERFACE(GL10, "javax.microedition.khronos.opengles.GL10", GL)
    ~GL10() override = default;

    // Takes a texture unit enum such as GL_TEXTURE0; later jglBindTexture and jglTexEnv calls
    // apply to the unit selected here.
    virtual void jglActiveTexture(int texture) = 0;
    virtual void jglAlphaFunc(int func, float ref) = 0;
    virtual void jglAlphaFuncx(int func, int ref) = 0;
    virtual void jglBindTexture(int target, int texture) = 0;
    virtual void jglBlendFunc(int sfactor, int dfactor) = 0;
    // mask is a bitwise OR of buffer bits, so one call can clear color, depth and stencil
    // together; the values written come from jglClearColor, jglClearDepthf and jglClearStencil set
    // beforehand.
    virtual void jglClear(int mask) = 0;
    virtual void jglClearColor(float red, float green, float blue, float alpha) = 0;
    // With GLfixed components, full intensity 1.0 is passed as 65536 and 0.5 as 32768, not 255 or
    // 1.
    virtual void jglClearColorx(int red, int green, int blue, int alpha) = 0;
    virtual void jglClearDepthf(float depth) = 0;
    virtual void jglClearDepthx(int depth) = 0;
    virtual void jglClearStencil(int s) = 0;
    // Selects the unit that jglTexCoordPointer and the texture-coordinate client state apply to;
    // it is separate from the unit chosen by jglActiveTexture.
    virtual void jglClientActiveTexture(int texture) = 0;
    virtual void jglColor4f(float red, float green, float blue, float alpha) = 0;
    virtual void jglColor4x(int red, int green, int blue, int alpha) = 0;
    virtual void jglColorMask(bool red, bool green, bool blue, bool alpha) = 0;
    // GL reads vertex colors from this buffer when later draw calls run, not when this call
    // returns, and uses them only while the color array is enabled with jglEnableClientState.
    virtual void jglColorPointer(int size, int type, int stride, BufferRef pointer) = 0;
    virtual void jglCompressedTexImage2D(
        int target, int level, int internalformat, int width, int height, int border, int imageSize, BufferRef data)
        = 0;
    virtual void jglCompressedTexSubImage2D(int target, int level, int xoffset, int yoffset, int width, int height,
        int format, int imageSize, BufferRef data)
        = 0;
    virtual void jglCopyTexImage2D(
        int target, int level, int internalformat, int x, int y, int width, int height, int border)
        = 0;
    virtual void jglCopyTexSubImage2D(
        int target, int level, int xoffset, int yoffset, int x, int y, int width, int height)
        = 0;
    virtual void jglCullFace(int mode) = 0;
    // Reads n texture names starting at textures[offset]; with n = 2 and offset = 3 it deletes the
    // names held in elements 3 and 4.
    virtual void jglDeleteTextures(int n, IntArray textures, int offset) = 0;
    virtual void jglDeleteTextures(int n, IntBufferRef textures) = 0;
    virtual void jglDepthFunc(int func) = 0;
    virtual void jglDepthMask(bool flag) = 0;
    virtual void jglDepthRangef(float zNear, float zFar) = 0;
    virtual void jglDepthRangex(int zNear, int zFar) = 0;
    virtual void jglDisable(int cap) = 0;
    virtual void jglDisableClientState(int array) = 0;
    // Draws count consecutive vertices from the enabled client arrays starting at index first;
    // first = 4 and count = 6 uses vertices 4 through 9.
    virtual void jglDrawArrays(int mode, int first, int count) = 0;
    virtual void jglDrawElements(int mode, int count, int type, BufferRef indices) = 0;
    virtual void jglEnable(int cap) = 0;
    virtual void jglEnableClientState(int array) = 0;
    virtual void jglFinish() = 0;
    virtual void jglFlush() = 0;
    virtual void jglFogf(int pname, float param) = 0;
    virtual void jglFogfv(int pname, FloatArray params, int offset) = 0;
    virtual void jglFogfv(int pname, FloatBufferRef params) = 0;
    virtual void jglFogx(int pname, int param) = 0;
    virtual void jglFogxv(int pname, IntArray params, int offset) = 0;
    virtual void jglFogxv(int pname, IntBufferRef params) = 0;
    virtual void jglFrontFace(int mode) = 0;
    virtual void jglFrustumf(float left, float right, float bottom, float top, float zNear, float zFar) = 0;
    virtual void jglFrustumx(int left, int right, int bottom, int top, int zNear, int zFar) = 0;
    // Writes n fresh names into textures starting at offset, so the array needs at least offset +
    // n elements.
    virtual void jglGenTextures(int n, IntArray textures, int offset) = 0;
    virtual void jglGenTextures(int n, IntBufferRef textures) = 0;
    // Returns one recorded error code and clears it, or GL_NO_ERROR when none is pending, so a
    // loop that calls it until GL_NO_ERROR drains every flag.
    virtual int jglGetError() = 0;
    virtual void jglGetIntegerv(int pname, IntArray params, int offset) = 0;
    virtual void jglGetIntegerv(int pname, IntBufferRef params) = 0;
    virtual JavaPtr<::java::lang::String, true> jglGetString(int name) = 0;
    virtual void jglHint(int target, int mode) = 0;
    virtual void jglLightModelf(int pname, float param) = 0;
    virtual void jglLightModelfv(int pname, FloatArray params, int offset) = 0;
    virtual void jglLightModelfv(int pname, FloatBufferRef params) = 0;
    virtual void jglLightModelx(int pname, int param) = 0;
    virtual void jglLightModelxv(int pname, IntArray params, int offset) = 0;
    virtual void jglLightModelxv(int pname, IntBufferRef params) = 0;
    virtual void jglLightf(int light, int pname, float param) = 0;
    virtual void jglLightfv(int light, int pname, FloatArray params, int offset) = 0;
    virtual void jglLightfv(int light, int pname, FloatBufferRef params) = 0;
    virtual void jglLightx(int light, int pname, int param) = 0;
    virtual void jglLightxv(int light, int pname, IntArray params, int offset) = 0;
    virtual void jglLightxv(int light, int pname, IntBufferRef params) = 0;
    virtual void jglLineWidth(float width) = 0;
    virtual void jglLineWidthx(int width) = 0;
    virtual void jglLoadIdentity() = 0;
    // Reads 16 values from m[offset] onward in column-major order and replaces the current matrix
    // of the stack chosen by jglMatrixMode.
    virtual void jglLoadMatrixf(FloatArray m, int offset) = 0;
    virtual void jglLoadMatrixf(FloatBufferRef m) = 0;
    virtual void jglLoadMatrixx(IntArray m, int offset) = 0;
    virtual void jglLoadMatrixx(IntBufferRef m) = 0;
    virtual void jglLogicOp(int opcode) = 0;
    virtual void jglMaterialf(int face, int pname, float param) = 0;
    virtual void jglMaterialfv(int face, int pname, FloatArray params, int offset) = 0;
    virtual void jglMaterialfv(int face, int pname, FloatBufferRef params) = 0;
    virtual void jglMaterialx(int face, int pname, int param) = 0;
    virtual void jglMaterialxv(int face, int pname, IntArray params, int offset) = 0;
    virtual void jglMaterialxv(int face, int pname, IntBufferRef params) = 0;
    // Chooses the stack that the load, multiply, push, pop, rotate, scale, translate, frustum and
    // ortho calls that follow act on.
    virtual void jglMatrixMode(int mode) = 0;
    virtual void jglMultMatrixf(FloatArray m, int offset) = 0;
    virtual void jglMultMatrixf(FloatBufferRef m) = 0;
    virtual void jglMultMatrixx(IntArray m, int offset) = 0;
    virtual void jglMultMatrixx(IntBufferRef m) = 0;
    virtual void jglMultiTexCoord4f(int target, float s, float t, float r, float q) = 0;
    virtual void jglMultiTexCoord4x(int target, int s, int t, int r, int q) = 0;
    virtual void jglNormal3f(float nx, float ny, float nz) = 0;
    virtual void jglNormal3x(int nx, int ny, int nz) = 0;
    virtual void jglNormalPointer(int type, int stride, BufferRef pointer) = 0;
    virtual void jglOrthof(float left, float right, float bottom, float top, float zNear, float zFar) = 0;
    virtual void jglOrthox(int left, int right, int bottom, int top, int zNear, int zFar) = 0;
    virtual void jglPixelStorei(int pname, int param) = 0;
    virtual void jglPointSize(float size) = 0;
    virtual void jglPointSizex(int size) = 0;
    virtual void jglPolygonOffset(float factor, float units) = 0;
    virtual void jglPolygonOffsetx(int factor, int units) = 0;
    // Popping a stack that holds only one matrix records GL_STACK_UNDERFLOW and leaves the stack
    // unchanged, so pops are paired with jglPushMatrix calls on the same stack.
    virtual void jglPopMatrix() = 0;
    virtual void jglPushMatrix() = 0;
    virtual void jglReadPixels(int x, int y, int width, int height, int format, int type, BufferRef pixels) = 0;
    virtual void jglRotatef(float angle, float x, float y, float z) = 0;
    virtual void jglRotatex(int angle, int x, int y, int z) = 0;
    virtual void jglSampleCoverage(float value, bool invert) = 0;
    virtual void jglSampleCoveragex(int value, bool invert) = 0;
    virtual void jglScalef(float x, float y, float z) = 0;
    virtual void jglScalex(int x, int y, int z) = 0;
    virtual void jglScissor(int x, int y, int width, int height) = 0;
    virtual void jglShadeModel(int mode) = 0;
    virtual void jglStencilFunc(int func, int ref, int mask) = 0;
    virtual void jglStencilMask(int mask) = 0;
    virtual void jglStencilOp(int fail, int zfail, int zpass) = 0;
    virtual void jglTexCoordPointer(int size, int type, int stride, BufferRef pointer) = 0;
    virtual void jglTexEnvf(int target, int pname, float param) = 0;
    virtual void jglTexEnvfv(int target, int pname, FloatArray params, int offset) = 0;
    virtual void jglTexEnvfv(int target, int pname, FloatBufferRef params) = 0;
    virtual void jglTexEnvx(int target, int pname, int param) = 0;
    virtual void jglTexEnvxv(int target, int pname, IntArray params, int offset) = 0;
    virtual void jglTexEnvxv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglTexImage2D(int target, int level, int internalformat, int width, int height, int border, int format,
        int type, BufferRef pixels)
        = 0;
    virtual void jglTexParameterf(int target, int pname, float param) = 0;
    virtual void jglTexParameterx(int target, int pname, int param) = 0;
    virtual void jglTexSubImage2D(
        int target, int level, int xoffset, int yoffset, int width, int height, int format, int type, BufferRef pixels)
        = 0;
    virtual void jglTranslatef(float x, float y, float z) = 0;
    virtual void jglTranslatex(int x, int y, int z) = 0;
    // size is 2, 3 or 4 components per vertex; stride 0 means tightly packed, so three floats per
    // vertex advance 12 bytes.
    virtual void jglVertexPointer(int size, int type, int stride, BufferRef pointer) = 0;
    virtual void jglViewport(int x, int y, int width, int height) = 0;
};

} // namespace javax::microedition::khronos::opengles
