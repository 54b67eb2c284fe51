#pragma once
// Builds complete PNG files in memory from palettes and pixels, so the platform's decoder can make images of
// them. Nothing is compressed: the rows go into deflate stored blocks of whole rows (at most 64,000 bytes each)
// inside a zlib stream, with the CRC-32 and Adler-32 computed over the bytes in place.
#include "JArray.h"
#include "javax/microedition/lcdui/Image.h"
#include <cstddef>
#include <cstdint>

namespace engine {

class PngBuilder {
public:
    using Image = javax::microedition::lcdui::Image;
    using Bytes = JavaPtr<JArray<signed char>>;

    static constexpr int PARAM_VZ_PNGHANDLER_USE_CREATERGBIMAGE = 0;
    static constexpr int PARAM_VZ_PNGHANDLER_FAST_MUTABLE_IMAGE = 0;
    // Most data bytes one stored block carries; a block holds whole rows only.
    static constexpr int kMaxStoredBlock = 64000;

    // A paletted file (colour type 3). palette: 4 bytes per colour, alpha, red, green, blue. raw false: pixels
    // are packed rows of depth bits per pixel; raw true: pixels are the complete IDAT contents, copied as they
    // are. Null when the file cannot be made: no colours or more than 256, a depth other than 1, 2, 4 or 8, a
    // row that does not fit one stored block, a size that is not positive, or too few pixel bytes.
    static Bytes pngCreateByteArray(int width, int height, int depth, Bytes palette, Bytes pixels, bool raw);
    // A true-colour file from 4-byte alpha, red, green, blue pixels: colour type 2 when every alpha is 255,
    // else 6. Null for the same reasons as above.
    static Bytes pngCreateByteArray(int width, int height, Bytes argb);
    // The same files decoded into immutable images; null when the file cannot be made or does not decode.
    static JavaPtr<Image> pngCreateImage(int width, int height, int depth, Bytes palette, Bytes pixels, bool raw);
    static JavaPtr<Image> pngCreateImage(int width, int height, Bytes argb);
    // A mutable image of the same size with the image drawn into it at (0, 0).
    static JavaPtr<Image> pngMakeMutable(JavaPtr<Image> image);
    static JavaPtr<Image> createRGBImage(JavaPtr<JArray<int>> argb, int width, int height, bool processAlpha);

    // The CRC-32 lookup table of the PNG standard (256 entries), made at compile time.
    static const uint32_t* pngCalcCrcTable();
    // CRC-32 of the length bytes ending just before index end; 0 when length is 0 or less or the range lies
    // outside the array.
    static int pngCalcCrc(Bytes data, int end, int length);
    // Adler-32 of the length bytes ending just before end, stepping over a 5-byte stored-block header after
    // every blockSize data bytes; 1 when length is 0 or less or the range lies outside the array.
    static int pngCalcAdler(Bytes data, int end, int length, int blockSize);
};

} // namespace engine
