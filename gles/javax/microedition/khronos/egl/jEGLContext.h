#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::opengles {
class GL;
}

namespace javax::microedition::khronos::egl {

class jEGL;

class jEGLContext : public ::java::lang::Object {
public:
    // The identifier hashes the native name, with its j.
    TOLV_CLASS_WITH_ID(jEGLContext, "javax.microedition.khronos.egl.EGLContext",
        ::tolv::typeIdOf("javax.microedition.khronos.egl.jEGLContext"), ::java::lang::Object)

    // A new GL binding on every call, whatever the context; all of them are interchangeable.
    virtual JavaPtr<::javax::microedition::khronos::opengles::GL, true> getGL();
    // A new EGL on every call; all of them share the one display, context and error code.
    static JavaPtr<jEGL, true> getEGL();
};

} // namespace javax::microedition::khronos::egl
