#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::egl {

class jEGLSurface : public ::java::lang::Object {
public:
    // The identifier hashes the native name, with its j.
    TOLV_CLASS_WITH_ID(jEGLSurface, "javax.microedition.khronos.egl.EGLSurface",
        ::tolv::typeIdOf("javax.microedition.khronos.egl.jEGLSurface"), ::java::lang::Object)
};

} // namespace javax::microedition::khronos::egl
