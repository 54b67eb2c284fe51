/*
 * Declares the OES framebuffer-object, blend-equation and texture-coordinate-generation
 * operations. Like GL11Ext it derives only from GL, so core methods such as jglEnable,
 * jglBindTexture, jglStencilOp, jglGetIntegerv and the jglTexEnv family are declared again with
 * their GL10 signatures; a single override in an implementing class satisfies both declarations.
 * Off-screen rendering follows a fixed order: generate names, bind the framebuffer, attach a
 * texture or a renderbuffer that has storage, then check completeness before drawing.
 */
#pragma once
#include "javax/microedition/khronos/opengles/GL.h"

namespace javax::microedition::khronos::opengles {

class GL11ExtensionPack : public virtual GL {
public:
    TOLV_INTERFACE(GL11ExtensionPack, "javax.microedition.khronos.opengles.GL11ExtensionPack", GL)
    ~GL11ExtensionPack() override = default;

    // Storage allocation and jglGetRenderbufferParameterivOES act on the renderbuffer bound here.
    virtual void jglBindRenderbufferOES(int target, int renderbuffer) = 0;
    // Binding 0 sends drawing back to the window surface; a nonzero name directs draws and
    // jglReadPixels to that framebuffer.
    virtual void jglBindFramebufferOES(int target, int framebuffer) = 0;
    virtual void jglBindTexture(int target, int texture) = 0;
    virtual void jglBlendEquation(int mode) = 0;
    virtual void jglBlendEquationSeparate(int modeRGB, int modeAlpha) = 0;
    // Sets the source and destination factors separately for color and alpha; jglBlendFunc(s, d)
    // equals jglBlendFuncSeparate(s, d, s, d).
    virtual void jglBlendFuncSeparate(int srcRGB, int dstRGB, int srcAlpha, int dstAlpha) = 0;
    // Returns a status enum for the framebuffer bound to target; with any status other than
    // GL_FRAMEBUFFER_COMPLETE_OES, drawing into that framebuffer fails with an error.
    virtual int jglCheckFramebufferStatusOES(int target) = 0;
    virtual void jglCompressedTexImage2D(
        int target, int level, int internalformat, int width, int height, int border, int imageSize, BufferRef data)
        = 0;
    virtual void jglCopyTexImage2D(
        int target, int level, int internalformat, int x, int y, int width, int height, int border)
        = 0;
    virtual void jglDeleteFramebuffersOES(int n, IntBufferRef framebuffers) = 0;
    virtual void jglDeleteFramebuffersOES(int n, IntArray framebuffers, int offset) = 0;
    virtual void jglDeleteRenderbuffersOES(int n, IntBufferRef renderbuffers) = 0;
    virtual void jglDeleteRenderbuffersOES(int n, IntArray renderbuffers, int offset) = 0;
    virtual void jglEnable(int cap) = 0;
    virtual void jglFramebufferRenderbufferOES(int target, int attachment, int renderbuffertarget, int renderbuffer)
        = 0;
    // level must be 0 for this attachment in OpenGL ES 1.x.
    virtual void jglFramebufferTexture2DOES(int target, int attachment, int textarget, int texture, int level) = 0;
    virtual void jglGenFramebuffersOES(int n, IntBufferRef framebuffers) = 0;
    virtual void jglGenFramebuffersOES(int n, IntArray framebuffers, int offset) = 0;
    virtual void jglGenRenderbuffersOES(int n, IntBufferRef renderbuffers) = 0;
    virtual void jglGenRenderbuffersOES(int n, IntArray renderbuffers, int offset) = 0;
    // Builds every mipmap level below level 0 from the bound texture's level 0 image; a 64 × 64
    // image gains six more levels, down to 1 × 1.
    virtual void jglGenerateMipmapOES(int target) = 0;
    virtual void jglGetFramebufferAttachmentParameterivOES(int target, int attachment, int pname, IntBufferRef params)
        = 0;
    virtual void jglGetFramebufferAttachmentParameterivOES(
        int target, int attachment, int pname, IntArray params, int offset)
        = 0;
    virtual void jglGetIntegerv(int pname, IntBufferRef params) = 0;
    virtual void jglGetIntegerv(int pname, IntArray params, int offset) = 0;
    virtual void jglGetRenderbufferParameterivOES(int target, int pname, IntBufferRef params) = 0;
    virtual void jglGetRenderbufferParameterivOES(int target, int pname, IntArray params, int offset) = 0;
    virtual void jglGetTexGenfv(int coord, int pname, FloatBufferRef params) = 0;
    virtual void jglGetTexGenfv(int coord, int pname, FloatArray params, int offset) = 0;
    virtual void jglGetTexGeniv(int coord, int pname, IntBufferRef params) = 0;
    virtual void jglGetTexGeniv(int coord, int pname, IntArray params, int offset) = 0;
    virtual void jglGetTexGenxv(int coord, int pname, IntBufferRef params) = 0;
    virtual void jglGetTexGenxv(int coord, int pname, IntArray params, int offset) = 0;
    virtual bool jglIsFramebufferOES(int framebuffer) = 0;
    virtual bool jglIsRenderbufferOES(int renderbuffer) = 0;
    // Allocates width × height storage for the renderbuffer bound by jglBindRenderbufferOES; a
    // framebuffer with that renderbuffer attached is complete only once this call has given it a
    // nonzero size.
    virtual void jglRenderbufferStorageOES(int target, int internalformat, int width, int height) = 0;
    virtual void jglStencilOp(int fail, int zfail, int zpass) = 0;
    virtual void jglTexEnvf(int target, int pname, float param) = 0;
    virtual void jglTexEnvfv(int target, int pname, FloatBufferRef params) = 0;
    virtual void jglTexEnvfv(int target, int pname, FloatArray params, int offset) = 0;
    virtual void jglTexEnvx(int target, int pname, int param) = 0;
    virtual void jglTexEnvxv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglTexEnvxv(int target, int pname, IntArray params, int offset) = 0;
    // The TexGen calls set up texture coordinate generation for coord, which takes effect only
    // while generation is enabled with jglEnable.
    virtual void jglTexGenf(int coord, int pname, float param) = 0;
    virtual void jglTexGenfv(int coord, int pname, FloatBufferRef params) = 0;
    virtual void jglTexGenfv(int coord, int pname, FloatArray params, int offset) = 0;
    virtual void jglTexGeni(int coord, int pname, int param) = 0;
    virtual void jglTexGeniv(int coord, int pname, IntBufferRef params) = 0;
    virtual void jglTexGeniv(int coord, int pname, IntArray params, int offset) = 0;
    virtual void jglTexGenx(int coord, int pname, int param) = 0;
    virtual void jglTexGenxv(int coord, int pname, IntBufferRef params) = 0;
    virtual void jglTexGenxv(int coord, int pname, IntArray params, int offset) = 0;
    virtual void jglTexParameterf(int target, int pname, float param) = 0;
};

} // namespace javax::microedition::khronos::opengles
