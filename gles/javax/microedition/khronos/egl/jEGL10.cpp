#include "javax/microedition/khronos/egl/jEGL10.h"
#include "binding/ClientArrays.h"

namespace javax::microedition::khronos::egl {

DisplayRef jEGL10::jEGL_DEFAULT_DISPLAY;
ContextRef jEGL10::jEGL_NO_CONTEXT;
DisplayRef jEGL10::jEGL_NO_DISPLAY;
SurfaceRef jEGL10::jEGL_NO_SURFACE;

void jEGL10::jEGL10_staticInit()
{
    jEGL_DEFAULT_DISPLAY = nullptr;
    jEGL_NO_CONTEXT = jnew<jEGLContext>();
    jEGL_NO_DISPLAY = jnew<jEGLDisplay>();
    jEGL_NO_SURFACE = jnew<jEGLSurface>();
}

void jEGL10::jEGL10_staticDestroy()
{
    // The GL view goes with the binding; nothing will draw from the client arrays again.
    ::gles::releaseClientArrays();
    jEGL_DEFAULT_DISPLAY = nullptr;
    jEGL_NO_CONTEXT = nullptr;
    jEGL_NO_DISPLAY = nullptr;
    jEGL_NO_SURFACE = nullptr;
}

} // namespace javax::microedition::khronos::egl
