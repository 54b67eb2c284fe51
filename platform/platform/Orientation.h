#pragma once
// Orientation: where the launch starts (landscape or portrait, and which way round), the rotation handler of
// an orientation-following build, and the rotation of the GL view's touches into output pixels.
//
// Device orientations: 1 portrait, 2 upside down, 3 and 4 the landscapes, anything else not reported (face up,
// face down, unknown). The interface rotation (landscapeModeOrientationCache): 0 portrait, 2 upside down, 3
// for device orientation 3 and 1 for 4 (the interface turns against the device).

#include <cstdint>
#include <vector>

namespace platform {

struct StartOrientation {
    int deviceOrientation = 1;
    int cache = 0;
    bool landscape = false;
};

// Whether the limiter (bits: 1 portrait, 4 upside down, 2 landscape 3, 8 landscape 4; 0 = all) allows it.
bool orientationAllowed(int deviceOrientation, int limiter);
// The start orientation for the device's orientation at launch. An orientation the limiter forbids becomes an
// allowed one of the same kind (portrait or landscape), else one of the other kind.
StartOrientation startOrientation(int deviceOrientation, int limiter, bool landscapeMode, int landscapeCache);
// The orientation start-up of an orientation-following build: sets currentDeviceOrientation and
// landscapeModeOrientationCache; answers whether the launch is in landscape.
bool orientationStartUp(int deviceOrientation);
// The host's device orientation at launch. A desktop has no orientation sensor: 0, not reported.
int hostDeviceOrientation();

// The rotation handler (main thread; orientation-following builds only): a new device orientation turns the
// interface; when the output's width changes, the display and the canvas take the new size and a
// 2D-over-GL build sets up its view again.
void didRotate(int deviceOrientation);

struct TouchPoint {
    int x = 0;
    int y = 0;
};
// A touch in GL-view pixels to output pixels for the interface rotation (width and height are the output's).
TouchPoint rotateTouch(int x, int y, int cache, int width, int height);
// A touch on the visible view to the output pixels the canvas receives: rotated on the GL view of a landscape
// or orientation-following 2D-over-GL build, and on the turned software picture (its view's own
// coordinates); else unchanged.
TouchPoint viewTouchToOutput(int x, int y);

// Whether the software picture is turned onto the upright screen: a build that draws only 2D in software, in
// landscape or orientation-following, whose interface rotation is not portrait.
bool softwarePictureTurned();
// The output picture (width x height pixel words) as the upright screen shows it for the interface rotation:
// screen pixel (x, y) shows the output pixel its touch lands on. A quarter turn swaps the sizes.
void turnPicture(const uint32_t* output, int width, int height, int cache, std::vector<uint32_t>& screen,
    int& screenWidth, int& screenHeight);

} // namespace platform
