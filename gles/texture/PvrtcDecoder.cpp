// PVRTC stores per block two colours, A and B, and a modulation value per texel. A and B are samples of two
// low-resolution images taken at the block centres; each texel's A and B come from bilinear interpolation
// between the four nearest block centres (the texture wraps), and the modulation value blends them. Blocks
// are stored in Morton order with the vertical coordinate in the low bit.
#include "texture/PvrtcDecoder.h"
#include <stddef.h>
#include <vector>

namespace gles {

namespace {

    uint32_t le32(const uint8_t* p)
    {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }

    int widen4to5(int v) { return (v << 1) | (v >> 3); }

    // Colour A (low half of the colour word, bit 0 is the mode flag) and B (high half), as 5-bit red, green,
    // blue and 4-bit alpha.
    void unpackColours(uint32_t word, int a[4], int b[4])
    {
        uint32_t lo = word & 0xFFFF;
        if (lo & 0x8000) {
            a[0] = (lo >> 10) & 0x1F;
            a[1] = (lo >> 5) & 0x1F;
            a[2] = widen4to5((lo >> 1) & 0xF);
            a[3] = 0xF;
        } else {
            a[0] = widen4to5((lo >> 8) & 0xF);
            a[1] = widen4to5((lo >> 4) & 0xF);
            int b3 = (lo >> 1) & 7;
            a[2] = (b3 << 2) | (b3 >> 1);
            a[3] = ((lo >> 12) & 7) << 1;
        }
        uint32_t hi = word >> 16;
        if (hi & 0x8000) {
            b[0] = (hi >> 10) & 0x1F;
            b[1] = (hi >> 5) & 0x1F;
            b[2] = hi & 0x1F;
            b[3] = 0xF;
        } else {
            b[0] = widen4to5((hi >> 8) & 0xF);
            b[1] = widen4to5((hi >> 4) & 0xF);
            b[2] = widen4to5(hi & 0xF);
            b[3] = ((hi >> 12) & 7) << 1;
        }
    }

    bool powerOfTwo(long long v) { return v > 0 && (v & (v - 1)) == 0; }

    // Morton index of a block: bits of y and x interleaved, y lowest, up to the smaller side; the larger
    // side's remaining bits above.
    uint32_t blockIndex(uint32_t blocksX, uint32_t blocksY, uint32_t x, uint32_t y)
    {
        uint32_t minSide = blocksX < blocksY ? blocksX : blocksY;
        uint32_t index = 0;
        int shift = 0;
        for (uint32_t bit = 1; bit < minSide; bit <<= 1, ++shift) {
            if (y & bit)
                index |= 1u << (2 * shift);
            if (x & bit)
                index |= 1u << (2 * shift + 1);
        }
        uint32_t rest = (blocksX < blocksY ? y : x) >> shift;
        return index | rest << (2 * shift);
    }

    constexpr int kWeights[4] = { 0, 3, 5, 8 };
    constexpr int kPunchThrough = -1;

    struct Block {
        int a[4];
        int b[4];
    };

} // namespace

long long pvrtcLevelBytes(int width, int height, bool twoBits)
{
    if (width <= 0 || height <= 0)
        return -1;
    long long bw = twoBits ? 8 : 4;
    long long blocksX = width / bw < 2 ? 2 : width / bw;
    long long blocksY = height / 4 < 2 ? 2 : height / 4;
    return blocksX * blocksY * 8;
}

bool pvrtcDecodable(int width, int height) { return powerOfTwo(width) && powerOfTwo(height); }

void decodePvrtcLevel(const uint8_t* data, int width, int height, bool twoBits, uint8_t* rgba)
{
    const int bw = twoBits ? 8 : 4;
    const int bh = 4;
    const int blocksX = width / bw < 2 ? 2 : width / bw;
    const int blocksY = height / bh < 2 ? 2 : height / bh;
    const int fullW = blocksX * bw;
    const int fullH = blocksY * bh;

    std::vector<Block> blocks(size_t(blocksX) * size_t(blocksY));
    // Modulation weight (0 to 8) of every texel of the block grid, kPunchThrough for punch-through texels;
    // `pending` marks 2-bit texels still to be interpolated from their neighbours (1 both ways, 2 across,
    // 3 up and down).
    std::vector<int> weight(size_t(fullW) * size_t(fullH), 0);
    std::vector<uint8_t> pending(weight.size(), 0);
    auto texel = [&](int x, int y) -> size_t {
        x = (x % fullW + fullW) % fullW;
        y = (y % fullH + fullH) % fullH;
        return size_t(y) * size_t(fullW) + size_t(x);
    };

    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            const uint8_t* word
                = data + size_t(blockIndex(uint32_t(blocksX), uint32_t(blocksY), uint32_t(bx), uint32_t(by))) * 8;
            uint32_t modulation = le32(word);
            uint32_t colours = le32(word + 4);
            Block& block = blocks[size_t(by) * size_t(blocksX) + size_t(bx)];
            unpackColours(colours, block.a, block.b);
            bool modeFlag = colours & 1;
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    size_t at = texel(bx * bw + x, by * bh + y);
                    if (!twoBits) {
                        int value = (modulation >> (2 * (y * 4 + x))) & 3;
                        weight[at] = modeFlag ? (value == 0 ? 0
                                             : value == 3   ? 8
                                             : value == 2   ? kPunchThrough
                                                            : 4)
                                              : kWeights[value];
                    } else if (!modeFlag) {
                        weight[at] = (modulation >> (y * 8 + x)) & 1 ? 8 : 0;
                    }
                }
            if (twoBits && modeFlag) {
                // Half the texels, in a checkerboard, carry 2-bit values; bits 0 and 20 double as the choice of
                // how the others are interpolated, and take the value of their neighbour bit.
                uint8_t how = 1;
                if (modulation & 1) {
                    how = (modulation & (1u << 20)) ? 3 : 2;
                    modulation = (modulation & (1u << 21)) ? modulation | (1u << 20) : modulation & ~(1u << 20);
                }
                modulation = (modulation & 2) ? modulation | 1u : modulation & ~1u;
                for (int y = 0; y < bh; ++y)
                    for (int x = 0; x < bw; ++x) {
                        size_t at = texel(bx * bw + x, by * bh + y);
                        if (((x ^ y) & 1) == 0) {
                            weight[at] = kWeights[modulation & 3];
                            modulation >>= 2;
                        } else {
                            pending[at] = how;
                        }
                    }
            }
        }
    }
    if (twoBits) {
        std::vector<int> stored = weight;
        for (int y = 0; y < fullH; ++y)
            for (int x = 0; x < fullW; ++x) {
                size_t at = texel(x, y);
                int l = stored[texel(x - 1, y)], r = stored[texel(x + 1, y)];
                int u = stored[texel(x, y - 1)], d = stored[texel(x, y + 1)];
                if (pending[at] == 1)
                    weight[at] = (l + r + u + d + 2) / 4;
                else if (pending[at] == 2)
                    weight[at] = (l + r + 1) / 2;
                else if (pending[at] == 3)
                    weight[at] = (u + d + 1) / 2;
            }
    }

    const int scale = bw * bh;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The four block centres around the texel, and its offset from the top-left one.
            int px = x - bw / 2;
            int py = y - bh / 2;
            int bx0 = px >= 0 ? px / bw : -1;
            int by0 = py >= 0 ? py / bh : -1;
            int fx = px - bx0 * bw;
            int fy = py - by0 * bh;
            auto at = [&](int bx, int by) -> const Block& {
                bx = (bx + blocksX) % blocksX;
                by = (by + blocksY) % blocksY;
                return blocks[size_t(by) * size_t(blocksX) + size_t(bx)];
            };
            const Block& p = at(bx0, by0);
            const Block& q = at(bx0 + 1, by0);
            const Block& r = at(bx0, by0 + 1);
            const Block& s = at(bx0 + 1, by0 + 1);
            int wp = (bw - fx) * (bh - fy), wq = fx * (bh - fy), wr = (bw - fx) * fy, ws = fx * fy;
            int colourA[4];
            int colourB[4];
            for (int ch = 0; ch < 4; ++ch) {
                int va = p.a[ch] * wp + q.a[ch] * wq + r.a[ch] * wr + s.a[ch] * ws;
                int vb = p.b[ch] * wp + q.b[ch] * wq + r.b[ch] * wr + s.b[ch] * ws;
                // va is the 5-bit (alpha: 4-bit) value times scale; widen it to 8 bits.
                if (ch < 3) {
                    colourA[ch] = scale == 16 ? (va >> 6) + (va >> 1) : (va >> 7) + (va >> 2);
                    colourB[ch] = scale == 16 ? (vb >> 6) + (vb >> 1) : (vb >> 7) + (vb >> 2);
                } else {
                    colourA[ch] = scale == 16 ? (va >> 4) + va : (va >> 5) + (va >> 1);
                    colourB[ch] = scale == 16 ? (vb >> 4) + vb : (vb >> 5) + (vb >> 1);
                }
            }
            int w = weight[texel(x, y)];
            bool punchThrough = w == kPunchThrough;
            if (punchThrough)
                w = 4;
            uint8_t* out = rgba + (size_t(y) * size_t(width) + size_t(x)) * 4;
            for (int ch = 0; ch < 4; ++ch)
                out[ch] = uint8_t((colourA[ch] * (8 - w) + colourB[ch] * w) / 8);
            if (punchThrough)
                out[3] = 0;
        }
    }
}

} // namespace gles
