#pragma once

#include "Raster.h"

#include <memory>
#include <string>

namespace bundle {

// One glyph as an 8-bit coverage bitmap, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int left = 0; // pen to the first column
    int top = 0; // baseline to the first row (positive = up)
    int width = 0;
    int rows = 0;
    int advance = 0; // pixels, rounded
    std::vector<uint8_t> coverage;
};

// A TrueType face at one pixel size, hinted lightly so stems stay crisp at the small sizes of a phone screen.
class FreeTypeFace {
public:
    FreeTypeFace(const std::string& path, int pixelSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool hasGlyph(char32_t c) const;
    GlyphBitmap render(char32_t c) const; // throws when the face cannot render c
    int ascender() const;
    int descender() const; // positive, below the baseline
    int kerning(char32_t left, char32_t right) const;
    const std::string& path() const { return m_path; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
};

struct TextStyle {
    uint32_t fill = 0xFFFFFFFF; // 0xAARRGGBB
    uint32_t outline = 0; // 0: none
    int outlineRadius = 0;
    uint32_t shadow = 0; // 0: none; drawn one outline radius (at least 1 px) below
    int shadowOffset = 1;
};

// Coverage grown by a disc of the radius: the dark rim that keeps light glyphs readable on light ground.
std::vector<uint8_t> dilate(const std::vector<uint8_t>& coverage, int width, int rows, int radius);

// Draws UTF-8 text onto dst with its baseline at y; anchor 0 left, 1 centre, 2 right of x.
void drawText(Raster& dst, const FreeTypeFace& face, const std::string& utf8, double x, int y, int anchor,
    const TextStyle& style, int tracking = 0);
int textWidth(const FreeTypeFace& face, const std::string& utf8, int tracking = 0);

} // namespace bundle
