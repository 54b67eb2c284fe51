#pragma once
// The 2D-over-3D frame: opened by the first drawing operation on the screen (GL set-up when needed, the
// texture sweep, the surface bound and cleared to transparent black), closed and presented by
// flushGraphics2DOver3D. The GL context is made current on the thread that opens the frame; every GL call of
// the frame must come from that thread.

namespace javax::microedition::lcdui {
class Graphics;
}

namespace gl2d {

void getReadyFor2DOver3D(javax::microedition::lcdui::Graphics& screen);
// Ends the open frame and presents it; with no frame open it does nothing, so the last frame stays shown.
void flushGraphics2DOver3D(javax::microedition::lcdui::Graphics& screen);
// Ends the open frame without presenting it (the canvas is not shown), so that the batch never carries over
// and the next frame start still sweeps released textures.
void closeFrame2DOver3D(javax::microedition::lcdui::Graphics& screen);

// Hands the two frame ends to Canvas::flushGraphics. Called once at start-up.
void register2DOver3DFrameHooks();

} // namespace gl2d
