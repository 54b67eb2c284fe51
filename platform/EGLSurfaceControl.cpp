#include "EGLSurfaceControl.h"
#include "PlatformGlobals.h"
#include "platform/BuildConstants.h"
#include "platform/ShellContext.h"
#include <atomic>

namespace {

host::GlSurface* surface() { return platform::shellContext().surface; }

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
    // The GL surface is on screen from the end of launch (in2dmode 0), so no swap of views is requested.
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

// Only a software-drawn build shows its frames through here; with 2D over GL (in2dmode 0) it does nothing.
void frameBufferUpdate() { static_assert(ATTEMPTS_2D_OVER_3D, "the software frame path is not built"); }
