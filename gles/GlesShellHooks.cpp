/*
 * Registers the jEGL10 class's static init and destroy functions with the platform's statics
 * registry, under the jEGL10 slot.
 */
#include "GlesShellHooks.h"

#include "javax/microedition/khronos/egl/jEGL10.h"
#include "platform/ShellHooks.h"

void registerGlesShellHooks()
{
    using javax::microedition::khronos::egl::jEGL10;
    platform::registerStatics(platform::StaticsOf::jEGL10, &jEGL10::jEGL10_staticInit, &jEGL10::jEGL10_staticDestroy);
}
