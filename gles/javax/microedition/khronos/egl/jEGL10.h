/*
 * Declares the EGL 1.0 interface for Java callers: the reference aliases used throughout, the
 * static sentinel objects, the EGL constants under j-prefixed names, and the pure virtual
 * operations that EGLImp provides. Most constants take their values from the platform EGL header,
 * so values passed from Java compare directly against the EGL names used inside EGLImp.
 * jEGL10_staticInit creates the sentinels and jEGL10_staticDestroy drops them and releases the
 * client arrays, so any use of the sentinels belongs between those two calls.
 */
#pragma once
// The EGL 1.0 interface over the shell's one GL view: one display, one context, one kind of configuration.
#include "JArray.h"
#include "java/lang/String.h"
#include "javax/microedition/khronos/egl/jEGL.h"
#include "javax/microedition/khronos/egl/jEGLConfig.h"
#include "javax/microedition/khronos/egl/jEGLContext.h"
#include "javax/microedition/khronos/egl/jEGLDisplay.h"
#include "javax/microedition/khronos/egl/jEGLSurface.h"
#include <EGL/egl.h>

namespace javax::microedition::khronos::egl {

using IntArray = JavaPtr<JArray<int>, true>;
using ObjectRef = JavaPtr<::java::lang::Object, true>;
using StringRef = JavaPtr<::java::lang::String, true>;
using ConfigRef = JavaPtr<jEGLConfig, true>;
using ContextRef = JavaPtr<jEGLContext, true>;
using DisplayRef = JavaPtr<jEGLDisplay, true>;
using SurfaceRef = JavaPtr<jEGLSurface, true>;
using ConfigArray = JavaPtr<JArray<ConfigRef>, true>;

// Virtual inheritance lets a class that also derives from jEGL directly, as EGLImp does, hold one
// jEGL base.
class jEGL10 : public virtual jEGL {
public:
    // The identifier hashes the native name, with its j.
    TOLV_INTERFACE_WITH_ID(
        jEGL10, "javax.microedition.khronos.egl.EGL10", ::tolv::typeIdOf("javax.microedition.khronos.egl.jEGL10"), jEGL)
    ~jEGL10() override = default;

    // Ordinary objects: nothing treats them specially, so they never match the one display or context.
    static DisplayRef jEGL_DEFAULT_DISPLAY; // null
    // Null before jEGL10_staticInit and again after jEGL10_staticDestroy.
    static ContextRef jEGL_NO_CONTEXT;
    static DisplayRef jEGL_NO_DISPLAY;
    // Returned by jeglCreatePbufferSurface; the surface calls in EGLImp ignore their surface
    // argument, so it is accepted wherever a surface is.
    static SurfaceRef jEGL_NO_SURFACE;

    // Each constant equals the platform EGL value of the same name, so EGLImp can test arguments
    // against EGL_ names, as jeglChooseConfig does with EGL_DEPTH_SIZE.
    static constexpr int jEGL_ALPHA_SIZE = EGL_ALPHA_SIZE;
    static constexpr int jEGL_BAD_ACCESS = EGL_BAD_ACCESS;
    static constexpr int jEGL_BAD_ALLOC = EGL_BAD_ALLOC;
    static constexpr int jEGL_BAD_ATTRIBUTE = EGL_BAD_ATTRIBUTE;
    static constexpr int jEGL_BAD_CONFIG = EGL_BAD_CONFIG;
    static constexpr int jEGL_BAD_CONTEXT = EGL_BAD_CONTEXT;
    static constexpr int jEGL_BAD_CURRENT_SURFACE = EGL_BAD_CURRENT_SURFACE;
    static constexpr int jEGL_BAD_DISPLAY = EGL_BAD_DISPLAY;
    static constexpr int jEGL_BAD_MATCH = EGL_BAD_MATCH;
    static constexpr int jEGL_BAD_NATIVE_PIXMAP = EGL_BAD_NATIVE_PIXMAP;
    static constexpr int jEGL_BAD_NATIVE_WINDOW = EGL_BAD_NATIVE_WINDOW;
    static constexpr int jEGL_BAD_PARAMETER = EGL_BAD_PARAMETER;
    static constexpr int jEGL_BAD_SURFACE = EGL_BAD_SURFACE;
    static constexpr int jEGL_BLUE_SIZE = EGL_BLUE_SIZE;
    static constexpr int jEGL_BUFFER_SIZE = EGL_BUFFER_SIZE;
    // jeglGetConfigAttrib answers only buffer, alpha, colour, depth, sample and surface-type
    // queries; any other attribute, this one included, returns false.
    static constexpr int jEGL_CONFIG_CAVEAT = EGL_CONFIG_CAVEAT;
    static constexpr int jEGL_CONFIG_ID = EGL_CONFIG_ID;
    static constexpr int jEGL_CORE_NATIVE_ENGINE = EGL_CORE_NATIVE_ENGINE;
    // jeglChooseConfig accepts this attribute only with 16 or 24, and records the value in the
    // config either way.
    static constexpr int jEGL_DEPTH_SIZE = EGL_DEPTH_SIZE;
    static constexpr int jEGL_DONT_CARE = EGL_DONT_CARE;
    static constexpr int jEGL_DRAW = EGL_DRAW;
    static constexpr int jEGL_EXTENSIONS = EGL_EXTENSIONS;
    static constexpr int jEGL_FALSE = EGL_FALSE;
    static constexpr int jEGL_GREEN_SIZE = EGL_GREEN_SIZE;
    static constexpr int jEGL_HEIGHT = EGL_HEIGHT;
    static constexpr int jEGL_LARGEST_PBUFFER = EGL_LARGEST_PBUFFER;
    static constexpr int jEGL_LEVEL = EGL_LEVEL;
    static constexpr int jEGL_MAX_PBUFFER_HEIGHT = EGL_MAX_PBUFFER_HEIGHT;
    static constexpr int jEGL_MAX_PBUFFER_PIXELS = EGL_MAX_PBUFFER_PIXELS;
    static constexpr int jEGL_MAX_PBUFFER_WIDTH = EGL_MAX_PBUFFER_WIDTH;
    static constexpr int jEGL_NATIVE_RENDERABLE = EGL_NATIVE_RENDERABLE;
    static constexpr int jEGL_NATIVE_VISUAL_ID = EGL_NATIVE_VISUAL_ID;
    static constexpr int jEGL_NATIVE_VISUAL_TYPE = EGL_NATIVE_VISUAL_TYPE;
    static constexpr int jEGL_NON_CONFORMANT_CONFIG = EGL_NON_CONFORMANT_CONFIG;
    // In a key position it ends the attribute list in jeglChooseConfig, and the pairs after it are
    // not read.
    static constexpr int jEGL_NONE = EGL_NONE;
    static constexpr int jEGL_NOT_INITIALIZED = EGL_NOT_INITIALIZED;
    static constexpr int jEGL_PBUFFER_BIT = EGL_PBUFFER_BIT;
    static constexpr int jEGL_PIXMAP_BIT = EGL_PIXMAP_BIT;
    static constexpr int jEGL_PRESERVED_RESOURCES = 0x3030; // EGL 1.0 only; later headers dropped it
    static constexpr int jEGL_READ = EGL_READ;
    static constexpr int jEGL_RED_SIZE = EGL_RED_SIZE;
    static constexpr int jEGL_SAMPLE_BUFFERS = EGL_SAMPLE_BUFFERS;
    static constexpr int jEGL_SAMPLES = EGL_SAMPLES;
    static constexpr int jEGL_SLOW_CONFIG = EGL_SLOW_CONFIG;
    static constexpr int jEGL_STENCIL_SIZE = EGL_STENCIL_SIZE;
    // What jeglGetError returns when no failure has been recorded since the last read.
    static constexpr int jEGL_SUCCESS = EGL_SUCCESS;
    // jeglChooseConfig accepts this attribute only with jEGL_WINDOW_BIT as its value, and
    // jeglGetConfigAttrib reports that bit.
    static constexpr int jEGL_SURFACE_TYPE = EGL_SURFACE_TYPE;
    static constexpr int jEGL_TRANSPARENT_BLUE_VALUE = EGL_TRANSPARENT_BLUE_VALUE;
    static constexpr int jEGL_TRANSPARENT_GREEN_VALUE = EGL_TRANSPARENT_GREEN_VALUE;
    static constexpr int jEGL_TRANSPARENT_RED_VALUE = EGL_TRANSPARENT_RED_VALUE;
    static constexpr int jEGL_TRANSPARENT_RGB = EGL_TRANSPARENT_RGB;
    static constexpr int jEGL_TRANSPARENT_TYPE = EGL_TRANSPARENT_TYPE;
    static constexpr int jEGL_TRUE = EGL_TRUE;
    static constexpr int jEGL_VENDOR = EGL_VENDOR;
    static constexpr int jEGL_VERSION = EGL_VERSION;
    static constexpr int jEGL_WIDTH = EGL_WIDTH;
    static constexpr int jEGL_WINDOW_BIT = EGL_WINDOW_BIT;

    // Must run before the sentinels are used; until then they are null.
    static void jEGL10_staticInit();
    // Releases the client arrays first, then sets every sentinel back to null.
    static void jEGL10_staticDestroy();

    // Counts and values come back in caller-supplied int arrays, written at index 0.
    virtual bool jeglChooseConfig(
        DisplayRef display, IntArray attrib_list, ConfigArray configs, int config_size, IntArray num_config)
        = 0;
    virtual bool jeglCopyBuffers(DisplayRef display, SurfaceRef surface, ObjectRef native_pixmap) = 0;
    virtual ContextRef jeglCreateContext(
        DisplayRef display, ConfigRef config, ContextRef share_context, IntArray attrib_list)
        = 0;
    virtual SurfaceRef jeglCreatePbufferSurface(DisplayRef display, ConfigRef config, IntArray attrib_list) = 0;
    virtual SurfaceRef jeglCreatePixmapSurface(
        DisplayRef display, ConfigRef config, ObjectRef native_pixmap, IntArray attrib_list)
        = 0;
    virtual SurfaceRef jeglCreateWindowSurface(
        DisplayRef display, ConfigRef config, ObjectRef native_window, IntArray attrib_list)
        = 0;
    virtual bool jeglDestroyContext(DisplayRef display, ContextRef context) = 0;
    virtual bool jeglDestroySurface(DisplayRef display, SurfaceRef surface) = 0;
    virtual bool jeglGetConfigAttrib(DisplayRef display, ConfigRef config, int attribute, IntArray value) = 0;
    virtual bool jeglGetConfigs(DisplayRef display, ConfigArray configs, int config_size, IntArray num_config) = 0;
    // The current-state getters return the shared globals, or null for the surface, without
    // recording errors.
    virtual ContextRef jeglGetCurrentContext() = 0;
    virtual DisplayRef jeglGetCurrentDisplay() = 0;
    virtual SurfaceRef jeglGetCurrentSurface(int readdraw) = 0;
    virtual DisplayRef jeglGetDisplay(ObjectRef native_display) = 0;
    virtual int jeglGetError() = 0;
    virtual bool jeglInitialize(DisplayRef display, IntArray major_minor) = 0;
    // The draw and read surfaces are not used; only the display and context are checked.
    virtual bool jeglMakeCurrent(DisplayRef display, SurfaceRef draw, SurfaceRef read, ContextRef context) = 0;
    virtual bool jeglQueryContext(DisplayRef display, ContextRef context, int attribute, IntArray value) = 0;
    virtual StringRef jeglQueryString(DisplayRef display, int name) = 0;
    virtual bool jeglQuerySurface(DisplayRef display, SurfaceRef surface, int attribute, IntArray value) = 0;
    virtual bool jeglSwapBuffers(DisplayRef display, SurfaceRef surface) = 0;
    virtual bool jeglTerminate(DisplayRef display) = 0;
    virtual bool jeglWaitGL() = 0;
    virtual bool jeglWaitNative(int engine, ObjectRef bindTarget) = 0;
};

} // namespace javax::microedition::khronos::egl
