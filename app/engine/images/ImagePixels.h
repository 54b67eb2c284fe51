#pragma once
// Encoded pixel data of header-form image resources (kind 2): a mode byte, then run-length encoded or plain
// pixels, paletted (1, 2, 4 or 8 bits per index) or full colour (alpha, red, green, blue). Every read is checked
// against the data's end; runs that reach past the last pixel are cut there.
#include <cstddef>
#include <cstdint>

namespace engine::imagepixels {

// Bits per palette index for a palette of the given number of colours.
int bitsPerPixel(int colours);

// Largest width x height the decoders accept (the platform image limits).
bool sizeAcceptable(int width, int height);

// Whether data from offset on could hold width x height pixels at all (the least a run-length encoding needs),
// checked before the output is allocated so a tiny resource cannot ask for a huge one.
bool couldHold(const uint8_t* data, size_t length, size_t offset, int width, int height, int colours, bool fullColour);

// Decode into out (width x height bytes, or width x height x 4 for full colour). False when the data end
// before every pixel is made; out is then partly written.
bool decodePaletted(
    const uint8_t* data, size_t length, size_t offset, int width, int height, int colours, uint8_t* out);
bool decodeFullColour(const uint8_t* data, size_t length, size_t offset, int width, int height, uint8_t* out);

} // namespace engine::imagepixels
