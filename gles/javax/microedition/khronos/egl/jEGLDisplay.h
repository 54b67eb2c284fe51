#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::egl {

class jEGLDisplay : public ::java::lang::Object {
public:
    // The identifier hashes the native name, with its j.
    TOLV_CLASS_WITH_ID(jEGLDisplay, "javax.microedition.khronos.egl.EGLDisplay",
        ::tolv::typeIdOf("javax.microedition.khronos.egl.jEGLDisplay"), ::java::lang::Object)
};

} // namespace javax::microedition::khronos::egl
