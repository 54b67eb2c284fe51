#pragma once
// PNG to bytes R, G, B, A through libpng. Every colour type and bit depth (grey, grey with alpha, palette,
// tRNS, 16-bit, interlaced) arrives as 8-bit RGBA. The reader never leaves the given bytes, and images larger
// than the host's limits are refused.
#include <cstddef>
#include <cstdint>

namespace imagedecode {

struct DecodedPixels {
    int width = 0;
    int height = 0;
    uint8_t* rgba = nullptr; // width x height x 4 bytes from the C allocator; the receiver frees it
};

// True when data starts with the full 8-byte PNG signature.
bool isPng(const uint8_t* data, size_t length);

// False (nothing allocated) for data that is not a complete, valid PNG.
bool decodePng(const uint8_t* data, size_t length, DecodedPixels& out);

} // namespace imagedecode
