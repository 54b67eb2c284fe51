#pragma once
// A software drawing surface for the display tests: a pixel buffer, a Graphics drawing into it, and ways to
// read it back (single pixels as ARGB, or a picture of '#' and '.' for small shapes).
#include "GoldenImage.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "raster/Raster.h"
#include <cstdint>
#include <string>
#include <vector>

namespace displaytest {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct Surface {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    JavaPtr<javax::microedition::lcdui::Graphics> g;

    Surface(int w, int h, uint32_t fill = kWhite)
        : width(w)
        , height(h)
        , pixels(size_t(w) * size_t(h), fill)
    {
        g = jnew<javax::microedition::lcdui::Graphics>();
        g->setSoftwareTarget(pixels.data(), w, h);
    }

    raster::Target target() { return { pixels.data(), width, width, height }; }
    uint32_t argb(int x, int y) const { return raster::pixelToArgb(pixels[size_t(y) * size_t(width) + size_t(x)]); }
    uint32_t raw(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

    // One text line per row: '#' where the pixel differs from the background, '.' elsewhere.
    std::string picture(uint32_t background = kWhite) const
    {
        std::string out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                out += raw(x, y) == background ? '.' : '#';
            out += '\n';
        }
        return out;
    }

    int countDifferent(uint32_t background = kWhite) const
    {
        int n = 0;
        for (uint32_t p : pixels)
            n += p != background;
        return n;
    }

    golden::Picture asPicture() const
    {
        golden::Picture p;
        p.width = width;
        p.height = height;
        p.rgba.resize(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            p.rgba[i * 4 + 0] = uint8_t(pixels[i]);
            p.rgba[i * 4 + 1] = uint8_t(pixels[i] >> 8);
            p.rgba[i * 4 + 2] = uint8_t(pixels[i] >> 16);
            p.rgba[i * 4 + 3] = uint8_t(pixels[i] >> 24);
        }
        return p;
    }
};

// Rows joined with newlines, for comparing pictures.
inline std::string rows(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

} // namespace displaytest
