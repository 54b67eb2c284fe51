/*
 * Converts a Raster to PNG bytes in memory with libpng, and reads PNG bytes back as RGBA. Encoding
 * packs the pixels into RGB or RGBA rows and gives libpng a write callback that appends to a Bytes
 * buffer. The write runs inside writeRows, which returns false when libpng's error handler jumps
 * back. The structs are destroyed before the result is reported. Decoding uses libpng's simplified
 * png_image API, which converts any input format to 8-bit RGBA.
 */
#include "Png.h"

#include <png.h>
#include <zlib.h>

namespace bundle {

namespace {

    // Passed to libpng as the I/O pointer; writeBytes appends each piece libpng emits to the
    // buffer it names.
    struct WriteState {
        Bytes* out;
    };

    void writeBytes(png_structp png, png_bytep data, png_size_t length)
    {
        auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
        state->out->insert(state->out->end(), data, data + length);
    }

    // Output goes to memory, so there is nothing to flush.
    void flushNothing(png_structp) { }

    // Kept free of C++ objects with destructors: libpng leaves through longjmp on failure.
    bool writeRows(png_structp png, png_infop info, int width, int height, int colourType, png_bytepp rows)
    {
        // setjmp returns nonzero when libpng's error handler jumps back here, which turns any
        // failure below into false.
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, Z_BEST_COMPRESSION);
        png_write_info(png, info);
        png_write_image(png, rows);
        png_write_end(png, info);
        return true;
    }

} // namespace

Bytes encodePng(const Raster& image)
{
    // When every pixel is opaque, alpha is dropped and each pixel shrinks from 4 bytes to 3; the
    // loop copies the first channels bytes of each RGBA pixel.
    bool opaque = image.opaque();
    int channels = opaque ? 3 : 4;
    std::vector<uint8_t> packed(size_t(image.width) * size_t(image.height) * size_t(channels));
    for (size_t p = 0, n = size_t(image.width) * size_t(image.height); p < n; ++p)
        for (int c = 0; c < channels; ++c)
            packed[p * size_t(channels) + size_t(c)] = image.rgba[p * 4 + size_t(c)];
    // libpng takes the rows as pointers into packed, which must outlive the write.
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] = packed.data() + size_t(y) * size_t(image.width) * size_t(channels);

    Bytes out;
    WriteState state { &out };
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng does not start");
    }
    png_set_write_fn(png, &state, writeBytes, flushNothing);
    bool ok = writeRows(
        png, info, image.width, image.height, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, rows.data());
    // The structs are destroyed on success and on failure alike, before any throw.
    png_destroy_write_struct(&png, &info);
    if (!ok)
        throw std::runtime_error(
            "libpng could not encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " image");
    return out;
}

Raster decodePng(const uint8_t* data, size_t size)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        throw FormatError(std::string("not a readable PNG: ") + image.message);
    // Each side is capped at 16384 before the raster is allocated, and what begin_read holds is
    // released before throwing.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        throw FormatError("PNG size out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    Raster raster(int(image.width), int(image.height));
    // A row stride of 0 lets libpng use tightly packed rows, which matches the Raster's layout.
    if (!png_image_finish_read(&image, nullptr, raster.rgba.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        throw FormatError("PNG does not decode: " + message);
    }
    return raster;
}

} // namespace bundle
