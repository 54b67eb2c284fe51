/*
 * Checks and decodes the pixel data of image resources into one byte per palette index or four
 * bytes per full-colour pixel. Every entry point first checks the size limits, then reads the mode
 * byte through body. couldHold gives a lower bound on the bytes needed, so a caller can reject
 * data before allocating the output that the decoders then fill.
 */
#include "engine/images/ImagePixels.h"
#include "host/ImageCodecs.h"
#include <cstring>

namespace engine::imagepixels {

namespace {

    // A mode byte equal to this marks run-length data; any other value means plain pixels.
    constexpr uint8_t kRunLengthEncoded = 0;

    // The bytes after the mode byte, or false when even the mode byte is missing.
    bool body(const uint8_t* data, size_t length, size_t offset, size_t& start, bool& rle)
    {
        if (offset >= length)
            return false;
        rle = data[offset] == kRunLengthEncoded;
        start = offset + 1;
        return true;
    }

} // namespace

int bitsPerPixel(int colours)
{
    // For example, 3 colours take 2 bits and 17 or more take 8.
    if (colours <= 2)
        return 1;
    if (colours <= 4)
        return 2;
    if (colours <= 16)
        return 4;
    return 8;
}

bool sizeAcceptable(int width, int height)
{
    // The product is taken in size_t so a large width times height cannot overflow int.
    return width > 0 && height > 0 && width <= host::kMaxImageSide && height <= host::kMaxImageSide
        && size_t(width) * size_t(height) <= host::kMaxImagePixels;
}

bool couldHold(const uint8_t* data, size_t length, size_t offset, int width, int height, int colours, bool fullColour)
{
    size_t at;
    bool rle;
    if (!sizeAcceptable(width, height) || !body(data, length, offset, at, rle))
        return false;
    size_t pixels = size_t(width) * size_t(height);
    size_t available = length - at;
    // A full-colour run is 5 bytes covering up to 256 pixels, so 1,000 pixels need at least 4
    // runs, 20 bytes.
    if (fullColour)
        return rle ? (pixels + 255) / 256 * 5 <= available : pixels * 4 <= available;
    int bits = bitsPerPixel(colours);
    if (!rle)
        return (pixels * size_t(bits) + 7) / 8 <= available;
    // An 8-bit run is 2 bytes covering up to 256 pixels.
    if (bits == 8)
        return (pixels + 255) / 256 * 2 <= available;
    // Below 8 bits each run is one byte whose low 8 - bits bits hold the count; with 4 bits one
    // byte covers up to 16 pixels.
    size_t perByte = size_t(1) << (8 - bits);
    return (pixels + perByte - 1) / perByte <= available;
}

bool decodePaletted(const uint8_t* data, size_t length, size_t offset, int width, int height, int colours, uint8_t* out)
{
    size_t at;
    bool rle;
    if (!sizeAcceptable(width, height) || !body(data, length, offset, at, rle))
        return false;
    size_t pixels = size_t(width) * size_t(height);
    int bits = bitsPerPixel(colours);
    if (!rle) {
        // One continuous bit stream, the first pixel in the lowest bits of the first byte.
        if ((pixels * size_t(bits) + 7) / 8 > length - at)
            return false;
        uint32_t mask = (1u << bits) - 1;
        for (size_t i = 0; i < pixels; ++i) {
            size_t bit = i * size_t(bits);
            // With 2 bits, pixel 5 starts at bit 10: byte 1, shifted right by 2.
            out[i] = uint8_t((data[at + bit / 8] >> (bit % 8)) & mask);
        }
        return true;
    }
    size_t made = 0;
    while (made < pixels) {
        uint8_t index;
        size_t run;
        if (bits == 8) {
            if (length - at < 2)
                return false;
            index = data[at];
            // The stored count is one less than the run, so 0 means one pixel.
            run = size_t(data[at + 1]) + 1;
            at += 2;
        } else {
            if (at >= length)
                return false;
            uint8_t b = data[at++];
            // The index sits in the high bits and count minus one in the low bits; with 4 bits,
            // 0x3A gives index 3 and a run of 11.
            index = uint8_t(b >> (8 - bits));
            run = size_t(b & ((1u << (8 - bits)) - 1)) + 1;
        }
        // A run that reaches past the last pixel is cut, so out is never written beyond width x
        // height.
        if (run > pixels - made)
            run = pixels - made;
        std::memset(out + made, index, run);
        made += run;
    }
    return true;
}

bool decodeFullColour(const uint8_t* data, size_t length, size_t offset, int width, int height, uint8_t* out)
{
    size_t at;
    bool rle;
    if (!sizeAcceptable(width, height) || !body(data, length, offset, at, rle))
        return false;
    size_t pixels = size_t(width) * size_t(height);
    if (!rle) {
        if (pixels * 4 > length - at)
            return false;
        // Plain full colour is copied unchanged, four bytes per pixel in the order the data holds.
        std::memcpy(out, data + at, pixels * 4);
        return true;
    }
    size_t made = 0;
    while (made < pixels) {
        if (length - at < 5)
            return false;
        const uint8_t* pixel = data + at;
        // Four pixel bytes, then count minus one.
        size_t run = size_t(data[at + 4]) + 1;
        at += 5;
        if (run > pixels - made)
            run = pixels - made;
        for (size_t i = 0; i < run; ++i)
            std::memcpy(out + (made + i) * 4, pixel, 4);
        made += run;
    }
    return true;
}

} // namespace engine::imagepixels
