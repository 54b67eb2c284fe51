/*
 * Decodes S3TC blocks in software. colourBlock builds a four-entry RGBA palette from two 5-6-5
 * endpoints and picks each texel's entry by a 2-bit index; explicitAlpha and interpolatedAlpha
 * then overwrite the alpha byte for DXT2 to DXT5. decodeS3tcLevel walks the blocks in row order,
 * copies the texels that lie inside the level, and divides out premultiplied alpha for DXT2 and
 * DXT4.
 */
#include "texture/S3tcDecoder.h"
#include <cstring>

namespace gles {

namespace {

    uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

    // 5-6-5 to 8 bits per channel with the low bits set (green's lowest bit always reads as 1).
    void expand565(uint16_t c, int out[3])
    {
        // For example 0xFFFF expands to 251, 255, 251.
        out[0] = ((c >> 11) << 3) | 3;
        out[1] = (((c >> 5) & 0x3F) << 2) | 7;
        out[2] = ((c & 0x1F) << 3) | 3;
    }

    void colourBlock(const uint8_t* block, bool fourColoursAlways, uint8_t texels[16][4])
    {
        uint16_t c0 = le16(block);
        uint16_t c1 = le16(block + 2);
        int a[3];
        int b[3];
        expand565(c0, a);
        expand565(c1, b);
        uint8_t palette[4][4] = {};
        // Without four colours, index 2 is the midpoint and index 3 stays the zeroed palette
        // entry: black with alpha 0. DXT2 to DXT5 always use four.
        bool fourColours = fourColoursAlways || c0 > c1;
        for (int ch = 0; ch < 3; ++ch) {
            palette[0][ch] = uint8_t(a[ch]);
            palette[1][ch] = uint8_t(b[ch]);
            if (fourColours) {
                palette[2][ch] = uint8_t((2 * a[ch] + b[ch]) / 3);
                palette[3][ch] = uint8_t((a[ch] + 2 * b[ch]) / 3);
            } else {
                palette[2][ch] = uint8_t((a[ch] + b[ch]) / 2);
            }
        }
        palette[0][3] = palette[1][3] = palette[2][3] = 255;
        palette[3][3] = fourColours ? 255 : 0;
        for (int k = 0; k < 16; ++k) {
            // Each row of texels is one byte after the endpoints, two bits per column: texel 6
            // reads bits 4 and 5 of byte 5.
            int index = (block[4 + k / 4] >> (2 * (k % 4))) & 3;
            std::memcpy(texels[k], palette[index], 4);
        }
    }

    void explicitAlpha(const uint8_t* block, uint8_t texels[16][4])
    {
        for (int k = 0; k < 16; ++k) {
            // Even texels take the low nibble; times 17 maps 0 to 15 onto 0 to 255.
            int nibble = (block[k / 2] >> (k % 2 ? 4 : 0)) & 0xF;
            texels[k][3] = uint8_t(nibble * 17);
        }
    }

    void interpolatedAlpha(const uint8_t* block, uint8_t texels[16][4])
    {
        int a0 = block[0];
        int a1 = block[1];
        int table[8] = { a0, a1 };
        // a0 above a1 gives six interpolated steps; otherwise four, with fixed 0 and 255 at
        // indices 6 and 7. With a0 = 255 and a1 = 0, index 2 is 6 * 255 / 7 = 218.
        if (a0 > a1) {
            for (int i = 1; i <= 6; ++i)
                table[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        } else {
            for (int i = 1; i <= 4; ++i)
                table[i + 1] = ((5 - i) * a0 + i * a1) / 5;
            table[6] = 0;
            table[7] = 255;
        }
        // The 16 three-bit indices fill the 48 bits of bytes 2 to 7, read little-endian.
        uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= uint64_t(block[2 + i]) << (8 * i);
        for (int k = 0; k < 16; ++k)
            texels[k][3] = uint8_t(table[(bits >> (3 * k)) & 7]);
    }

} // namespace

int s3tcBlockBytes(S3tcKind kind) { return kind == S3tcKind::Dxt1 ? 8 : 16; }

long long s3tcLevelBytes(S3tcKind kind, int width, int height)
{
    if (width <= 0 || height <= 0)
        return -1;
    // Partial blocks count whole: a 5 x 3 DXT1 level needs 2 * 1 * 8 = 16 bytes.
    return ((static_cast<long long>(width) + 3) / 4) * ((static_cast<long long>(height) + 3) / 4)
        * s3tcBlockBytes(kind);
}

void decodeS3tcBlock(S3tcKind kind, const uint8_t* block, uint8_t texels[16][4])
{
    switch (kind) {
    case S3tcKind::Dxt1:
        colourBlock(block, false, texels);
        break;
    case S3tcKind::Dxt2:
    case S3tcKind::Dxt3:
        // Colour first, since colourBlock writes alpha 255 into every texel and the alpha block
        // then overwrites it.
        colourBlock(block + 8, true, texels);
        explicitAlpha(block, texels);
        break;
    case S3tcKind::Dxt4:
    case S3tcKind::Dxt5:
        colourBlock(block + 8, true, texels);
        interpolatedAlpha(block, texels);
        break;
    }
}

void decodeS3tcLevel(S3tcKind kind, const uint8_t* blocks, int width, int height, uint8_t* rgba)
{
    const int blockBytes = s3tcBlockBytes(kind);
    const bool premultiplied = kind == S3tcKind::Dxt2 || kind == S3tcKind::Dxt4;
    uint8_t texels[16][4];
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4) {
            decodeS3tcBlock(kind, blocks, texels);
            blocks += blockBytes;
            for (int k = 0; k < 16; ++k) {
                int x = bx + k % 4;
                int y = by + k / 4;
                // Edge blocks of a level whose sides are not multiples of 4 are decoded in full,
                // and their texels past the level are dropped.
                if (x >= width || y >= height)
                    continue;
                uint8_t* out = rgba + (static_cast<size_t>(y) * size_t(width) + size_t(x)) * 4;
                std::memcpy(out, texels[k], 4);
                // Colours above their alpha would divide out past 255; they stay at full intensity instead.
                if (premultiplied && out[3] != 0)
                    for (int ch = 0; ch < 3; ++ch) {
                        // Colour 64 with alpha 128 becomes 64 * 255 / 128 = 127.
                        int v = out[ch] * 255 / out[3];
                        out[ch] = uint8_t(v > 255 ? 255 : v);
                    }
            }
        }
    }
}

} // namespace gles
