#pragma once
#include "java/lang/Object.h"

namespace javax::microedition::khronos::egl {

// The root of the EGL interfaces; it has no operations.
class jEGL : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(jEGL, "javax.microedition.khronos.egl.EGL", ::java::lang::Smart)
    ~jEGL() override = default;
};

} // namespace javax::microedition::khronos::egl
