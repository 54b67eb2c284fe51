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

// Decodes in two steps, so that the caller can size the destination (a texture's buffer, say) from the header
// and the rows land there at once, with no second buffer and no copy.
class PngReader {
public:
    // Reads the header; width and height stay 0 when the data is not a PNG within the limits.
    PngReader(const uint8_t* data, size_t length);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Writes row y's width x 4 bytes at base + y * rowStride and nothing else; false for damaged data (the
    // rows may then be partly written). Only one read per reader.
    bool readInto(uint8_t* base, size_t rowStride);

    struct State; // libpng's side, kept out of this header

private:
    State* m_state = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace imagedecode
