#include "decode/PngDecoder.h"
#include "host/ImageCodecs.h"
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace imagedecode {

namespace {

    struct MemorySource {
        const uint8_t* base;
        size_t length;
        size_t position;
    };

    // libpng asks for exact counts; a request past the end of the data is an error, not a read.
    void readFromMemory(png_structp png, png_bytep out, size_t count)
    {
        auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
        if (count > source->length - source->position)
            png_error(png, "PNG data ends early");
        std::memcpy(out, source->base + source->position, count);
        source->position += count;
    }

    void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    void onWarning(png_structp, png_const_charp) { }

    struct Decode {
        png_structp png = nullptr;
        png_infop info = nullptr;
        MemorySource source {};
        uint8_t* pixels = nullptr;
        png_bytep* rows = nullptr;
        int width = 0;
        int height = 0;
    };

    // Nothing in this frame has a destructor: a libpng error long-jumps back to the setjmp below. Whatever was
    // allocated is in *d, which the caller frees.
    bool readImage(Decode* d)
    {
        if (setjmp(png_jmpbuf(d->png)))
            return false;
        png_set_read_fn(d->png, &d->source, readFromMemory);
        png_set_user_limits(d->png, host::kMaxImageSide, host::kMaxImageSide);
        png_read_info(d->png, d->info);
        png_uint_32 width = 0, height = 0;
        int bitDepth = 0, colorType = 0;
        png_get_IHDR(d->png, d->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
        if (width == 0 || height == 0 || size_t(width) * size_t(height) > host::kMaxImagePixels)
            return false;

        png_set_strip_16(d->png);
        png_set_packing(d->png);
        if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
            png_set_expand(d->png);
        if (colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_expand(d->png);
        if (png_get_valid(d->png, d->info, PNG_INFO_tRNS))
            png_set_expand(d->png);
        // Grey rows would otherwise hold two bytes per pixel.
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(d->png);
        png_set_filler(d->png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(d->png);
        png_read_update_info(d->png, d->info);
        if (png_get_rowbytes(d->png, d->info) != size_t(width) * 4)
            return false;

        size_t rowBytes = size_t(width) * 4;
        d->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * height));
        d->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
        if (!d->pixels || !d->rows)
            return false;
        for (png_uint_32 y = 0; y < height; ++y)
            d->rows[y] = d->pixels + rowBytes * y;
        // All passes of an interlaced image land in the finished rows.
        png_read_image(d->png, d->rows);
        png_read_end(d->png, nullptr);
        d->width = int(width);
        d->height = int(height);
        return true;
    }

} // namespace

bool isPng(const uint8_t* data, size_t length) { return length >= 8 && png_sig_cmp(data, 0, 8) == 0; }

bool decodePng(const uint8_t* data, size_t length, DecodedPixels& out)
{
    if (!data || !isPng(data, length))
        return false;
    Decode d;
    d.source = { data, length, 0 };
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!d.png)
        return false;
    d.info = png_create_info_struct(d.png);
    bool ok = d.info && readImage(&d);
    png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    std::free(d.rows);
    if (!ok) {
        std::free(d.pixels);
        return false;
    }
    out.width = d.width;
    out.height = d.height;
    out.rgba = d.pixels;
    return true;
}

} // namespace imagedecode
