#pragma once
// The one pixel format of every pixel buffer of the display: bytes R, G, B, A in memory, not premultiplied.
// Read as a little-endian word a pixel is A<<24 | B<<16 | G<<8 | R; the API's ARGB ints differ from it only
// by the order of red and blue.
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian machine");

namespace raster {

// ARGB int to pixel, alpha kept.
constexpr uint32_t argbToPixel(uint32_t c) { return ((c >> 16) & 0xFF) | ((c & 0xFF) << 16) | (c & 0xFF00FF00u); }

// ARGB int to pixel, alpha forced to 255. Also the pixel of Graphics::setColor.
constexpr uint32_t argbToOpaquePixel(uint32_t c)
{
    return ((c & 0xFFFFFF) >> 16) | (c & 0xFF00) | ((c & 0xFF) << 16) | 0xFF000000u;
}

// Pixel to ARGB int: the same exchange of the first and third bytes.
constexpr uint32_t pixelToArgb(uint32_t p) { return argbToPixel(p); }

constexpr uint32_t alphaOf(uint32_t p) { return p >> 24; }

// d + floor((s - d) * factor / 256) on each of red, green and blue; the destination's alpha stays. Images and
// ARGB data blend with factor alpha + 1, glyph coverage with the coverage itself.
constexpr uint32_t blendPixel(uint32_t d, uint32_t s, int factor)
{
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int dc = int((d >> shift) & 0xFF);
        int sc = int((s >> shift) & 0xFF);
        // Arithmetic shift: floor, also for negative differences.
        int c = dc + (((sc - dc) * factor) >> 8);
        out |= uint32_t(c) << shift;
    }
    return out;
}

// The two alpha-class flags of an image, updated pixel by pixel in storage order. At most one is ever set.
struct AlphaClass {
    bool hasTransparentPixels = false;
    bool hasTranslucentPixels = false;

    void note(uint32_t alpha)
    {
        if (alpha == 0) {
            if (!hasTranslucentPixels)
                hasTransparentPixels = true;
        } else if (alpha != 255) {
            hasTransparentPixels = false;
            hasTranslucentPixels = true;
        }
    }
};

// How an image's pixels go onto a target, chosen once per draw from its alpha class.
enum class PixelRule { Copy, SkipTransparent, Blend };

constexpr PixelRule pixelRuleFor(bool hasTransparentPixels, bool hasTranslucentPixels)
{
    if (hasTransparentPixels)
        return PixelRule::SkipTransparent;
    if (hasTranslucentPixels)
        return PixelRule::Blend;
    return PixelRule::Copy;
}

} // namespace raster
