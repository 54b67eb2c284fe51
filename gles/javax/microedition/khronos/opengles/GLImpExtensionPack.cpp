// The GL11ExtensionPack operations of GLImp that are plain calls through the GL function table.
#include "binding/Arguments.h"
#include "java/lang/UnsupportedOperationException.h"
#include "javax/microedition/khronos/opengles/GLImp.h"

namespace javax::microedition::khronos::opengles {

using namespace ::gles;

void GLImp::jglBindRenderbufferOES(int target, int renderbuffer)
{
    oes(gl().BindRenderbufferOES, target, renderbuffer);
}

void GLImp::jglBindFramebufferOES(int target, int framebuffer) { oes(gl().BindFramebufferOES, target, framebuffer); }

// Throws UnsupportedOperationException without touching GL, whatever the arguments.
// BlendEquationSeparate and BlendFuncSeparate below behave the same way, so separate blend state
// cannot be set through this binding.
void GLImp::jglBlendEquation(int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglBlendEquationSeparate(int, int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglBlendFuncSeparate(int, int, int, int) { throw ::java::lang::UnsupportedOperationException(); }

// Returns GL's status value unchanged, as a Java int, for the caller to compare with the
// framebuffer status constants.
int GLImp::jglCheckFramebufferStatusOES(int target) { return oes(gl().CheckFramebufferStatusOES, target); }

// n serves both as the count given to GL and as the element count given to at(). The buffer from
// its position must therefore cover n names, and the result goes through names() before GL sees
// it.
void GLImp::jglDeleteFramebuffersOES(int n, IntBufferRef framebuffers)
{
    oes(gl().DeleteFramebuffersOES, n, names(at(framebuffers, n)));
}

// Array form: the n names start at offset in framebuffers, not at the start of the array.
void GLImp::jglDeleteFramebuffersOES(int n, IntArray framebuffers, int offset)
{
    oes(gl().DeleteFramebuffersOES, n, names(at(framebuffers, offset, n)));
}

void GLImp::jglDeleteRenderbuffersOES(int n, IntBufferRef renderbuffers)
{
    oes(gl().DeleteRenderbuffersOES, n, names(at(renderbuffers, n)));
}

void GLImp::jglDeleteRenderbuffersOES(int n, IntArray renderbuffers, int offset)
{
    oes(gl().DeleteRenderbuffersOES, n, names(at(renderbuffers, offset, n)));
}

void GLImp::jglFramebufferRenderbufferOES(int target, int attachment, int renderbuffertarget, int renderbuffer)
{
    oes(gl().FramebufferRenderbufferOES, target, attachment, renderbuffertarget, renderbuffer);
}

void GLImp::jglFramebufferTexture2DOES(int target, int attachment, int textarget, int texture, int level)
{
    oes(gl().FramebufferTexture2DOES, target, attachment, textarget, texture, level);
}

// Generation uses the same at() and names() path as deletion, so the n new names land in the
// caller's storage from its position onward.
void GLImp::jglGenFramebuffersOES(int n, IntBufferRef framebuffers)
{
    oes(gl().GenFramebuffersOES, n, names(at(framebuffers, n)));
}

// Array form: GL's n new names are written from offset in framebuffers.
void GLImp::jglGenFramebuffersOES(int n, IntArray framebuffers, int offset)
{
    oes(gl().GenFramebuffersOES, n, names(at(framebuffers, offset, n)));
}

void GLImp::jglGenRenderbuffersOES(int n, IntBufferRef renderbuffers)
{
    oes(gl().GenRenderbuffersOES, n, names(at(renderbuffers, n)));
}

void GLImp::jglGenRenderbuffersOES(int n, IntArray renderbuffers, int offset)
{
    oes(gl().GenRenderbuffersOES, n, names(at(renderbuffers, offset, n)));
}

void GLImp::jglGenerateMipmapOES(int target) { oes(gl().GenerateMipmapOES, target); }

// GL writes a single value here, so at() is asked for one element whatever pname is.
void GLImp::jglGetFramebufferAttachmentParameterivOES(int target, int attachment, int pname, IntBufferRef params)
{
    oes(gl().GetFramebufferAttachmentParameterivOES, target, attachment, pname, at(params, 1));
}

void GLImp::jglGetFramebufferAttachmentParameterivOES(
    int target, int attachment, int pname, IntArray params, int offset)
{
    oes(gl().GetFramebufferAttachmentParameterivOES, target, attachment, pname, at(params, offset, 1));
}

// As with the attachment query, room for exactly one value is requested from params.
void GLImp::jglGetRenderbufferParameterivOES(int target, int pname, IntBufferRef params)
{
    oes(gl().GetRenderbufferParameterivOES, target, pname, at(params, 1));
}

void GLImp::jglGetRenderbufferParameterivOES(int target, int pname, IntArray params, int offset)
{
    oes(gl().GetRenderbufferParameterivOES, target, pname, at(params, offset, 1));
}

// Every TexGen getter and setter in this file throws UnsupportedOperationException and ignores its
// arguments, buffers and offsets included.
void GLImp::jglGetTexGenfv(int, int, FloatBufferRef) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglGetTexGenfv(int, int, FloatArray, int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglGetTexGeniv(int, int, IntBufferRef) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglGetTexGeniv(int, int, IntArray, int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglGetTexGenxv(int, int, IntBufferRef) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglGetTexGenxv(int, int, IntArray, int) { throw ::java::lang::UnsupportedOperationException(); }

// truth() turns GL's boolean result into the bool returned to Java; renderbuffers below work the
// same way.
bool GLImp::jglIsFramebufferOES(int framebuffer) { return truth(oes(gl().IsFramebufferOES, framebuffer)); }

bool GLImp::jglIsRenderbufferOES(int renderbuffer) { return truth(oes(gl().IsRenderbufferOES, renderbuffer)); }

// Passed straight to GL; width and height are not checked here against any size limit.
void GLImp::jglRenderbufferStorageOES(int target, int internalformat, int width, int height)
{
    oes(gl().RenderbufferStorageOES, target, internalformat, width, height);
}

void GLImp::jglTexGenf(int, int, float) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGenfv(int, int, FloatBufferRef) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGenfv(int, int, FloatArray, int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGeni(int, int, int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGeniv(int, int, IntBufferRef) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGeniv(int, int, IntArray, int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGenx(int, int, int) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGenxv(int, int, IntBufferRef) { throw ::java::lang::UnsupportedOperationException(); }

void GLImp::jglTexGenxv(int, int, IntArray, int) { throw ::java::lang::UnsupportedOperationException(); }

} // namespace javax::microedition::khronos::opengles
