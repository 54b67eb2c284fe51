#pragma once
#include "java/lang/String.h"

namespace javax::microedition::lcdui {

// context, area name, event type, x and y relative to the area, dx and dy since the press (-1 on press and
// release), whether the pointer is inside the area.
using TouchScreenAreaCallback
    = void (*)(void* context, JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside);

class TouchScreenAreaListener : public java::lang::Object {
public:
    enum EventType { EVENT_PRESSED = 0, EVENT_RELEASED = 1, EVENT_DRAGGED = 2 };

    TouchScreenAreaCallback callback = nullptr;
    void* context = nullptr; // not owned

    TOLV_CLASS(TouchScreenAreaListener, "javax.microedition.lcdui.TouchScreenAreaListener", java::lang::Object)
    TouchScreenAreaListener* TOLVinvokeconstructor(TouchScreenAreaCallback callback, void* context);

    // A listener without a callback swallows its events.
    void dispatchEvent(JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside);
};

} // namespace javax::microedition::lcdui
