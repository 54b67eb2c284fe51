#pragma once
// The software raster core: every pixel operation of the display over a plain target (the software screen,
// an image's pixels, an image texture's power-of-two buffer). Callers translate and clip; the core still
// keeps every read and write inside the buffers it is given, whatever the rectangles say.
#include "raster/PixelFormat.h"
#include <cstddef>
#include <cstdint>

namespace raster {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A row-major buffer of pixels: width x height visible, stride pixels from one row to the next.
struct Target {
    uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

struct Source {
    const uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

// Transforms 0..7 of the platform API; any other value acts as 0.
constexpr int normaliseTransform(int transform) { return transform >= 1 && transform <= 7 ? transform : 0; }
constexpr bool swapsAxes(int transform) { return normaliseTransform(transform) >= 4; }

// Overwrites every pixel of r with pixel (no blending).
void fillRect(const Target& t, Rect r, uint32_t pixel);

// A sloped line between end points already clipped, the upper one first (ty <= by), by a 10-bit DDA.
void drawLine(const Target& t, int tx, int ty, int bx, int by, bool rightwards, uint32_t pixel);

// Copies the source rectangle src of an image into the destination rectangle dst of the target under a
// transform (dst is src's size, exchanged for transforms 4 to 7), by the image's pixel rule.
void blit(const Target& t, Rect dst, const Source& s, Rect src, int transform, PixelRule rule);

// Shrinks src to the source's bounds and dst with it, so that the same pixels keep the same places.
// False when nothing is left.
bool clipBlitToSource(Rect& dst, Rect& src, int transform, int sourceWidth, int sourceHeight);

// ARGB data to the target: element offset + r * scanlength + k goes to (x + k, y + r). Without processAlpha
// every pixel is written opaque; with it alpha 0 leaves the target, 255 copies, anything else blends.
// Rows whose elements fall outside data[0, length) are skipped.
void drawRgb(const Target& t, const int32_t* data, size_t length, int64_t offset, int scanlength, int x, int y, int w,
    int h, bool processAlpha);

// Target pixels (x + k, y + r) as ARGB into element offset + r * scanlength + k. Pixels outside the target
// and elements outside data[0, length) are skipped.
void getRgb(const Target& t, int32_t* data, size_t length, int64_t offset, int scanlength, int x, int y, int w, int h);

// A w x h block of coverage bytes (rows blockStride apart) at (x, y) in pixel's colour: 0 leaves the target,
// 255 writes pixel, anything else blends with the coverage as factor, keeping the target's alpha.
void blitCoverage(const Target& t, const uint8_t* block, int blockStride, int x, int y, int w, int h, uint32_t pixel);

// True when elements offset + r * scanlength + k (r < h, k < w) all lie in [0, length). w, h > 0.
bool arrayRangeInside(size_t length, int64_t offset, int scanlength, int w, int h);

} // namespace raster
