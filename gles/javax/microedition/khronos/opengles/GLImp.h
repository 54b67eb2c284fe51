/*
 * Joins GL10, GL11, GL11Ext and GL11ExtensionPack in one concrete class, so the same object can be
 * used through any of the five interface types. Every base is virtual, so however many paths lead
 * to GL or GL10, the object holds one subobject of each. A method that several interfaces declare
 * with the same signature, such as jglEnable in GL10, GL11Ext and GL11ExtensionPack, has a single
 * override here that is the final overrider for all of them. Each overload of each inherited name
 * is declared again, because declaring any one overload in a class hides the inherited others.
 */
#pragma once
// The one implementation of the four GL interfaces. Every operation makes exactly one call through the GL
// function table, after checking its arrays and buffers; it holds no state of its own. The vertex-array pointer
// calls also keep their buffer alive while GL may read it (binding/ClientArrays.h), in slots that belong to
// the context and so are shared by every GLImp; the texture-coordinate call asks GL for the client-active unit.
#include "javax/microedition/khronos/opengles/GL11.h"
#include "javax/microedition/khronos/opengles/GL11Ext.h"
#include "javax/microedition/khronos/opengles/GL11ExtensionPack.h"

namespace javax::microedition::khronos::opengles {

// GLImp can be instantiated only while every pure virtual method of all five interfaces has an
// override here; a method added to any of them without one makes the class abstract.
class GLImp : public ::java::lang::Object,
              public virtual GL,
              public virtual GL10,
              public virtual GL11,
              public virtual GL11Ext,
              public virtual GL11ExtensionPack {
public:
    // The macro names the same bases, in the same order, as the base list above, together with the
    // Java class name.
    TOLV_CLASS(GLImp, "javax.microedition.khronos.opengles.GLImp", ::java::lang::Object, GL, GL10, GL11, GL11Ext,
        GL11ExtensionPack)

    void jglActiveTexture(int texture) override;
    void jglAlphaFunc(int func, float ref) override;
    void jglAlphaFuncx(int func, int ref) override;
    // GL10 and GL11ExtensionPack both declare this signature, so this one method answers calls
    // through either; the binding applies to the unit chosen by jglActiveTexture.
    void jglBindTexture(int target, int texture) override;
    void jglBlendFunc(int sfactor, int dfactor) override;
    void jglClear(int mask) override;
    void jglClearColor(float red, float green, float blue, float alpha) override;
    // This is the GLfixed form, where 65536 stands for 1.0, so opaque white passes 65536 in all
    // four arguments.
    void jglClearColorx(int red, int green, int blue, int alpha) override;
    void jglClearDepthf(float depth) override;
    void jglClearDepthx(int depth) override;
    void jglClearStencil(int s) override;
    void jglClientActiveTexture(int texture) override;
    void jglColor4f(float red, float green, float blue, float alpha) override;
    void jglColor4x(int red, int green, int blue, int alpha) override;
    void jglColorMask(bool red, bool green, bool blue, bool alpha) override;
    // Declaring this overload hides every inherited jglColorPointer, so the int-offset form for
    // buffer objects is declared here too; the same holds for the normal, texture-coordinate,
    // vertex, point-size, matrix-index and weight pointers.
    void jglColorPointer(int size, int type, int stride, BufferRef pointer) override;
    // Overrides the identical declarations in GL10 and GL11ExtensionPack; imageSize is the byte
    // length of the compressed data.
    void jglCompressedTexImage2D(int target, int level, int internalformat, int width, int height, int border,
        int imageSize, BufferRef data) override;
    void jglCompressedTexSubImage2D(int target, int level, int xoffset, int yoffset, int width, int height, int format,
        int imageSize, BufferRef data) override;
    // Also declared alike in GL10 and GL11ExtensionPack; the rectangle is copied from the current
    // framebuffer, and border must be 0 in OpenGL ES.
    void jglCopyTexImage2D(
        int target, int level, int internalformat, int x, int y, int width, int height, int border) override;
    void jglCopyTexSubImage2D(
        int target, int level, int xoffset, int yoffset, int x, int y, int width, int height) override;
    void jglCullFace(int mode) override;
    // Reads n names from textures[offset] onward; deleting a bound name reverts that binding to
    // texture 0, and GL ignores 0 and names that are not textures.
    void jglDeleteTextures(int n, IntArray textures, int offset) override;
    void jglDeleteTextures(int n, IntBufferRef textures) override;
    void jglDepthFunc(int func) override;
    void jglDepthMask(bool flag) override;
    void jglDepthRangef(float zNear, float zFar) override;
    // In GLfixed, zNear = 0 and zFar = 65536 give the default depth range of 0 to 1.
    void jglDepthRangex(int zNear, int zFar) override;
    // jglDisable comes from GL10 alone, so a caller holding only a GL11Ext or GL11ExtensionPack
    // reference reaches it through the same object's GL10 interface.
    void jglDisable(int cap) override;
    void jglDisableClientState(int array) override;
    void jglDrawArrays(int mode, int first, int count) override;
    void jglDrawElements(int mode, int count, int type, BufferRef indices) override;
    // The single override for jglEnable as declared in GL10, GL11Ext and GL11ExtensionPack;
    // without it, three pure virtual methods would be left unoverridden.
    void jglEnable(int cap) override;
    // Serves the GL10 and GL11Ext declarations alike; an array set by a pointer call takes part in
    // draws only while its client state is enabled here.
    void jglEnableClientState(int array) override;
    // Blocks until all earlier GL commands have completed, whereas jglFlush only makes them start.
    void jglFinish() override;
    void jglFlush() override;
    void jglFogf(int pname, float param) override;
    void jglFogfv(int pname, FloatArray params, int offset) override;
    void jglFogfv(int pname, FloatBufferRef params) override;
    void jglFogx(int pname, int param) override;
    void jglFogxv(int pname, IntArray params, int offset) override;
    void jglFogxv(int pname, IntBufferRef params) override;
    void jglFrontFace(int mode) override;
    void jglFrustumf(float left, float right, float bottom, float top, float zNear, float zFar) override;
    void jglFrustumx(int left, int right, int bottom, int top, int zNear, int zFar) override;
    // Writes n new names into textures from offset onward; n = 3 and offset = 1 fill elements 1, 2
    // and 3.
    void jglGenTextures(int n, IntArray textures, int offset) override;
    void jglGenTextures(int n, IntBufferRef textures) override;
    // Returns a pending error code and clears it; only GL10 declares this, so it is reached
    // through a GL10, GL11 or GLImp reference.
    int jglGetError() override;
    // This and the buffer overload below override both GL10 and GL11ExtensionPack, which declare
    // the two forms in opposite order.
    void jglGetIntegerv(int pname, IntArray params, int offset) override;
    void jglGetIntegerv(int pname, IntBufferRef params) override;
    // Returns the text GL reports for name, such as GL_VENDOR, GL_VERSION or GL_EXTENSIONS; the
    // GL_EXTENSIONS string tells whether the driver supports the OES operations.
    JavaPtr<::java::lang::String, true> jglGetString(int name) override;
    void jglHint(int target, int mode) override;
    void jglLightModelf(int pname, float param) override;
    void jglLightModelfv(int pname, FloatArray params, int offset) override;
    void jglLightModelfv(int pname, FloatBufferRef params) override;
    void jglLightModelx(int pname, int param) override;
    void jglLightModelxv(int pname, IntArray params, int offset) override;
    void jglLightModelxv(int pname, IntBufferRef params) override;
    void jglLightf(int light, int pname, float param) override;
    void jglLightfv(int light, int pname, FloatArray params, int offset) override;
    void jglLightfv(int light, int pname, FloatBufferRef params) override;
    void jglLightx(int light, int pname, int param) override;
    void jglLightxv(int light, int pname, IntArray params, int offset) override;
    void jglLightxv(int light, int pname, IntBufferRef params) override;
    void jglLineWidth(float width) override;
    void jglLineWidthx(int width) override;
    void jglLoadIdentity() override;
    void jglLoadMatrixf(FloatArray m, int offset) override;
    void jglLoadMatrixf(FloatBufferRef m) override;
    void jglLoadMatrixx(IntArray m, int offset) override;
    void jglLoadMatrixx(IntBufferRef m) override;
    void jglLogicOp(int opcode) override;
    void jglMaterialf(int face, int pname, float param) override;
    void jglMaterialfv(int face, int pname, FloatArray params, int offset) override;
    void jglMaterialfv(int face, int pname, FloatBufferRef params) override;
    void jglMaterialx(int face, int pname, int param) override;
    void jglMaterialxv(int face, int pname, IntArray params, int offset) override;
    void jglMaterialxv(int face, int pname, IntBufferRef params) override;
    void jglMatrixMode(int mode) override;
    void jglMultMatrixf(FloatArray m, int offset) override;
    void jglMultMatrixf(FloatBufferRef m) override;
    void jglMultMatrixx(IntArray m, int offset) override;
    void jglMultMatrixx(IntBufferRef m) override;
    void jglMultiTexCoord4f(int target, float s, float t, float r, float q) override;
    void jglMultiTexCoord4x(int target, int s, int t, int r, int q) override;
    void jglNormal3f(float nx, float ny, float nz) override;
    void jglNormal3x(int nx, int ny, int nz) override;
    void jglNormalPointer(int type, int stride, BufferRef pointer) override;
    void jglOrthof(float left, float right, float bottom, float top, float zNear, float zFar) override;
    void jglOrthox(int left, int right, int bottom, int top, int zNear, int zFar) override;
    void jglPixelStorei(int pname, int param) override;
    void jglPointSize(float size) override;
    void jglPointSizex(int size) override;
    void jglPolygonOffset(float factor, float units) override;
    void jglPolygonOffsetx(int factor, int units) override;
    // Popping the current stack when it holds a single matrix records GL_STACK_UNDERFLOW and
    // changes nothing.
    void jglPopMatrix() override;
    void jglPushMatrix() override;
    void jglReadPixels(int x, int y, int width, int height, int format, int type, BufferRef pixels) override;
    void jglRotatef(float angle, float x, float y, float z) override;
    // A 90 degree turn about z passes angle = 90 × 65536 = 5898240 and z = 65536.
    void jglRotatex(int angle, int x, int y, int z) override;
    void jglSampleCoverage(float value, bool invert) override;
    void jglSampleCoveragex(int value, bool invert) override;
    void jglScalef(float x, float y, float z) override;
    void jglScalex(int x, int y, int z) override;
    void jglScissor(int x, int y, int width, int height) override;
    void jglShadeModel(int mode) override;
    void jglStencilFunc(int func, int ref, int mask) override;
    void jglStencilMask(int mask) override;
    // Shared by GL10 and GL11ExtensionPack; the extension pack's wrapping increment and decrement
    // actions are also accepted as arguments here.
    void jglStencilOp(int fail, int zfail, int zpass) override;
    void jglTexCoordPointer(int size, int type, int stride, BufferRef pointer) override;
    // This and the five jglTexEnv overloads after it are declared in both GL10 and
    // GL11ExtensionPack and override both.
    void jglTexEnvf(int target, int pname, float param) override;
    void jglTexEnvfv(int target, int pname, FloatArray params, int offset) override;
    void jglTexEnvfv(int target, int pname, FloatBufferRef params) override;
    void jglTexEnvx(int target, int pname, int param) override;
    void jglTexEnvxv(int target, int pname, IntArray params, int offset) override;
    void jglTexEnvxv(int target, int pname, IntBufferRef params) override;
    void jglTexImage2D(int target, int level, int internalformat, int width, int height, int border, int format,
        int type, BufferRef pixels) override;
    // Overrides jglTexParameterf from GL10 and GL11ExtensionPack; pname is set on the texture
    // bound to target on the active unit.
    void jglTexParameterf(int target, int pname, float param) override;
    void jglTexParameterx(int target, int pname, int param) override;
    void jglTexSubImage2D(int target, int level, int xoffset, int yoffset, int width, int height, int format, int type,
        BufferRef pixels) override;
    void jglTranslatef(float x, float y, float z) override;
    void jglTranslatex(int x, int y, int z) override;
    void jglVertexPointer(int size, int type, int stride, BufferRef pointer) override;
    void jglViewport(int x, int y, int width, int height) override;
    void jglBindBuffer(int target, int buffer) override;
    // Replaces the whole store of the bound buffer with size bytes; data holding 12 floats needs a
    // size of 48.
    void jglBufferData(int target, int size, BufferRef data, int usage) override;
    void jglBufferSubData(int target, int offset, int size, BufferRef data) override;
    void jglClipPlanef(int plane, FloatBufferRef equation) override;
    void jglClipPlanef(int plane, FloatArray equation, int offset) override;
    void jglClipPlanex(int plane, IntBufferRef equation) override;
    void jglClipPlanex(int plane, IntArray equation, int offset) override;
    // With signed char components, a byte of 200 arrives here as 200 − 256 = −56, which has the
    // same bit pattern.
    void jglColor4ub(signed char red, signed char green, signed char blue, signed char alpha) override;
    void jglColorPointer(int size, int type, int stride, int offset) override;
    void jglDeleteBuffers(int n, IntBufferRef buffers) override;
    void jglDeleteBuffers(int n, IntArray buffers, int offset) override;
    // offset counts bytes into the bound element array buffer; starting at the fifth
    // GL_UNSIGNED_SHORT index passes offset 8.
    void jglDrawElements(int mode, int count, int type, int offset) override;
    void jglGenBuffers(int n, IntBufferRef buffers) override;
    void jglGenBuffers(int n, IntArray buffers, int offset) override;
    // The boolean values for pname arrive as ints in this buffer form and as bool elements in the
    // array form below.
    void jglGetBooleanv(int pname, IntBufferRef params) override;
    void jglGetBooleanv(int pname, BoolArray params, int offset) override;
    void jglGetBufferParameteriv(int target, int pname, IntBufferRef params) override;
    void jglGetBufferParameteriv(int target, int pname, IntArray params, int offset) override;
    void jglGetClipPlanef(int pname, FloatBufferRef eqn) override;
    void jglGetClipPlanef(int pname, FloatArray eqn, int offset) override;
    void jglGetClipPlanex(int pname, IntBufferRef eqn) override;
    void jglGetClipPlanex(int pname, IntArray eqn, int offset) override;
    void jglGetFixedv(int pname, IntBufferRef params) override;
    void jglGetFixedv(int pname, IntArray params, int offset) override;
    void jglGetFloatv(int pname, FloatBufferRef params) override;
    void jglGetFloatv(int pname, FloatArray params, int offset) override;
    void jglGetLightfv(int light, int pname, FloatBufferRef params) override;
    void jglGetLightfv(int light, int pname, FloatArray params, int offset) override;
    void jglGetLightxv(int light, int pname, IntBufferRef params) override;
    void jglGetLightxv(int light, int pname, IntArray params, int offset) override;
    void jglGetMaterialfv(int face, int pname, FloatBufferRef params) override;
    void jglGetMaterialfv(int face, int pname, FloatArray params, int offset) override;
    void jglGetMaterialxv(int face, int pname, IntBufferRef params) override;
    void jglGetMaterialxv(int face, int pname, IntArray params, int offset) override;
    void jglGetPointerv(int pname, BufferArray params) override;
    void jglGetTexEnvfv(int env, int pname, FloatBufferRef params) override;
    void jglGetTexEnvfv(int env, int pname, FloatArray params, int offset) override;
    void jglGetTexEnviv(int env, int pname, IntBufferRef params) override;
    void jglGetTexEnviv(int env, int pname, IntArray params, int offset) override;
    void jglGetTexEnvxv(int env, int pname, IntBufferRef params) override;
    void jglGetTexEnvxv(int env, int pname, IntArray params, int offset) override;
    void jglGetTexParameterfv(int target, int pname, FloatBufferRef params) override;
    void jglGetTexParameterfv(int target, int pname, FloatArray params, int offset) override;
    void jglGetTexParameteriv(int target, int pname, IntBufferRef params) override;
    void jglGetTexParameteriv(int target, int pname, IntArray params, int offset) override;
    void jglGetTexParameterxv(int target, int pname, IntBufferRef params) override;
    void jglGetTexParameterxv(int target, int pname, IntArray params, int offset) override;
    bool jglIsBuffer(int buffer) override;
    bool jglIsEnabled(int cap) override;
    bool jglIsTexture(int texture) override;
    void jglNormalPointer(int type, int stride, int offset) override;
    void jglPointParameterf(int pname, float param) override;
    void jglPointParameterx(int pname, int param) override;
    void jglPointParameterfv(int pname, FloatBufferRef params) override;
    void jglPointParameterfv(int pname, FloatArray params, int offset) override;
    void jglPointParameterxv(int pname, IntBufferRef params) override;
    void jglPointParameterxv(int pname, IntArray params, int offset) override;
    void jglPointSizePointerOES(int type, int stride, int offset) override;
    void jglPointSizePointerOES(int type, int stride, BufferRef pointer) override;
    // The offset indexes the bound array buffer for the unit last selected by
    // jglClientActiveTexture, so that selection comes first.
    void jglTexCoordPointer(int size, int type, int stride, int offset) override;
    void jglTexEnvi(int target, int pname, int param) override;
    void jglTexEnviv(int target, int pname, IntBufferRef params) override;
    void jglTexEnviv(int target, int pname, IntArray params, int offset) override;
    void jglTexParameterfv(int target, int pname, FloatBufferRef params) override;
    // Answers both the GL11 and the GL11Ext declaration of this array form; the buffer form above
    // belongs to GL11 alone.
    void jglTexParameterfv(int target, int pname, FloatArray params, int offset) override;
    void jglTexParameteri(int target, int pname, int param) override;
    void jglTexParameteriv(int target, int pname, IntBufferRef params) override;
    void jglTexParameteriv(int target, int pname, IntArray params, int offset) override;
    void jglTexParameterxv(int target, int pname, IntBufferRef params) override;
    void jglTexParameterxv(int target, int pname, IntArray params, int offset) override;
    void jglVertexPointer(int size, int type, int stride, int offset) override;
    // Selects the palette matrix that jglLoadPaletteFromModelViewMatrixOES fills; indices run from
    // 0 to one less than GL_MAX_PALETTE_MATRICES_OES.
    void jglCurrentPaletteMatrixOES(int matrixpaletteindex) override;
    void jglDrawTexfOES(float x, float y, float z, float width, float height) override;
    void jglDrawTexfvOES(FloatBufferRef coords) override;
    void jglDrawTexfvOES(FloatArray coords, int offset) override;
    void jglDrawTexiOES(int x, int y, int z, int width, int height) override;
    void jglDrawTexivOES(IntBufferRef coords) override;
    void jglDrawTexivOES(IntArray coords, int offset) override;
    void jglDrawTexsOES(short x, short y, short z, short width, short height) override;
    void jglDrawTexsvOES(ShortBufferRef coords) override;
    void jglDrawTexsvOES(ShortArray coords, int offset) override;
    // x, y and z are window coordinates and width and height are pixel sizes, all in GLfixed, so a
    // 32 × 32 rectangle passes 2097152 for each size.
    void jglDrawTexxOES(int x, int y, int z, int width, int height) override;
    void jglDrawTexxvOES(IntBufferRef coords) override;
    void jglDrawTexxvOES(IntArray coords, int offset) override;
    void jglLoadPaletteFromModelViewMatrixOES() override;
    // Per-vertex palette indices come from the bound array buffer at this byte offset;
    // jglWeightPointerOES supplies the matching weights, with size entries per vertex in each.
    void jglMatrixIndexPointerOES(int size, int type, int stride, int offset) override;
    void jglMatrixIndexPointerOES(int size, int type, int stride, BufferRef pointer) override;
    void jglWeightPointerOES(int size, int type, int stride, int offset) override;
    void jglWeightPointerOES(int size, int type, int stride, BufferRef pointer) override;
    void jglBindRenderbufferOES(int target, int renderbuffer) override;
    void jglBindFramebufferOES(int target, int framebuffer) override;
    void jglBlendEquation(int mode) override;
    void jglBlendEquationSeparate(int modeRGB, int modeAlpha) override;
    void jglBlendFuncSeparate(int srcRGB, int dstRGB, int srcAlpha, int dstAlpha) override;
    // Checks the framebuffer bound to target, after attachments are made and before drawing;
    // GL_FRAMEBUFFER_COMPLETE_OES is the only status that allows rendering into it.
    int jglCheckFramebufferStatusOES(int target) override;
    void jglDeleteFramebuffersOES(int n, IntBufferRef framebuffers) override;
    void jglDeleteFramebuffersOES(int n, IntArray framebuffers, int offset) override;
    void jglDeleteRenderbuffersOES(int n, IntBufferRef renderbuffers) override;
    void jglDeleteRenderbuffersOES(int n, IntArray renderbuffers, int offset) override;
    // Attaches a renderbuffer to an attachment point of the bound framebuffer; renderbuffer 0
    // detaches whatever is attached there.
    void jglFramebufferRenderbufferOES(int target, int attachment, int renderbuffertarget, int renderbuffer) override;
    void jglFramebufferTexture2DOES(int target, int attachment, int textarget, int texture, int level) override;
    void jglGenFramebuffersOES(int n, IntBufferRef framebuffers) override;
    void jglGenFramebuffersOES(int n, IntArray framebuffers, int offset) override;
    void jglGenRenderbuffersOES(int n, IntBufferRef renderbuffers) override;
    void jglGenRenderbuffersOES(int n, IntArray renderbuffers, int offset) override;
    // Generates levels from level 0 of the texture bound to target; a 128 × 32 image gains 64 ×
    // 16, 32 × 8, 16 × 4, 8 × 2, 4 × 1, 2 × 1 and 1 × 1.
    void jglGenerateMipmapOES(int target) override;
    void jglGetFramebufferAttachmentParameterivOES(int target, int attachment, int pname, IntBufferRef params) override;
    void jglGetFramebufferAttachmentParameterivOES(
        int target, int attachment, int pname, IntArray params, int offset) override;
    void jglGetRenderbufferParameterivOES(int target, int pname, IntBufferRef params) override;
    void jglGetRenderbufferParameterivOES(int target, int pname, IntArray params, int offset) override;
    void jglGetTexGenfv(int coord, int pname, FloatBufferRef params) override;
    void jglGetTexGenfv(int coord, int pname, FloatArray params, int offset) override;
    void jglGetTexGeniv(int coord, int pname, IntBufferRef params) override;
    void jglGetTexGeniv(int coord, int pname, IntArray params, int offset) override;
    void jglGetTexGenxv(int coord, int pname, IntBufferRef params) override;
    void jglGetTexGenxv(int coord, int pname, IntArray params, int offset) override;
    // Returns true only for names that have been bound with jglBindFramebufferOES, not for names
    // merely generated.
    bool jglIsFramebufferOES(int framebuffer) override;
    bool jglIsRenderbufferOES(int renderbuffer) override;
    // Allocates width × height storage in internalformat for the renderbuffer bound by
    // jglBindRenderbufferOES; a GL_RGB565_OES pixel is 16 bits, so 256 × 256 holds 131072 bytes of
    // image data.
    void jglRenderbufferStorageOES(int target, int internalformat, int width, int height) override;
    // Sets a generation mode or parameter for coord; coordinates are generated only while texture
    // generation is enabled with jglEnable.
    void jglTexGenf(int coord, int pname, float param) override;
    void jglTexGenfv(int coord, int pname, FloatBufferRef params) override;
    void jglTexGenfv(int coord, int pname, FloatArray params, int offset) override;
    void jglTexGeni(int coord, int pname, int param) override;
    void jglTexGeniv(int coord, int pname, IntBufferRef params) override;
    void jglTexGeniv(int coord, int pname, IntArray params, int offset) override;
    void jglTexGenx(int coord, int pname, int param) override;
    void jglTexGenxv(int coord, int pname, IntBufferRef params) override;
    void jglTexGenxv(int coord, int pname, IntArray params, int offset) override;
};

} // namespace javax::microedition::khronos::opengles
