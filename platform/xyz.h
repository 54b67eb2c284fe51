#pragma once
// The shell's entry points, called on the main thread by the launch, the lifecycle events and input delivery.

// Creates the display, the screen Graphics and every class static, then starts the ticker and the MIDlet
// starter threads, in that order.
void xyzLauncher();
void hookStartUp();
void preStartMIDletSetup();

// Lifecycle: resign active, become active, terminate.
void xyzPauseApp();
void xyzResumeApp();
void xyzDestroy();

// Input to the current canvas, in output pixels; nothing when no canvas is current.
void xyzMouseDown(int x, int y);
void xyzMouseDragged(int x, int y);
void xyzMouseUp(int x, int y);
void xyzKeyPressed(int code);
void xyzKeyReleased(int code);
void xyzCharacterTyped(int ch);
// The display and the current canvas take outputWidth x outputHeight.
void xyzSizeChanged();
