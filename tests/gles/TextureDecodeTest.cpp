// The software decoders: S3TC colour and alpha tables, premultiplied alpha, PVRTC colours and modulation.
#include "main/SampleTextures.h"
#include "texture/PvrtcDecoder.h"
#include "texture/S3tcDecoder.h"
#include <array>
#include <gtest/gtest.h>

using gles::S3tcKind;

namespace {

using Texel = std::array<int, 4>;

Texel texel(const uint8_t t[4]) { return { t[0], t[1], t[2], t[3] }; }

std::vector<uint8_t> withAlpha(const std::vector<uint8_t>& alpha, const std::array<uint8_t, 8>& colour)
{
    std::vector<uint8_t> block = alpha;
    block.insert(block.end(), colour.begin(), colour.end());
    return block;
}

} // namespace

TEST(S3tcDecoder, Dxt1FourColourPalette)
{
    // Red and blue; indices 0, 1, 2, 3 in the first row.
    auto block = sample::dxt1Block(0xF800, 0x001F, 0b11100100);
    uint8_t texels[16][4];
    gles::decodeS3tcBlock(S3tcKind::Dxt1, block.data(), texels);
    EXPECT_EQ(texel(texels[0]), (Texel { 251, 7, 3, 255 }));
    EXPECT_EQ(texel(texels[1]), (Texel { 3, 7, 251, 255 }));
    EXPECT_EQ(texel(texels[2]), (Texel { 168, 7, 85, 255 }));
    EXPECT_EQ(texel(texels[3]), (Texel { 85, 7, 168, 255 }));
}

TEST(S3tcDecoder, Dxt1ThreeColourModeHasTransparentBlack)
{
    auto block = sample::dxt1Block(0x07E0, 0x07E0, 0b11100100);
    uint8_t texels[16][4];
    gles::decodeS3tcBlock(S3tcKind::Dxt1, block.data(), texels);
    EXPECT_EQ(texel(texels[2]), (Texel { 3, 255, 3, 255 }));
    EXPECT_EQ(texel(texels[3]), (Texel { 0, 0, 0, 0 }));
    EXPECT_EQ(texel(texels[4]), (Texel { 3, 255, 3, 255 }));
}

TEST(S3tcDecoder, AlphaTables)
{
    struct Case {
        S3tcKind kind;
        std::vector<uint8_t> alpha;
        std::vector<int> expected; // alpha of texels 0 to 7
    };
    // DXT5 indices 0..7 for texels 0..7: 3 bits each, 0b111'110'101'100'011'010'001'000.
    const std::vector<uint8_t> ramp = { 0x88, 0xC6, 0xFA, 0, 0, 0 };
    auto dxt5 = [&](uint8_t a0, uint8_t a1) {
        std::vector<uint8_t> a = { a0, a1 };
        a.insert(a.end(), ramp.begin(), ramp.end());
        return a;
    };
    const Case cases[] = {
        { S3tcKind::Dxt3, { 0x1F, 0, 0, 0, 0, 0, 0, 0 }, { 255, 17, 0, 0, 0, 0, 0, 0 } },
        { S3tcKind::Dxt5, dxt5(255, 0), { 255, 0, 218, 182, 145, 109, 72, 36 } },
        { S3tcKind::Dxt5, dxt5(0, 255), { 0, 255, 51, 102, 153, 204, 0, 255 } },
    };
    for (const Case& c : cases) {
        auto block = withAlpha(c.alpha, sample::dxt1Block(0xFFFF, 0, 0));
        uint8_t texels[16][4];
        gles::decodeS3tcBlock(c.kind, block.data(), texels);
        std::vector<int> alphas;
        for (int k = 0; k < 8; ++k)
            alphas.push_back(texels[k][3]);
        EXPECT_EQ(alphas, c.expected);
    }
}

TEST(S3tcDecoder, PremultipliedAlphaIsUndoneAndClamped)
{
    // Reds 59 and 75 make palette entry 2 red (2 x 59 + 75) / 3 = 64; every texel takes entry 2.
    auto colour = sample::dxt1Block(uint16_t(7 << 11), uint16_t(9 << 11), 0xAAAAAAAA);
    const struct {
        uint8_t alpha;
        int red;
    } cases[] = { { 128, 127 }, { 255, 64 }, { 32, 255 /* 64 x 255 / 32 = 510, clamped */ }, { 0, 64 } };
    for (const auto& c : cases) {
        auto block = withAlpha({ c.alpha, c.alpha, 0, 0, 0, 0, 0, 0 }, colour);
        uint8_t rgba[4 * 4 * 4];
        gles::decodeS3tcLevel(S3tcKind::Dxt4, block.data(), 4, 4, rgba);
        EXPECT_EQ(rgba[0], c.red) << int(c.alpha);
        EXPECT_EQ(rgba[3], c.alpha);
        EXPECT_EQ(rgba[60], c.red);
    }
}

TEST(S3tcDecoder, PartialBlocksWriteOnlyTexelsInside)
{
    // 6 x 6 DXT5: four blocks, 36 texels; block k has its own colour.
    std::vector<uint8_t> blocks;
    const uint16_t colours[4] = { 0xF800, 0x07E0, 0x001F, 0xFFFF };
    for (uint16_t c : colours) {
        auto block = withAlpha({ 255, 255, 0, 0, 0, 0, 0, 0 }, sample::dxt1Block(c, c, 0));
        blocks.insert(blocks.end(), block.begin(), block.end());
    }
    ASSERT_EQ(gles::s3tcLevelBytes(S3tcKind::Dxt5, 6, 6), 64);
    std::vector<uint8_t> rgba(6 * 6 * 4 + 4, 0xEE);
    gles::decodeS3tcLevel(S3tcKind::Dxt5, blocks.data(), 6, 6, rgba.data());
    auto at = [&](int x, int y) {
        return Texel { rgba[(y * 6 + x) * 4], rgba[(y * 6 + x) * 4 + 1], rgba[(y * 6 + x) * 4 + 2],
            rgba[(y * 6 + x) * 4 + 3] };
    };
    EXPECT_EQ(at(3, 3), (Texel { 251, 7, 3, 255 }));
    EXPECT_EQ(at(5, 0), (Texel { 3, 255, 3, 255 }));
    EXPECT_EQ(at(0, 5), (Texel { 3, 7, 251, 255 }));
    EXPECT_EQ(at(5, 5), (Texel { 251, 255, 251, 255 }));
    EXPECT_EQ(rgba[6 * 6 * 4], 0xEE);
}

TEST(PvrtcDecoder, UniformBlocksGiveTheirColours)
{
    // Colour A red (31, 0, 0), B blue (0, 0, 31). At 4 bits a texel's modulation 0 gives A, 3 gives B, 1 gives
    // 3/8 of B; at 2 bits (one bit per texel) all zeros give A and all ones B.
    const struct {
        uint32_t modulation;
        Texel expected;
    } cases[] = { { 0x00000000, { 255, 0, 0, 255 } }, { 0xFFFFFFFF, { 0, 0, 255, 255 } },
        { 0x55555555, { 159, 0, 95, 255 } } };
    for (bool twoBits : { false, true }) {
        for (const auto& c : cases) {
            if (twoBits && c.modulation == 0x55555555)
                continue;
            auto data = sample::repeated(sample::pvrtcBlock(c.modulation, 31, 0, 0, 0, 0, 31), 4);
            ASSERT_EQ(gles::pvrtcLevelBytes(8, 8, twoBits), 32);
            std::vector<uint8_t> rgba(8 * 8 * 4);
            gles::decodePvrtcLevel(data.data(), 8, 8, twoBits, rgba.data());
            for (int k = 0; k < 64; k += 9)
                EXPECT_EQ((Texel { rgba[k * 4], rgba[k * 4 + 1], rgba[k * 4 + 2], rgba[k * 4 + 3] }), c.expected) << k;
        }
    }
}

TEST(PvrtcDecoder, ColoursBlendBetweenBlockCentres)
{
    // Four blocks of an 8 x 8 texture: the left column red, the right column black (colour A; modulation 0).
    // Block (x, y) sits at Morton index 2x + y. Red shows fully at the centre of a red block (texel 2) and
    // fades to half way between centres (texel 4), wrapping around at the edges.
    std::vector<uint8_t> data(4 * 8);
    for (size_t index = 0; index < 4; ++index) {
        int red = index < 2 ? 31 : 0;
        auto block = sample::pvrtcBlock(0, red, 0, 0, 0, 0, 0);
        std::copy(block.begin(), block.end(), data.data() + 8 * index);
    }
    std::vector<uint8_t> rgba(8 * 8 * 4);
    gles::decodePvrtcLevel(data.data(), 8, 8, false, rgba.data());
    std::vector<int> row;
    for (int x = 0; x < 8; ++x)
        row.push_back(rgba[(3 * 8 + x) * 4]);
    EXPECT_EQ(row, (std::vector<int> { 127, 191, 255, 191, 127, 63, 0, 63 }));
}

TEST(PvrtcDecoder, OnlyPowerOfTwoSidesAreDecoded)
{
    EXPECT_TRUE(gles::pvrtcDecodable(8, 2));
    EXPECT_FALSE(gles::pvrtcDecodable(12, 8));
    EXPECT_FALSE(gles::pvrtcDecodable(0, 8));
    EXPECT_EQ(gles::pvrtcLevelBytes(1, 1, true), 32);
    EXPECT_EQ(gles::pvrtcLevelBytes(64, 64, false), 2048);
    EXPECT_EQ(gles::pvrtcLevelBytes(64, 64, true), 1024);
}
