#pragma once
// Builds PNG files in memory with libpng for the decoder tests: any colour type, bit depth, palette, tRNS and
// interlacing, from rows of raw samples (already packed for depths below 8, big-endian for 16).
#include <csetjmp>
#include <cstdint>
#include <png.h>
#include <vector>

namespace pngtest {

struct PngSpec {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha; // tRNS for palette images
    bool hasTransparentColor = false; // tRNS for grey and RGB images
    png_color_16 transparentColor {};
    std::vector<std::vector<uint8_t>> rows;
};

namespace detail {

    inline void appendBytes(png_structp png, png_bytep data, size_t length)
    {
        auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
        out->insert(out->end(), data, data + length);
    }
    inline void flushNothing(png_structp) { }

    // No C++ locals here: a libpng error long-jumps back to the setjmp.
    inline bool encodeInto(const PngSpec* spec, std::vector<uint8_t>* out, png_bytep* rowPointers)
    {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (!png)
            return false;
        png_infop info = png_create_info_struct(png);
        if (!info || setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
        png_set_write_fn(png, out, appendBytes, flushNothing);
        png_set_IHDR(png, info, png_uint_32(spec->width), png_uint_32(spec->height), spec->bitDepth, spec->colorType,
            spec->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        if (!spec->palette.empty())
            png_set_PLTE(png, info, spec->palette.data(), int(spec->palette.size()));
        if (!spec->paletteAlpha.empty())
            png_set_tRNS(png, info, spec->paletteAlpha.data(), int(spec->paletteAlpha.size()), nullptr);
        if (spec->hasTransparentColor)
            png_set_tRNS(png, info, nullptr, 0, &spec->transparentColor);
        png_write_info(png, info);
        png_write_image(png, rowPointers);
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        return true;
    }

} // namespace detail

inline std::vector<uint8_t> encode(const PngSpec& spec)
{
    std::vector<uint8_t> out;
    std::vector<std::vector<uint8_t>> rows = spec.rows;
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    if (!detail::encodeInto(&spec, &out, pointers.data()))
        out.clear();
    return out;
}

} // namespace pngtest
