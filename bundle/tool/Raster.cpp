/*
 * Composites one straight-alpha Raster over another using the source-over rule, in integer
 * arithmetic. Pixels outside dst and fully transparent source pixels are skipped.
 */
#include "Raster.h"

namespace bundle {

void blend(Raster& dst, const Raster& src, int x, int y)
{
    for (int sy = 0; sy < src.height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.height)
            continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width)
                continue;
            const uint8_t* s = src.at(sx, sy);
            uint8_t* d = dst.at(dx, dy);
            int sa = s[3];
            if (sa == 0)
                continue;
            int da = d[3];
            // Straight alpha: out = s + d (1 - sa), in 0..255 fixed point.
            int outA = sa + da * (255 - sa) / 255;
            for (int c = 0; c < 3; ++c) {
                int num = s[c] * sa * 255 + d[c] * da * (255 - sa);
                d[c] = uint8_t(outA == 0 ? 0 : (num / (outA * 255) > 255 ? 255 : num / (outA * 255)));
            }
            d[3] = uint8_t(outA);
        }
    }
}

} // namespace bundle
