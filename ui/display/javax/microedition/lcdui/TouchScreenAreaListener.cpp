/*
 * Wraps a plain function pointer and its context as a listener object; dispatchEvent hands every
 * argument, with the stored context first, straight to that function.
 */
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"

namespace javax::microedition::lcdui {

TouchScreenAreaListener* TouchScreenAreaListener::TOLVinvokeconstructor(TouchScreenAreaCallback callback, void* context)
{
    Object::TOLVinvokeconstructor();
    this->callback = callback;
    this->context = context;
    return this;
}

void TouchScreenAreaListener::dispatchEvent(
    JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside)
{
    if (callback)
        callback(context, name, type, x, y, dx, dy, inside);
}

} // namespace javax::microedition::lcdui
