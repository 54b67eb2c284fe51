/*
 * Decodes a PNG file into 8-bit RGBA for tests with libpng's simplified read API; at returns the
 * four bytes of pixel x, y in the tightly packed rows.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hosttest {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

// Reads a PNG back through libpng's simplified API; false if libpng rejects it.
inline bool readPng(const std::string& path, RgbaImage& image)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    // Set after the header is read so libpng converts any source format to RGBA, and
    // PNG_IMAGE_SIZE then sizes the buffer for that format.
    png.format = PNG_FORMAT_RGBA;
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    bool ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

} // namespace hosttest
