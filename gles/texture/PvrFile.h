#pragma once
// PVR version 2 texture files: the 52-byte header and the levels that follow it, largest first.
#include "texture/TextureLevel.h"

namespace gles {

inline constexpr uint32_t kPvrTag = 0x21525650; // "PVR!"
inline constexpr long long kPvrHeaderBytes = 52;

struct PvrUpload {
    bool compressed = false; // PVRTC blocks
    bool twoBits = false; // compressed: 2 bits per texel, else 4
    int format = 0; // uncompressed: GL format and texel type
    int type = 0;
    int bytesPerTexel = 0; // uncompressed: what GL reads per texel
};

struct PvrTexture {
    PvrUpload upload;
    std::vector<TextureLevel> levels;
};

// Whether the data is a PVR file: more than 51 bytes and the tag at byte 44.
bool isPvr(const uint8_t* data, long long imageSize, long long available);

// The levels of a PVR file, from GL level `firstLevel` on, within `limit` bytes (the smaller of the image size
// and the data there is). Each level halves both sides, up to the level whose width or height would become 0
// or whose data reaches the image size. Empty for an unknown pixel type, a side that is not positive, a file
// not longer than its header, a side above maxSide, and a first level that does not fit; the levels stop at
// the first one that does not fit.
PvrTexture readPvr(const uint8_t* data, long long imageSize, long long limit, int firstLevel, int maxSide);

} // namespace gles
