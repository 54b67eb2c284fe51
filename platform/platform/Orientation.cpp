/*
 * Maps device orientations to interface rotations, picks the launch orientation under the limiter,
 * and keeps the shared globals current on rotation. It also maps touches and pictures between view
 * and output pixels. Every mapping reads landscapeModeOrientationCache and the output size from
 * the shared globals. orientationStartUp or didRotate must set them first, so touches and pictures
 * turn the right way.
 */
#include "platform/Orientation.h"
#include "FrameBufferPath.h"
#include "PlatformGlobals.h"
#include "platform/BuildConstants.h"
#include "xyz.h"
#include <algorithm>

namespace platform {

namespace {

    bool isLandscape(int deviceOrientation) { return deviceOrientation == 3 || deviceOrientation == 4; }

    int cacheFor(int deviceOrientation)
    {
        switch (deviceOrientation) {
        case 2:
            return 2;
        case 3:
            return 3;
        case 4:
            return 1;
        default:
            return 0;
        }
    }

    StartOrientation taking(int deviceOrientation)
    {
        return { deviceOrientation, cacheFor(deviceOrientation), isLandscape(deviceOrientation) };
    }

} // namespace

bool orientationAllowed(int deviceOrientation, int limiter)
{
    // Indexed by device orientation; slot 0 is never read. Example: limiter 6 (bits 4 and 2)
    // allows orientations 2 and 3, but not 1 or 4.
    static constexpr int bits[5] = { 0, 1, 4, 2, 8 };
    if (deviceOrientation < 1 || deviceOrientation > 4)
        return false;
    return limiter == 0 || (limiter & bits[deviceOrientation]) != 0;
}

StartOrientation startOrientation(int deviceOrientation, int limiter, bool landscapeMode, int landscapeCache)
{
    int wanted = deviceOrientation;
    if (wanted < 1 || wanted > 4)
        wanted = landscapeMode ? (landscapeCache == 1 ? 4 : 3) : 1;
    if (orientationAllowed(wanted, limiter))
        return taking(wanted);
    // The same kind first, then the other; each in the order of the device's own numbering.
    static constexpr int portraits[2] = { 1, 2 };
    static constexpr int landscapes[2] = { 3, 4 };
    // Example: wanted 3 under limiter 1 fails for 3 and 4, then passes for 1, so the launch starts
    // in portrait with rotation 0.
    const int* same = isLandscape(wanted) ? landscapes : portraits;
    const int* other = isLandscape(wanted) ? portraits : landscapes;
    for (const int* kind : { same, other }) {
        for (int i = 0; i < 2; ++i) {
            if (orientationAllowed(kind[i], limiter))
                return taking(kind[i]);
        }
    }
    // Reached only when the limiter is nonzero but has none of bits 1, 2, 4 or 8; the wanted
    // orientation is then taken anyway.
    return taking(wanted);
}

bool orientationStartUp(int deviceOrientation)
{
    StartOrientation start
        = startOrientation(deviceOrientation, ORIENTATION_LIMITER, LANDSCAPE_MODE, LANDSCAPE_MODE_ORIENTATION);
    currentDeviceOrientation = start.deviceOrientation;
    landscapeModeOrientationCache = start.cache;
    return start.landscape;
}

int hostDeviceOrientation() { return 0; }

void didRotate(int deviceOrientation)
{
    if (!ADAPT_TO_ORIENTATION_CHANGES)
        return;
    // Values outside 1 to 4 (face up, unknown) fail the allowed check, so they never change the
    // rotation.
    if (!orientationAllowed(deviceOrientation, ORIENTATION_LIMITER) || deviceOrientation == currentDeviceOrientation)
        return;
    landscapeModeOrientationCache = cacheFor(deviceOrientation);
    currentDeviceOrientation = deviceOrientation;
    // The software picture is turned anew: the next frame is shown even if its pixels repeat the last.
    if (!USES_3D_GRAPHICS && !ATTEMPTS_2D_OVER_3D)
        forgetPresentedFrame();
    // The output only swaps its two sides: 320x480 turning to a landscape gives 480x320. When the
    // width already fits, nothing is resized.
    int longSide = std::max(outputWidth, outputHeight);
    int shortSide = std::min(outputWidth, outputHeight);
    int width = isLandscape(deviceOrientation) ? longSide : shortSide;
    if (width == outputWidth)
        return;
    outputWidth = width;
    outputHeight = width == longSide ? shortSide : longSide;
    xyzSizeChanged();
    if (ATTEMPTS_2D_OVER_3D)
        sizeChangedResetGLView.store(1);
}

TouchPoint rotateTouch(int x, int y, int cache, int width, int height)
{
    // Example: rotation 1 on a 480x320 output maps touch (10, 20) to (20, 309).
    switch (cache) {
    case 1:
        return { y, height - x - 1 };
    case 2:
        return { width - x - 1, height - y - 1 };
    case 3:
        return { width - y - 1, x };
    default:
        return { x, y };
    }
}

TouchPoint viewTouchToOutput(int x, int y)
{
    bool onGlView = in2dmode.load() == 0;
    if (ATTEMPTS_2D_OVER_3D && (LANDSCAPE_MODE != 0 || ADAPT_TO_ORIENTATION_CHANGES != 0) && onGlView)
        return rotateTouch(x, y, landscapeModeOrientationCache, outputWidth, outputHeight);
    // The turned image view reports touches in its own coordinates, which are the output's.
    if (!onGlView && softwarePictureTurned())
        return rotateTouch(x, y, landscapeModeOrientationCache, outputWidth, outputHeight);
    return { x, y };
}

bool softwarePictureTurned()
{
    return !USES_3D_GRAPHICS && !ATTEMPTS_2D_OVER_3D && (LANDSCAPE_MODE != 0 || ADAPT_TO_ORIENTATION_CHANGES != 0)
        && landscapeModeOrientationCache != 0;
}

void turnPicture(const uint32_t* output, int width, int height, int cache, std::vector<uint32_t>& screen,
    int& screenWidth, int& screenHeight)
{
    bool quarter = cache == 1 || cache == 3;
    screenWidth = quarter ? height : width;
    screenHeight = quarter ? width : height;
    // The pixel count is the same either way round. Each screen pixel reads through rotateTouch,
    // so pictures and touches turn alike: rotation 3 on 480x320 gives a 320x480 screen whose pixel
    // (0, 0) shows output (479, 0).
    screen.resize(size_t(width) * size_t(height));
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            TouchPoint p = rotateTouch(x, y, cache, width, height);
            screen[size_t(y) * size_t(screenWidth) + size_t(x)] = output[size_t(p.y) * size_t(width) + size_t(p.x)];
        }
    }
}

} // namespace platform
