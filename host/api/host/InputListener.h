#pragma once

namespace host {

// What the event loop delivers, always on the main thread. Pointer positions are output pixels.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void pointerPressed(int x, int y) = 0;
    virtual void pointerDragged(int x, int y) = 0;
    virtual void pointerReleased(int x, int y) = 0;
    virtual void keyPressed(int code) = 0;
    virtual void keyReleased(int code) = 0;
    // A character typed on the desktop keyboard (a Unicode code point), beside the key's own press and release.
    virtual void characterTyped(int) { }
    // One accelerometer sample in g, every 20 ms while the loop runs and the listener takes samples.
    virtual void tilt(float x, float y, float z) = 0;
    // Whether tilt samples are taken now; while they are not, the loop does not wake to sample.
    virtual bool wantsTilt() const { return true; }
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Window closed, SIGTERM/SIGINT, a script's terminate or the exit-after deadline. Delivered once.
    virtual void terminate() = 0;
    // Once at the start of every turn of the loop, before anything of the turn is delivered.
    virtual void turnStarts() { }
};

} // namespace host
