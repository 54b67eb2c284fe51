/*
 * Fits a frame into a window area, centred at the frame's own aspect, and maps window positions
 * back through that same box to frame pixels.
 */
#include "sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace host {

BoxRect letterbox(int areaWidth, int areaHeight, int frameWidth, int frameHeight)
{
    if (areaWidth <= 0 || areaHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return {};
    // The tighter ratio wins: a 240x320 frame in 800x600 scales by min(3.33, 1.875), giving a
    // 450x600 box at x 175.
    double scale = std::min(double(areaWidth) / frameWidth, double(areaHeight) / frameHeight);
    // Rounding could overshoot by one, so the clamp keeps the box within the area and at least one
    // pixel wide.
    int width = std::clamp(int(std::lround(frameWidth * scale)), 1, areaWidth);
    int height = std::clamp(int(std::lround(frameHeight * scale)), 1, areaHeight);
    return { (areaWidth - width) / 2, (areaHeight - height) / 2, width, height };
}

bool scalesEvenly(const BoxRect& box, int frameWidth, int frameHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0 || box.width < frameWidth || box.height < frameHeight)
        return false;
    return box.width % frameWidth == 0 && box.height % frameHeight == 0
        && box.width / frameWidth == box.height / frameHeight;
}

MappedPoint mapToFrame(const BoxRect& box, int frameWidth, int frameHeight, double windowX, double windowY, int shift)
{
    if (box.width <= 0 || box.height <= 0)
        return {};
    double fx = std::floor((windowX - box.x) * frameWidth / box.width);
    double fy = std::floor((windowY - box.y) * frameHeight / box.height);
    // Bounding the values keeps the int conversion in range for positions far outside the box.
    fx = std::clamp(fx, -1e9, 1e9);
    fy = std::clamp(fy, -1e9, 1e9);
    MappedPoint point;
    // With shift 1, pixels 4 and 5 both map to 4.
    point.x = (int(fx) >> shift) * (1 << shift);
    point.y = (int(fy) >> shift) * (1 << shift);
    point.inside = fx >= 0 && fy >= 0 && fx < frameWidth && fy < frameHeight;
    return point;
}

} // namespace host
