#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::egl {

class jEGLConfig : public ::java::lang::Object {
public:
    TOLV_CLASS(jEGLConfig, "javax.microedition.khronos.egl.EGLConfig", ::java::lang::Object)
    // Depth-buffer size in bits that the config asks for; 0 when none was chosen.
    int32_t depthSize = 0;
};

} // namespace javax::microedition::khronos::egl
