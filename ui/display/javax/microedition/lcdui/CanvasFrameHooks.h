#pragma once
// Where a canvas hands its finished frame. The 2D-over-3D back end fills these at start-up; until it does, a
// frame goes nowhere.
namespace javax::microedition::lcdui {

class Graphics;

struct CanvasFrameHooks {
    // Flushes the frame's pending drawing and presents it, unless it repeats the last presented frame.
    void (*flushGraphics2DOver3D)(Graphics* screen) = nullptr;
    // Closes the open frame without presenting it (the canvas is not shown), so the next frame start still
    // sweeps the textures of released images and the batch does not grow across frames.
    void (*closeFrame2DOver3D)(Graphics* screen) = nullptr;
};

CanvasFrameHooks& canvasFrameHooks();

// A frame changed a picture the screen shows: an image drawn with new contents, or a software frame unlike
// the last. The frame back ends note it; the game loop takes it after each frame it draws and draws again
// before the next update while frames change, so what advances with each frame keeps its pace.
void notePictureChanged();
// Whether a picture changed since the last call.
bool takePictureChanged();

} // namespace javax::microedition::lcdui
