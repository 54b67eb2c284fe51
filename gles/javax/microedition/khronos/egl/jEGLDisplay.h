#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::egl {

class jEGLDisplay : public ::java::lang::Object {
public:
    TOLV_CLASS(jEGLDisplay, "javax.microedition.khronos.egl.EGLDisplay", ::java::lang::Object)
};

} // namespace javax::microedition::khronos::egl
