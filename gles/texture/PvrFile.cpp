/*
 * Recognises PVR files by the tag at byte 44 and lists their levels for upload. readPvr takes
 * height, width, pixel type and bits per texel from the header, turns the pixel type into upload
 * parameters with uploadOf, then walks the data from the end of the header, halving both sides per
 * level and recording each level's offset and the bytes GL will read.
 */
#include "texture/PvrFile.h"
#include <GLES/gl.h>

namespace gles {

namespace {

    bool uploadOf(int pixelType, PvrUpload& upload)
    {
        // Pixel types 12, 13 and 24 become 2-bit PVRTC and 14, 15 and 25 become 4-bit PVRTC; the
        // others carry the GL format, texel type and bytes per texel, and any other value rejects
        // the file.
        switch (pixelType) {
        case 12:
        case 13:
        case 24:
            upload = { true, true, 0, 0, 0 };
            return true;
        case 14:
        case 15:
        case 25:
            upload = { true, false, 0, 0, 0 };
            return true;
        case 16:
            upload = { false, false, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2 };
            return true;
        case 17:
            upload = { false, false, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2 };
            return true;
        case 18:
            upload = { false, false, GL_RGBA, GL_UNSIGNED_BYTE, 4 };
            return true;
        case 19:
            upload = { false, false, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2 };
            return true;
        case 21:
            upload = { false, false, GL_RGB, GL_UNSIGNED_BYTE, 3 };
            return true;
        case 22:
            upload = { false, false, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1 };
            return true;
        case 23:
            upload = { false, false, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2 };
            return true;
        default:
            return false;
        }
    }

} // namespace

bool isPvr(const uint8_t* data, long long imageSize, long long available)
{
    return imageSize > 51 && available >= kPvrHeaderBytes && readLe32(data + 44) == kPvrTag;
}

PvrTexture readPvr(const uint8_t* data, long long imageSize, long long limit, int firstLevel, int maxSide)
{
    PvrTexture texture;
    if (limit < kPvrHeaderBytes)
        return texture;
    // Cast through int32_t so a header side of 2^31 or more comes out negative and is refused
    // below.
    int height = static_cast<int32_t>(readLe32(data + 4));
    int width = static_cast<int32_t>(readLe32(data + 8));
    int pixelType = data[16];
    long long bitsPerTexel = static_cast<int32_t>(readLe32(data + 24));
    if (!uploadOf(pixelType, texture.upload) || imageSize <= kPvrHeaderBytes || width <= 0 || height <= 0)
        return texture;
    // Sides within the GL limit also keep every size below in 64-bit range.
    if (width > maxSide || height > maxSide)
        return texture;
    long long offset = kPvrHeaderBytes;
    long long w = width;
    long long h = height;
    for (int level = firstLevel;; ++level) {
        long long step; // how far the next level begins
        long long needed; // what GL reads for this level
        if (texture.upload.compressed) {
            long long b = texture.upload.twoBits ? 2 : 4;
            // Sides are clamped to the minimum block grid: at 4 bits, 16 x 16 gives 16 * 64 / 8 =
            // 128 bytes, while 4 x 4 still takes 8 * 32 / 8 = 32.
            step = ((h > 8 ? h : 8) * (b * w > 32 ? b * w : 32)) / 8;
            needed = step;
        } else {
            // The header's bits per texel step from level to level; GL reads by the texel type, so a header
            // that claims fewer bits cannot make it read past the data.
            if (bitsPerTexel <= 0 || bitsPerTexel > 128)
                break;
            step = (w * h * bitsPerTexel + 7) / 8;
            needed = w * h * texture.upload.bytesPerTexel;
        }
        // Both what GL reads and where the next level starts must fit: a 4 x 4 RGBA level with 16
        // header bits steps 32 bytes but needs 64 within the limit.
        if (offset + (needed > step ? needed : step) > limit)
            break;
        texture.levels.push_back({ level, int(w), int(h), offset, needed });
        offset += step;
        w >>= 1;
        // Width is checked before height halves, so a 1 x 4 level ends the chain rather than
        // producing a 0-wide level.
        if (offset >= imageSize || w == 0)
            break;
        h >>= 1;
        if (h == 0)
            break;
    }
    return texture;
}

} // namespace gles
