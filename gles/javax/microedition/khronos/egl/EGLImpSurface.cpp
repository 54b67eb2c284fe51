// The EGL operations that reach the shell's GL view.
#include "EGLSurfaceControl.h"
#include "javax/microedition/khronos/egl/EGLImp.h"

namespace javax::microedition::khronos::egl {

SurfaceRef EGLImp::jeglCreateWindowSurface(DisplayRef, ConfigRef config, ObjectRef, IntArray)
{
    // The view's context must be current on this thread before its depth buffer can be replaced.
    EGLstart();
    if (config)
        setGLBufferDepth(config->depthSize);
    return nullptr;
}

bool EGLImp::jeglDestroySurface(DisplayRef, SurfaceRef)
{
    EGLstop();
    return false;
}

bool EGLImp::jeglWaitGL()
{
    EGLWaitGL();
    return false;
}

bool EGLImp::jeglWaitNative(int, ObjectRef)
{
    EGLWaitNative();
    return false;
}

} // namespace javax::microedition::khronos::egl
