#pragma once
// Software decoding of PVRTC (version 1, 2 and 4 bits per texel) into RGBA bytes, rows top first. The driver
// has no PVRTC, so textures in it are decoded and uploaded as plain RGBA.
#include <cstdint>

namespace gles {

// Bytes of a PVRTC level: at least 2 x 2 blocks of 4 x 4 (4 bits) or 8 x 4 (2 bits) texels, 8 bytes each.
// -1 for a side that is not positive.
long long pvrtcLevelBytes(int width, int height, bool twoBits);

// Whether the decoder takes a level of this size: both sides powers of two (the block order needs them).
bool pvrtcDecodable(int width, int height);

// Decodes one level whose pvrtcLevelBytes the caller has in `data` into width x height x 4 bytes.
void decodePvrtcLevel(const uint8_t* data, int width, int height, bool twoBits, uint8_t* rgba);

} // namespace gles
