/*
 * Declares the EGL implementation class together with the globals behind it, so every EGLImp
 * instance sees the same display, context and error. The bookkeeping operations compare their
 * arguments with lone_display and lone_context and record failures in latest_error, which
 * jeglGetError reads and clears.
 */
#pragma once
// The EGL: bookkeeping of the one display, the one context and the last error, shared by every EGLImp.
// Only the window-surface, destroy-surface and wait operations reach the shell's GL view.
#include "javax/microedition/khronos/egl/jEGL10.h"

namespace javax::microedition::khronos::opengles {
// Declared only, so getGL's return type needs no GL header here.
class GL;
}

namespace javax::microedition::khronos::egl {

// The process-wide state: no lock, driven from the one thread that draws with GL.
extern DisplayRef lone_display;
// Null when no context exists; a null argument then matches it.
extern ContextRef lone_context;
// Holds an EGL error code, EGL_SUCCESS when nothing has failed since the last read.
extern int32_t latest_error;

// jEGL is a virtual base both here and in jEGL10, so an EGLImp holds a single jEGL subobject.
class EGLImp : public ::java::lang::Object, public virtual jEGL, public virtual jEGL10 {
public:
    TOLV_CLASS(EGLImp, "javax.microedition.khronos.egl.EGLImp", ::java::lang::Object, jEGL, jEGL10)

    // A new GL binding on every call.
    virtual JavaPtr<::javax::microedition::khronos::opengles::GL, true> getGL();
    // Answers at most one config, built from the attribute list.
    bool jeglChooseConfig(
        DisplayRef display, IntArray attrib_list, ConfigArray configs, int config_size, IntArray num_config) override;
    bool jeglCopyBuffers(DisplayRef display, SurfaceRef surface, ObjectRef native_pixmap) override;
    ContextRef jeglCreateContext(
        DisplayRef display, ConfigRef config, ContextRef share_context, IntArray attrib_list) override;
    SurfaceRef jeglCreatePbufferSurface(DisplayRef display, ConfigRef config, IntArray attrib_list) override;
    SurfaceRef jeglCreatePixmapSurface(
        DisplayRef display, ConfigRef config, ObjectRef native_pixmap, IntArray attrib_list) override;
    // Makes the GL view's context current, sizes its depth buffer from the config's depth size,
    // and returns null.
    SurfaceRef jeglCreateWindowSurface(
        DisplayRef display, ConfigRef config, ObjectRef native_window, IntArray attrib_list) override;
    bool jeglDestroyContext(DisplayRef display, ContextRef context) override;
    // Stops the view's EGL use and returns false.
    bool jeglDestroySurface(DisplayRef display, SurfaceRef surface) override;
    bool jeglGetConfigAttrib(DisplayRef display, ConfigRef config, int attribute, IntArray value) override;
    bool jeglGetConfigs(DisplayRef display, ConfigArray configs, int config_size, IntArray num_config) override;
    ContextRef jeglGetCurrentContext() override;
    DisplayRef jeglGetCurrentDisplay() override;
    SurfaceRef jeglGetCurrentSurface(int readdraw) override;
    DisplayRef jeglGetDisplay(ObjectRef native_display) override;
    int jeglGetError() override;
    bool jeglInitialize(DisplayRef display, IntArray major_minor) override;
    bool jeglMakeCurrent(DisplayRef display, SurfaceRef draw, SurfaceRef read, ContextRef context) override;
    bool jeglQueryContext(DisplayRef display, ContextRef context, int attribute, IntArray value) override;
    StringRef jeglQueryString(DisplayRef display, int name) override;
    bool jeglQuerySurface(DisplayRef display, SurfaceRef surface, int attribute, IntArray value) override;
    bool jeglSwapBuffers(DisplayRef display, SurfaceRef surface) override;
    bool jeglTerminate(DisplayRef display) override;
    // Both wait calls hand off to the view and return false.
    bool jeglWaitGL() override;
    bool jeglWaitNative(int engine, ObjectRef bindTarget) override;
};

} // namespace javax::microedition::khronos::egl
