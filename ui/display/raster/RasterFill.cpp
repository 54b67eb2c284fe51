/*
 * Fills rectangles and draws sloped lines on a raster target, dropping every pixel that falls
 * outside the target's bounds.
 */
#include "raster/Raster.h"
#include <algorithm>
#include <cstring>

namespace raster {

void fillRect(const Target& t, Rect r, uint32_t pixel)
{
    int x0 = std::max(r.x, 0);
    int y0 = std::max(r.y, 0);
    // The sum is taken in 64 bits so that a large x plus w cannot overflow; a negative w leaves x1
    // below x0, and nothing is drawn.
    int x1 = int(std::min<int64_t>(int64_t(r.x) + r.w, t.width));
    int y1 = int(std::min<int64_t>(int64_t(r.y) + r.h, t.height));
    if (!t.pixels || x0 >= x1 || y0 >= y1)
        return;
    uint32_t* first = t.pixels + size_t(y0) * size_t(t.stride) + size_t(x0);
    // Only the first row is filled pixel by pixel, and the other rows are copied from it. Example:
    // r = {-2, 1, 5, 3} on a 4 x 4 target fills columns 0..2 of rows 1..3.
    for (int x = 0; x < x1 - x0; ++x)
        first[x] = pixel;
    size_t rowBytes = size_t(x1 - x0) * sizeof(uint32_t);
    for (int y = y0 + 1; y < y1; ++y)
        std::memcpy(t.pixels + size_t(y) * size_t(t.stride) + size_t(x0), first, rowBytes);
}

void drawLine(const Target& t, int tx, int ty, int bx, int by, bool rightwards, uint32_t pixel)
{
    if (!t.pixels)
        return;
    int64_t dy = int64_t(by) - ty;
    int64_t dx = int64_t(bx) - tx;
    if (dx < 0)
        dx = -dx;
    int64_t stepX, stepY, points;
    // The longer axis moves one pixel per step and the other by a 10-bit fraction, from the pixel
    // centre (+512). Example: (0,0) to (4,2) gives stepY 512 and five points, with Y 512, 1024,
    // 1536, 2048, 2560 landing on rows 0, 1, 1, 2, 2.
    if (dx >= dy) {
        stepX = rightwards ? 1024 : -1024;
        stepY = dx == 0 ? 1024 : dy * 1024 / dx;
        points = dx + 1;
    } else {
        // Signed here, so the direction comes from bx - tx and rightwards is not consulted.
        stepX = (int64_t(bx) - tx) * 1024 / dy;
        stepY = 1024;
        points = dy + 1;
    }
    int64_t X = int64_t(tx) * 1024 + 512;
    int64_t Y = int64_t(ty) * 1024 + 512;
    for (int64_t n = 0; n < points; ++n, X += stepX, Y += stepY) {
        // Shifts of negative values round towards minus infinity, as the fixed-point walk expects.
        int64_t px = X >> 10;
        int64_t py = Y >> 10;
        if (px >= 0 && px < t.width && py >= 0 && py < t.height) {
            t.pixels[size_t(py) * size_t(t.stride) + size_t(px)] = pixel;
            continue;
        }
        // Once the walk has left the target on the side it moves towards, nothing further lands inside.
        if ((stepY > 0 && py >= t.height) || (stepX > 0 && px >= t.width) || (stepX < 0 && px < 0))
            break;
    }
}

} // namespace raster
