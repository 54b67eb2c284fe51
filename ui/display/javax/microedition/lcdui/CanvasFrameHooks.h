#pragma once
// Where a canvas hands its finished frame. The 2D-over-3D back end fills these at start-up; until it does, a
// frame goes nowhere.
namespace javax::microedition::lcdui {

class Graphics;

struct CanvasFrameHooks {
    // Flushes the frame's pending drawing and presents it.
    void (*flushGraphics2DOver3D)(Graphics* screen) = nullptr;
    // Closes the open frame without presenting it (the canvas is not shown), so the next frame start still
    // sweeps the textures of released images and the batch does not grow across frames.
    void (*closeFrame2DOver3D)(Graphics* screen) = nullptr;
};

CanvasFrameHooks& canvasFrameHooks();

} // namespace javax::microedition::lcdui
