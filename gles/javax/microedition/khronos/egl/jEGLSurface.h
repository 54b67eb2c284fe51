#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::egl {

class jEGLSurface : public ::java::lang::Object {
public:
    TOLV_CLASS(jEGLSurface, "javax.microedition.khronos.egl.EGLSurface", ::java::lang::Object)
};

} // namespace javax::microedition::khronos::egl
