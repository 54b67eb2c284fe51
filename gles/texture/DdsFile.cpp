/*
 * Reads a DDS header over S3TC blocks and lists where each mip level lies in the file; it also
 * builds the single level of bare S3TC data. readDds checks the magic, flags, FourCC and sizes,
 * then walks levels from the header's end, halving each side, until the count or the bytes run
 * out.
 */
#include "texture/DdsFile.h"
#include <cstring>

namespace gles {

namespace {

    constexpr long long kHeaderEnd = 88; // through the FourCC
    constexpr uint8_t kUncompressedRgb = 0x40;

    bool kindOf(const uint8_t* fourCC, S3tcKind& kind)
    {
        static constexpr struct {
            const char* name;
            S3tcKind kind;
        } kinds[] = { { "DXT1", S3tcKind::Dxt1 }, { "DXT2", S3tcKind::Dxt2 }, { "DXT3", S3tcKind::Dxt3 },
            { "DXT4", S3tcKind::Dxt4 }, { "DXT5", S3tcKind::Dxt5 } };
        for (const auto& k : kinds)
            if (std::memcmp(fourCC, k.name, 4) == 0) {
                kind = k.kind;
                return true;
            }
        return false;
    }

    int log2Floor(uint32_t v)
    {
        int n = 0;
        while (v >>= 1)
            ++n;
        return n;
    }

} // namespace

bool isDds(const uint8_t* data, long long available) { return available >= 4 && readLe32(data) == kDdsMagic; }

DdsTexture readDds(const uint8_t* data, long long available, int firstLevel, int maxSide)
{
    DdsTexture texture;
    // Files flagged as uncompressed RGB in the pixel-format flags at byte 80 give no levels; so do
    // files too short for the fields read below.
    if (!isDds(data, available) || available < kHeaderEnd || (data[80] & kUncompressedRgb))
        return texture;
    uint32_t height = readLe32(data + 12);
    uint32_t width = readLe32(data + 16);
    // A mip count of 2^31 or more reads as negative and is rejected; a count of 0 means one level.
    int32_t count = static_cast<int32_t>(readLe32(data + 28));
    if (count < 0 || !kindOf(data + 84, texture.kind))
        return texture;
    if (width == 0 || height == 0 || width > uint32_t(maxSide) || height > uint32_t(maxSide))
        return texture;
    if (count == 0)
        count = 1;
    // Caps the count at a full chain: 8 x 4 gives log2Floor(8) + 1 = 4 levels (8x4, 4x2, 2x1,
    // 1x1).
    int most = log2Floor(width > height ? width : height) + 1;
    if (count > most)
        count = most;
    long long offset = 4 + static_cast<long long>(readLe32(data + 4));
    int w = int(width);
    int h = int(height);
    for (int i = 0; i < count; ++i) {
        long long bytes = s3tcLevelBytes(texture.kind, w, h);
        // A level that would run past the data ends the list, and the levels before it are kept.
        if (offset + bytes > available)
            break;
        texture.levels.push_back({ firstLevel + i, w, h, offset, bytes });
        offset += bytes;
        w = w > 1 ? w >> 1 : 1;
        h = h > 1 ? h >> 1 : 1;
    }
    return texture;
}

std::vector<TextureLevel> bareS3tcLevels(
    S3tcKind kind, int width, int height, long long available, int level, int maxSide)
{
    long long bytes = s3tcLevelBytes(kind, width, height);
    if (bytes < 0 || width > maxSide || height > maxSide || bytes > available)
        return {};
    return { { level, width, height, 0, bytes } };
}

} // namespace gles
