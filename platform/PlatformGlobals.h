#pragma once
// Process-wide platform values. Written on the main thread during launch, before any runtime thread exists;
// the flags below are read and written across threads afterwards, so they are atomic.
#include <atomic>
#include <cstdint>

// Output size in pixels (device pixels on a retina screen), and the shift from points to pixels.
extern int outputWidth;
extern int outputHeight;
extern int shiftScale;
// Interface rotation: 0 portrait, 1 and 3 the landscapes, 2 upside down; rotates the GL view and its touches
// in landscape and orientation-following builds. The device orientation last accepted (1 to 4).
extern int landscapeModeOrientationCache;
extern int currentDeviceOrientation;

// The software screen of a build that draws 2D in software: outputWidth x outputHeight pixel words (bytes R, G,
// B, A), opaque black at launch, drawn by the master Graphics; and the copy each presented frame is taken
// from. Null when 2D is drawn over GL.
extern uint32_t* frameBufferPixels;
extern uint32_t* frameBufferPixelsCopy;

// 1 while the software image, not the GL surface, is what the screen shows.
extern std::atomic<int8_t> in2dmode;
// Touches, keys and tilt are delivered only while set.
extern std::atomic<int8_t> sendInputsPlease;
// 1 from the start of a GL frame to its presentation.
extern std::atomic<int> glViewState;
// Set when a rotation changed the output size (read by the display).
extern std::atomic<int> sizeChangedResetGLView;
// Displayable::isInterrupted: while set the display reports nothing as shown, so no frame is presented.
extern std::atomic<int8_t> displayableIsInterrupted;
