#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::egl {

class jEGLConfig : public ::java::lang::Object {
public:
    // The identifier hashes the native name, with its j.
    TOLV_CLASS_WITH_ID(jEGLConfig, "javax.microedition.khronos.egl.EGLConfig",
        ::tolv::typeIdOf("javax.microedition.khronos.egl.jEGLConfig"), ::java::lang::Object)
    // Depth-buffer size in bits that the config asks for; 0 when none was chosen.
    int32_t depthSize = 0;
};

} // namespace javax::microedition::khronos::egl
