#pragma once
// The 2D-over-3D frame: opened by the first drawing operation on the screen (GL set-up when needed, the
// texture sweep, the surface cleared to transparent black), closed and presented by flushGraphics2DOver3D.
// Its drawing calls are kept until it needs GL (FrameCalls.h), so that the canvas can leave a frame that
// repeats the last presented one undrawn. The GL context is made current on the thread that draws the
// frame; every GL call of the frame must come from that thread.

namespace javax::microedition::lcdui {
class Graphics;
}

namespace gl2d {

void getReadyFor2DOver3D(javax::microedition::lcdui::Graphics& screen);
// The open frame needs GL now (an upload, its end): the context is bound and the calls kept so far are made.
void frameNeedsGl();
// Ends the open frame and presents it; with no frame open it does nothing, so the last frame stays shown.
void flushGraphics2DOver3D(javax::microedition::lcdui::Graphics& screen);
// The canvas's frame end: as flushGraphics2DOver3D, but a frame whose drawing repeats the last presented
// frame's (the same calls, and no texture uploaded) is neither drawn nor presented. True when presented.
bool flushChangedGraphics2DOver3D(javax::microedition::lcdui::Graphics& screen);
// Ends the open frame without presenting it (the canvas is not shown), so that the batch never carries over
// and the next frame start still sweeps released textures.
void closeFrame2DOver3D(javax::microedition::lcdui::Graphics& screen);

// Hands the two frame ends to Canvas::flushGraphics. Called once at start-up.
void register2DOver3DFrameHooks();

} // namespace gl2d
