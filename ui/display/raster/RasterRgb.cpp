/*
 * Moves pixels between ARGB int arrays and a raster target, and paints coverage masks. Each call
 * first clips to the target through insideTarget, which gives the surviving part as offsets into
 * the requested rectangle. The array-based calls also skip any row whose elements would fall
 * outside the array.
 */
#include "raster/Raster.h"
#include <algorithm>

namespace raster {

namespace {

    // The part of the w x h rectangle at (x, y) that lies inside the target, as offsets into the rectangle.
    struct Span {
        int64_t k0, k1, r0, r1;
        bool empty() const { return k0 >= k1 || r0 >= r1; }
    };

    Span insideTarget(int width, int height, int x, int y, int w, int h)
    {
        return { std::max<int64_t>(0, -int64_t(x)), std::min<int64_t>(w, int64_t(width) - x),
            std::max<int64_t>(0, -int64_t(y)), std::min<int64_t>(h, int64_t(height) - y) };
    }

} // namespace

bool arrayRangeInside(size_t length, int64_t offset, int scanlength, int w, int h)
{
    // scanlength may be negative, so the last row can lie before the first. Example: length 100,
    // offset 10, scanlength -5, w 3, h 3 gives lastRow -10, first 0 and last 12, all inside.
    int64_t lastRow = int64_t(h - 1) * scanlength;
    int64_t first = offset + std::min<int64_t>(0, lastRow);
    int64_t last = offset + std::max<int64_t>(0, lastRow) + (w - 1);
    return first >= 0 && last < int64_t(length);
}

void drawRgb(const Target& t, const int32_t* data, size_t length, int64_t offset, int scanlength, int x, int y, int w,
    int h, bool processAlpha)
{
    Span s = insideTarget(t.width, t.height, x, y, w, h);
    if (!t.pixels || !data || s.empty())
        return;
    for (int64_t r = s.r0; r < s.r1; ++r) {
        int64_t base = offset + r * scanlength;
        // A row is skipped whole when its part inside the target would reach outside the array;
        // the other rows still draw.
        if (base + s.k0 < 0 || base + s.k1 > int64_t(length))
            continue;
        const int32_t* in = data + (base + s.k0);
        uint32_t* out = t.pixels + ((y + r) * int64_t(t.stride) + x + s.k0);
        for (int64_t k = 0; k < s.k1 - s.k0; ++k) {
            uint32_t c = uint32_t(in[k]);
            if (!processAlpha) {
                out[k] = argbToOpaquePixel(c);
                continue;
            }
            // Blending uses factor alpha + 1 and keeps the target's alpha. Example: red 255 at
            // alpha 128 over red 0 gives 0 + (255 * 129 >> 8) = 128.
            uint32_t alpha = c >> 24;
            if (alpha == 255)
                out[k] = argbToPixel(c);
            else if (alpha != 0)
                out[k] = blendPixel(out[k], argbToPixel(c), int(alpha) + 1);
        }
    }
}

void getRgb(const Target& t, int32_t* data, size_t length, int64_t offset, int scanlength, int x, int y, int w, int h)
{
    Span s = insideTarget(t.width, t.height, x, y, w, h);
    if (!t.pixels || !data || s.empty())
        return;
    for (int64_t r = s.r0; r < s.r1; ++r) {
        int64_t base = offset + r * scanlength;
        if (base + s.k0 < 0 || base + s.k1 > int64_t(length))
            continue;
        int32_t* out = data + (base + s.k0);
        const uint32_t* in = t.pixels + ((y + r) * int64_t(t.stride) + x + s.k0);
        // Elements whose pixels lie outside the target are left as they were.
        for (int64_t k = 0; k < s.k1 - s.k0; ++k)
            out[k] = int32_t(pixelToArgb(in[k]));
    }
}

void blitCoverage(const Target& t, const uint8_t* block, int blockStride, int x, int y, int w, int h, uint32_t pixel)
{
    Span s = insideTarget(t.width, t.height, x, y, w, h);
    if (!t.pixels || !block || s.empty())
        return;
    // The block is not length-checked. It must hold h rows, blockStride apart, with w bytes each,
    // although only the part over the target is read.
    for (int64_t r = s.r0; r < s.r1; ++r) {
        const uint8_t* in = block + (r * blockStride + s.k0);
        uint32_t* out = t.pixels + ((y + r) * int64_t(t.stride) + x + s.k0);
        for (int64_t k = 0; k < s.k1 - s.k0; ++k) {
            int a = in[k];
            if (a == 255)
                out[k] = pixel;
            else if (a != 0)
                out[k] = blendPixel(out[k], pixel, a);
        }
    }
}

} // namespace raster
