#include "PlatformGlobals.h"
#include "TouchRing.h"
#include "platform/BuildConstants.h"
#include "platform/ShellHooks.h"
#include "xyz.h"

using platform::callHook;
using platform::PointerPhase;
using platform::shellHooks;
using platform::TouchRing;

namespace {

// With threaded inputs a touch is queued for the ticker, and only while a canvas is current; otherwise it
// reaches the current canvas at once, on the main thread.
void touch(PointerPhase phase, int8_t type, int x, int y)
{
    auto& display = shellHooks().display;
    if (THREADED_INPUTS) {
        if (display.canvasIsCurrent && display.canvasIsCurrent())
            platform::touchRing().push(type, x, y);
        return;
    }
    callHook(display.pointer, phase, x, y);
}

} // namespace

void xyzMouseDown(int x, int y) { touch(PointerPhase::Pressed, TouchRing::Press, x, y); }
void xyzMouseDragged(int x, int y) { touch(PointerPhase::Dragged, TouchRing::Drag, x, y); }
void xyzMouseUp(int x, int y) { touch(PointerPhase::Released, TouchRing::Release, x, y); }
void xyzKeyPressed(int code) { callHook(shellHooks().display.keyPressed, code); }
void xyzKeyReleased(int code) { callHook(shellHooks().display.keyReleased, code); }
void xyzCharacterTyped(int ch) { callHook(shellHooks().display.characterTyped, ch); }
void xyzSizeChanged() { callHook(shellHooks().display.sizeChanged, outputWidth, outputHeight); }
