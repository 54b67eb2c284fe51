/*
 * Each call allocates a new GL binding or EGL object; every EGL object shares the process-wide
 * display, context and error state.
 */
#include "javax/microedition/khronos/egl/jEGLContext.h"
#include "javax/microedition/khronos/egl/EGLImp.h"
#include "javax/microedition/khronos/opengles/GLImp.h"

namespace javax::microedition::khronos::egl {

JavaPtr<opengles::GL, true> jEGLContext::getGL() { return JavaPtr<opengles::GLImp, true>(new opengles::GLImp()); }

JavaPtr<jEGL, true> jEGLContext::getEGL() { return JavaPtr<EGLImp, true>(new EGLImp()); }

} // namespace javax::microedition::khronos::egl
