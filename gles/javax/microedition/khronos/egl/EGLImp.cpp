/*
 * Implements EGL calls as bookkeeping over one display object, one context object and a last-error
 * code kept in globals. A display exists only after jeglGetDisplay with the default display, and a
 * context only after jeglCreateContext. Most calls compare their arguments with these by identity
 * and record an error through fail() on a mismatch. Configurations are made fresh on each choose
 * or get call and carry only a depth size, which jeglGetConfigAttrib reports back.
 */
#include "javax/microedition/khronos/egl/EGLImp.h"
#include "javax/microedition/khronos/opengles/GLImp.h"

namespace javax::microedition::khronos::egl {

// Replaced by a new object on each jeglGetDisplay with the default display, so displays returned
// earlier stop matching.
DisplayRef lone_display;
// Set by jeglCreateContext and cleared by jeglDestroyContext, so at most one context matches at a
// time.
ContextRef lone_context;
// Read and reset by jeglGetError; calls that succeed leave it unchanged.
int32_t latest_error = EGL_SUCCESS;

namespace {

    // Identity, as the one display and context are compared; null matches null.
    bool displayMatches(const DisplayRef& display) { return display == lone_display; }
    bool contextMatches(const ContextRef& context) { return context == lone_context; }

    // Records the error and yields false, so a caller can fail in one statement.
    bool fail(int32_t error)
    {
        latest_error = error;
        return false;
    }

    // An array the caller must give with at least `needed` elements.
    bool hasRoom(const IntArray& array, int needed) { return array && array->length >= needed; }

} // namespace

JavaPtr<opengles::GL, true> EGLImp::getGL() { return JavaPtr<opengles::GLImp, true>(new opengles::GLImp()); }

bool EGLImp::jeglChooseConfig(
    DisplayRef display, IntArray attrib_list, ConfigArray configs, int /*config_size*/, IntArray num_config)
{
    if (!displayMatches(display))
        return fail(EGL_BAD_DISPLAY);
    // A fresh config on each call; its depth is the last depth value seen, or 0 if none.
    ConfigRef config = jnew<jEGLConfig>();
    bool accepted = true;
    // A null list reads as an empty one; a last key without its value ends the list.
    int length = attrib_list ? attrib_list->length : 0;
    // Keys and values are read in pairs, and attributes other than surface type and depth size are
    // skipped. Example: {EGL_DEPTH_SIZE, 24, EGL_NONE} sets depth 24 and accepts; a depth of 32
    // sets accepted to false, which ends the loop.
    for (int i = 0; i + 1 < length && accepted; i += 2) {
        int attribute = attrib_list->span()[i];
        int value = attrib_list->span()[i + 1];
        if (attribute == EGL_NONE)
            break;
        if (attribute == EGL_SURFACE_TYPE) {
            accepted = value == EGL_WINDOW_BIT;
        } else if (attribute == EGL_DEPTH_SIZE) {
            config->depthSize = value;
            accepted = value == 16 || value == 24;
        }
    }
    // The count is written whether or not the request was accepted, as 1 or 0.
    if (num_config && num_config->length >= 1)
        num_config->span()[0] = accepted ? 1 : 0;
    if (accepted && configs && configs->length >= 1)
        configs->span()[0] = config;
    // True even when nothing matched; the caller learns of that only through the count.
    return true;
}

bool EGLImp::jeglCopyBuffers(DisplayRef, SurfaceRef, ObjectRef) { return false; }

ContextRef EGLImp::jeglCreateContext(
    DisplayRef display, ConfigRef config, ContextRef share_context, IntArray attrib_list)
{
    // With every argument null the display is not checked, so a context can be made before any
    // display exists.
    bool allNull = !display && !config && !share_context && !attrib_list;
    if (!allNull && !displayMatches(display)) {
        latest_error = EGL_BAD_DISPLAY;
        return nullptr;
    }
    // Each call replaces the previous context, so earlier ones no longer match.
    lone_context = jnew<jEGLContext>();
    return lone_context;
}

SurfaceRef EGLImp::jeglCreatePbufferSurface(DisplayRef, ConfigRef, IntArray) { return jEGL_NO_SURFACE; }

SurfaceRef EGLImp::jeglCreatePixmapSurface(DisplayRef, ConfigRef, ObjectRef, IntArray) { return nullptr; }

bool EGLImp::jeglDestroyContext(DisplayRef display, ContextRef context)
{
    if (!displayMatches(display))
        return fail(EGL_BAD_DISPLAY);
    if (!contextMatches(context))
        return fail(EGL_BAD_CONTEXT);
    // Afterwards only a null context matches until another is created.
    lone_context = nullptr;
    return true;
}

bool EGLImp::jeglGetConfigAttrib(DisplayRef display, ConfigRef config, int attribute, IntArray value)
{
    if (!displayMatches(display))
        return fail(EGL_BAD_DISPLAY);
    int answer = 0;
    switch (attribute) {
    case EGL_BUFFER_SIZE:
        answer = 24;
        break;
    case EGL_ALPHA_SIZE:
        answer = 0;
        break;
    case EGL_BLUE_SIZE:
    case EGL_GREEN_SIZE:
    case EGL_RED_SIZE:
        answer = 8;
        break;
    case EGL_DEPTH_SIZE:
        answer = config ? config->depthSize : 0;
        break;
    case EGL_SAMPLES:
    case EGL_SAMPLE_BUFFERS:
        answer = 1;
        break;
    case EGL_SURFACE_TYPE:
        answer = EGL_WINDOW_BIT;
        break;
    // An attribute not listed returns false without recording an error and before the output array
    // is checked.
    default:
        return false;
    }
    if (!hasRoom(value, 1))
        return fail(EGL_BAD_PARAMETER);
    value->span()[0] = answer;
    return true;
}

bool EGLImp::jeglGetConfigs(DisplayRef display, ConfigArray configs, int config_size, IntArray num_config)
{
    if (!displayMatches(display))
        return fail(EGL_BAD_DISPLAY);
    // num_config needs one slot; configs is needed only when config_size asks for any.
    if (!hasRoom(num_config, 1) || (config_size > 0 && (!configs || configs->length < 1)))
        return fail(EGL_BAD_PARAMETER);
    // One config is reported even when config_size is 0, which asks only for the count.
    num_config->span()[0] = 1;
    if (config_size > 0) {
        ConfigRef config = jnew<jEGLConfig>();
        // Configs from here carry depth 16, while jeglChooseConfig leaves 0 when the list has no
        // depth attribute.
        config->depthSize = 16;
        configs->span()[0] = config;
    }
    return true;
}

ContextRef EGLImp::jeglGetCurrentContext() { return lone_context; }

DisplayRef EGLImp::jeglGetCurrentDisplay() { return lone_display; }

SurfaceRef EGLImp::jeglGetCurrentSurface(int) { return nullptr; }

DisplayRef EGLImp::jeglGetDisplay(ObjectRef native_display)
{
    // The default display is a null reference, so any other argument gets null and creates
    // nothing.
    if (native_display != jEGL_DEFAULT_DISPLAY)
        return nullptr;
    lone_display = jnew<jEGLDisplay>();
    return lone_display;
}

int EGLImp::jeglGetError()
{
    // Read, then reset, so a second call right after returns EGL_SUCCESS.
    int error = latest_error;
    latest_error = EGL_SUCCESS;
    return error;
}

bool EGLImp::jeglInitialize(DisplayRef display, IntArray major_minor)
{
    if (!displayMatches(display))
        return fail(EGL_BAD_DISPLAY);
    // The version array is optional; when given it needs two slots and receives 1 and 0.
    if (major_minor) {
        if (!hasRoom(major_minor, 2))
            return fail(EGL_BAD_PARAMETER);
        major_minor->span()[0] = 1;
        major_minor->span()[1] = 0;
    }
    return true;
}

bool EGLImp::jeglMakeCurrent(DisplayRef display, SurfaceRef, SurfaceRef, ContextRef context)
{
    if (!displayMatches(display))
        return fail(EGL_BAD_DISPLAY);
    if (!contextMatches(context))
        return fail(EGL_BAD_CONTEXT);
    // Nothing is bound; the call only checks that the display and context are the current ones.
    return true;
}

bool EGLImp::jeglQueryContext(DisplayRef display, ContextRef context, int, IntArray)
{
    if (!displayMatches(display))
        return fail(EGL_BAD_DISPLAY);
    if (!contextMatches(context))
        return fail(EGL_BAD_CONTEXT);
    // Even with matching arguments, no attribute is answered.
    return false;
}

StringRef EGLImp::jeglQueryString(DisplayRef display, int)
{
    // Records a mismatch but returns null either way.
    if (!displayMatches(display))
        latest_error = EGL_BAD_DISPLAY;
    return nullptr;
}

bool EGLImp::jeglQuerySurface(DisplayRef display, SurfaceRef, int, IntArray)
{
    if (!displayMatches(display))
        latest_error = EGL_BAD_DISPLAY;
    return false;
}

// Frames are presented by jeglWaitGL; there is nothing to swap, and nothing failed.
bool EGLImp::jeglSwapBuffers(DisplayRef, SurfaceRef) { return true; }

bool EGLImp::jeglTerminate(DisplayRef) { return true; }

} // namespace javax::microedition::khronos::egl
