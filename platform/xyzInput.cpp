#include "PlatformGlobals.h"
#include "platform/ShellHooks.h"
#include "xyz.h"

using platform::callHook;
using platform::PointerPhase;
using platform::shellHooks;

void xyzMouseDown(int x, int y) { callHook(shellHooks().display.pointer, PointerPhase::Pressed, x, y); }
void xyzMouseDragged(int x, int y) { callHook(shellHooks().display.pointer, PointerPhase::Dragged, x, y); }
void xyzMouseUp(int x, int y) { callHook(shellHooks().display.pointer, PointerPhase::Released, x, y); }
void xyzKeyPressed(int code) { callHook(shellHooks().display.keyPressed, code); }
void xyzKeyReleased(int code) { callHook(shellHooks().display.keyReleased, code); }
void xyzSizeChanged() { callHook(shellHooks().display.sizeChanged, outputWidth, outputHeight); }
