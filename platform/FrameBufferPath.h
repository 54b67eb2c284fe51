#pragma once
// The software frame path: the frame buffer the master Graphics draws into, and its presentation through the
// same frame sink as the GL path (frameBufferUpdate, declared with the surface functions). Also the main
// thread's swap between the software picture and the GL view of a build that draws 2D in software and also
// uses GL.
#include <cstdint>

// Launch: the frame buffers of a build that draws 2D in software, outputWidth x outputHeight, opaque black.
void allocateFrameBuffers();
void freeFrameBuffers();

// The copy a presented frame is read from (the image provider's byte pointer).
const void* getFrameBufferPixels(void* info);
// The window's picture changed under the software frame (it was turned): the next frame is presented even if
// it repeats the last.
void forgetPresentedFrame();

// Main thread: the GL view on screen in place of the software picture (eglStart) and back (eglStop); in2dmode
// follows. The swap's kind: 0 at once, 1 a fade, anything else no change of views.
void eglStart();
void eglStop();
int openEGLStartStopTransition();
// Any thread: asks the main thread for the swap without waiting (runs it at once when there is no loop).
void requestEglStart();
void requestEglStop();
