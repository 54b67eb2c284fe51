#pragma once
// DDS files of S3TC blocks: the header, and the levels the data really holds.
#include "texture/S3tcDecoder.h"
#include "texture/TextureLevel.h"

namespace gles {

inline constexpr uint32_t kDdsMagic = 0x20534444; // "DDS "

struct DdsTexture {
    S3tcKind kind = S3tcKind::Dxt1;
    std::vector<TextureLevel> levels;
};

// Whether the data begins with "DDS ".
bool isDds(const uint8_t* data, long long available);

// The levels of a DDS file of `available` bytes, from GL level `firstLevel` on. Empty when the file is
// uncompressed RGB, has a negative level count, an unknown FourCC, a side that is 0 or above maxSide, or is cut
// short before its first level. Sides halve down to 1; the count stops at the 1 x 1 level and at the first
// level whose blocks run past the data.
DdsTexture readDds(const uint8_t* data, long long available, int firstLevel, int maxSide);

// Levels of bare S3TC blocks: the one level of the caller's size, when its blocks fit.
std::vector<TextureLevel> bareS3tcLevels(
    S3tcKind kind, int width, int height, long long available, int level, int maxSide);

} // namespace gles
