#include "EGLSurfaceControl.h"
#include "FrameBufferPath.h"
#include "PlatformGlobals.h"
#include "platform/BuildConstants.h"
#include "platform/ShellContext.h"
#include <atomic>

namespace {

// The launch makes the surface on a thread of its own while the application starts; a frame that comes
// first waits for it.
host::GlSurface* surface()
{
    platform::ShellContext& context = platform::shellContext();
    if (context.surfaceMade.valid())
        context.surfaceMade.wait();
    return context.surface;
}

// The surface whose framebuffer EGLstop destroyed. Drawing into framebuffer 0 would go nowhere, so the next
// frame start builds the framebuffer again (with the depth buffer last asked for).
std::atomic<host::GlSurface*> framebufferDestroyed { nullptr };

} // namespace

void EGLWaitNative()
{
    if (host::GlSurface* gl = surface()) {
        host::GlSurface* destroyed = gl;
        if (framebufferDestroyed.compare_exchange_strong(destroyed, nullptr))
            gl->setupBuffers();
        else
            gl->makeCurrent();
    }
    glViewState.store(1);
}

void EGLstart() { EGLWaitNative(); }

void EGLWaitGL()
{
    // A build that draws 2D in software shows its picture until the first GL frame asks for the GL view.
    if (in2dmode.load())
        requestEglStart();
    if (host::GlSurface* gl = surface()) {
        gl->present();
        // Every frame start makes the context current again, so letting it go here lets whichever thread
        // draws the next frame (the game thread, or the ticker painting a high-level screen) take it.
        gl->release();
    }
    glViewState.store(0);
}

void EGLstop()
{
    requestEglStop();
    if (host::GlSurface* gl = surface()) {
        gl->destroyFramebuffer();
        framebufferDestroyed.store(gl);
    }
}

void setGLBufferDepth(int bits)
{
    if (host::GlSurface* gl = surface())
        gl->setDepthBits(bits);
}
