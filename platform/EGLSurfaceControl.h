#pragma once
// Binding, presenting and releasing the GL surface, from the thread that draws. Without a surface (none
// could be made) each does nothing.

// Makes the GL context current on the calling thread and binds the surface's framebuffer; a frame begins.
void EGLWaitNative();
void EGLstart();
// Presents the frame drawn since EGLstart/EGLWaitNative (read back, handed on, paced); the frame ends.
void EGLWaitGL();
// Destroys the framebuffer; the next EGLstart or EGLWaitNative builds it again.
void EGLstop();
// Replaces the depth buffer: 16 bits for 16, 24 bits for anything else.
void setGLBufferDepth(int bits);
// The software frame path (FrameBufferPath.cpp): presents the software frame buffer through the frame sink
// while it is the window's picture, unless it shows what the last presented frame showed; nothing in a build
// that draws 2D over GL. True when a frame was presented.
bool frameBufferUpdate();
