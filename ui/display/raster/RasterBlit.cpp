#include "raster/Raster.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace raster {

namespace {

    // Where source offset (i, j) of an sw x sh region lands inside its destination block, for each transform.
    // The first and third columns say which source axis drives the destination's x and y, the flags whether it
    // runs backwards from the block's far edge.
    struct Axes {
        bool xFromJ; // destination x follows j (transforms 4..7) rather than i
        bool xReversed;
        bool yReversed;
    };

    constexpr Axes kAxes[8] = {
        { false, false, false }, // 0: (i, j)
        { false, false, true }, // 1: (i, sh-1-j)
        { false, true, false }, // 2: (sw-1-i, j)
        { false, true, true }, // 3: (sw-1-i, sh-1-j)
        { true, false, false }, // 4: (j, i)
        { true, true, false }, // 5: (sh-1-j, i)
        { true, false, true }, // 6: (j, sw-1-i)
        { true, true, true }, // 7: (sh-1-j, sw-1-i)
    };

    struct Range {
        int64_t lo;
        int64_t hi; // exclusive
        bool empty() const { return lo >= hi; }
    };

    // The source offsets along one axis (extent n) whose destination coordinate, relative to the block, lies in
    // [a0, a1).
    Range sourceRangeFor(int64_t a0, int64_t a1, int64_t n, bool reversed)
    {
        if (!reversed)
            return { std::max<int64_t>(a0, 0), std::min<int64_t>(a1, n) };
        return { std::max<int64_t>(n - a1, 0), std::min<int64_t>(n - a0, n) };
    }

    Range intersect(Range a, Range b) { return { std::max(a.lo, b.lo), std::min(a.hi, b.hi) }; }

    struct Walk {
        Range i;
        Range j;
    };

    // Limits the source offsets so that every source pixel read lies in the source and every destination pixel
    // written lies in the allowed destination rectangle (relative to the block's top-left corner).
    Walk limitWalk(int transform, int64_t sw, int64_t sh, Range srcI, Range srcJ, Range allowX, Range allowY)
    {
        const Axes& a = kAxes[transform];
        Range i = intersect(srcI, { 0, sw });
        Range j = intersect(srcJ, { 0, sh });
        if (!a.xFromJ) {
            i = intersect(i, sourceRangeFor(allowX.lo, allowX.hi, sw, a.xReversed));
            j = intersect(j, sourceRangeFor(allowY.lo, allowY.hi, sh, a.yReversed));
        } else {
            j = intersect(j, sourceRangeFor(allowX.lo, allowX.hi, sh, a.xReversed));
            i = intersect(i, sourceRangeFor(allowY.lo, allowY.hi, sw, a.yReversed));
        }
        return { i, j };
    }

    void destOf(int transform, int64_t sw, int64_t sh, int64_t i, int64_t j, int64_t& x, int64_t& y)
    {
        const Axes& a = kAxes[transform];
        int64_t xs = a.xFromJ ? j : i;
        int64_t xn = a.xFromJ ? sh : sw;
        int64_t ys = a.xFromJ ? i : j;
        int64_t yn = a.xFromJ ? sw : sh;
        x = a.xReversed ? xn - 1 - xs : xs;
        y = a.yReversed ? yn - 1 - ys : ys;
    }

} // namespace

bool clipBlitToSource(Rect& dst, Rect& src, int transform, int sourceWidth, int sourceHeight)
{
    transform = normaliseTransform(transform);
    int64_t sw = src.w, sh = src.h;
    if (sw <= 0 || sh <= 0)
        return false;
    Range srcI { -int64_t(src.x), int64_t(sourceWidth) - src.x };
    Range srcJ { -int64_t(src.y), int64_t(sourceHeight) - src.y };
    Range all { INT64_MIN / 4, INT64_MAX / 4 };
    Walk w = limitWalk(transform, sw, sh, srcI, srcJ, all, all);
    if (w.i.empty() || w.j.empty())
        return false;
    int64_t x0, y0, x1, y1;
    destOf(transform, sw, sh, w.i.lo, w.j.lo, x0, y0);
    destOf(transform, sw, sh, w.i.hi - 1, w.j.hi - 1, x1, y1);
    Rect block { int(dst.x + std::min(x0, x1)), int(dst.y + std::min(y0, y1)), int(std::abs(x1 - x0) + 1),
        int(std::abs(y1 - y0) + 1) };
    src = { int(src.x + w.i.lo), int(src.y + w.j.lo), int(w.i.hi - w.i.lo), int(w.j.hi - w.j.lo) };
    dst = block;
    return true;
}

void blit(const Target& t, Rect dst, const Source& s, Rect src, int transform, PixelRule rule)
{
    if (!t.pixels || !s.pixels || src.w <= 0 || src.h <= 0)
        return;
    transform = normaliseTransform(transform);
    int64_t sw = src.w, sh = src.h;
    // Destination pixels may be written only inside dst and inside the target.
    int64_t ax0 = std::max<int64_t>(dst.x, 0), ay0 = std::max<int64_t>(dst.y, 0);
    int64_t ax1 = std::min<int64_t>(int64_t(dst.x) + dst.w, t.width);
    int64_t ay1 = std::min<int64_t>(int64_t(dst.y) + dst.h, t.height);
    Range allowX { ax0 - dst.x, ax1 - dst.x };
    Range allowY { ay0 - dst.y, ay1 - dst.y };
    Range srcI { -int64_t(src.x), int64_t(s.width) - src.x };
    Range srcJ { -int64_t(src.y), int64_t(s.height) - src.y };
    Walk w = limitWalk(transform, sw, sh, srcI, srcJ, allowX, allowY);
    if (w.i.empty() || w.j.empty())
        return;

    const Axes& a = kAxes[transform];
    int64_t stride = t.stride;
    int64_t xStep = a.xReversed ? -1 : 1;
    int64_t yStep = a.yReversed ? -stride : stride;
    int64_t pixelStep = a.xFromJ ? yStep : xStep;
    int64_t rowStep = a.xFromJ ? xStep : yStep;
    int64_t fx, fy;
    destOf(transform, sw, sh, w.i.lo, w.j.lo, fx, fy);
    uint32_t* rowStart = t.pixels + (dst.y + fy) * stride + (dst.x + fx);
    const uint32_t* srcRow = s.pixels + (src.y + w.j.lo) * int64_t(s.stride) + (src.x + w.i.lo);
    int64_t count = w.i.hi - w.i.lo;

    for (int64_t j = w.j.lo; j < w.j.hi; ++j, rowStart += rowStep, srcRow += s.stride) {
        uint32_t* d = rowStart;
        switch (rule) {
        case PixelRule::Copy:
            if (pixelStep == 1) {
                std::memcpy(d, srcRow, size_t(count) * sizeof(uint32_t));
            } else {
                for (int64_t k = 0; k < count; ++k, d += pixelStep)
                    *d = srcRow[k];
            }
            break;
        case PixelRule::SkipTransparent:
            for (int64_t k = 0; k < count; ++k, d += pixelStep) {
                if (alphaOf(srcRow[k]) != 0)
                    *d = srcRow[k];
            }
            break;
        case PixelRule::Blend:
            for (int64_t k = 0; k < count; ++k, d += pixelStep) {
                uint32_t p = srcRow[k];
                uint32_t alpha = alphaOf(p);
                if (alpha == 255)
                    *d = p;
                else if (alpha != 0)
                    *d = blendPixel(*d, p, int(alpha) + 1);
            }
            break;
        }
    }
}

} // namespace raster
