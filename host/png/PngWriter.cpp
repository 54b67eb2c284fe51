#include "host/ImageCodecs.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

    struct PngErrorText {
        char message[200];
    };

    void onPngError(png_structp png, png_const_charp message)
    {
        auto* text = static_cast<PngErrorText*>(png_get_error_ptr(png));
        std::snprintf(text->message, sizeof text->message, "%s", message);
        png_longjmp(png, 1);
    }

    void onPngWarning(png_structp, png_const_charp) { }

    // No C++ object with a destructor may live in this frame: libpng leaves it by longjmp.
    // Returns 0 on success.
    int writeRows(FILE* file, int width, int height, const uint8_t* rgba, PngErrorText* text)
    {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, text, onPngError, onPngWarning);
        if (!png) {
            std::snprintf(text->message, sizeof text->message, "libpng could not start");
            return 1;
        }
        png_infop info = png_create_info_struct(png);
        if (!info) {
            png_destroy_write_struct(&png, nullptr);
            std::snprintf(text->message, sizeof text->message, "libpng could not start");
            return 1;
        }
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return 1;
        }
        png_init_io(png, file);
        // Frames are written while the program runs: favour speed over size. Row filters would triple the
        // time for next to no gain on flat interface pictures at this level.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, rgba + size_t(y) * size_t(width) * 4);
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        return 0;
    }

} // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide || !rgba) {
        error = "bad image size";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    PngErrorText text {};
    bool written = writeRows(file, width, height, rgba, &text) == 0;
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = path + ": " + (written ? std::string("write failed") : std::string(text.message));
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace host
