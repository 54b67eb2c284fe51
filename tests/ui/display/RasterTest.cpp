// The software raster core on its own: pixel format, blending, fills, lines, the eight transforms and the
// promise never to touch memory outside the buffers, on plain targets and on texture-shaped ones (a stride
// wider than the picture).
#include "raster/Raster.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace raster;

// A target of w x h visible pixels inside rows of stride pixels; the margin must stay untouched.
struct Buffer {
    int width, height, stride;
    std::vector<uint32_t> pixels;
    static constexpr uint32_t kMargin = 0x5A5A5A5Au;
    static constexpr uint32_t kBackground = 0x11223344u;

    Buffer(int w, int h, int s)
        : width(w)
        , height(h)
        , stride(s)
        , pixels(size_t(s) * size_t(h), kMargin)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = kBackground;
    }
    Target target() { return { pixels.data(), stride, width, height }; }
    uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(stride) + size_t(x)]; }
    bool marginIntact()
    {
        for (int y = 0; y < height; ++y)
            for (int x = width; x < stride; ++x)
                if (at(x, y) != kMargin)
                    return false;
        return true;
    }
    // Letters for the small source values 'a'.. written by the blit tests, '.' for the background.
    std::string letters()
    {
        std::string out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t p = at(x, y);
                out += p == kBackground ? '.' : char('a' + (p & 0xFF));
            }
            out += '/';
        }
        return out;
    }
};

TEST(RasterPixelFormat, ConversionsSwapRedAndBlue)
{
    uint32_t p = argbToPixel(0x80112233u);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&p);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x33);
    EXPECT_EQ(bytes[3], 0x80);
    EXPECT_EQ(argbToOpaquePixel(0x80112233u), 0xFF332211u);
    EXPECT_EQ(pixelToArgb(argbToPixel(0x80112233u)), 0x80112233u);
}

TEST(RasterPixelFormat, BlendRules)
{
    // Image rule: factor alpha + 1. Alpha 127 red 0 over red 200 gives 100; the target's alpha stays.
    EXPECT_EQ(blendPixel(argbToPixel(0x40C80000u), argbToPixel(0x7F000000u), 128), argbToPixel(0x40640000u));
    // White of alpha 127 over black gives 127 in every component.
    EXPECT_EQ(blendPixel(0xFF000000u, argbToPixel(0x7FFFFFFFu), 128), 0xFF7F7F7Fu);
    // Glyph rule: factor = coverage. Black at coverage 128 over white: 255 + floor(-255 * 128 / 256) = 127.
    EXPECT_EQ(blendPixel(0xFFFFFFFFu, 0xFF000000u, 128), 0xFF7F7F7Fu);
}

TEST(RasterPixelFormat, AlphaClassFollowsStorageOrder)
{
    struct Case {
        std::vector<uint32_t> alphas;
        bool transparent, translucent;
    } cases[] = {
        { { 255, 255 }, false, false },
        { { 0, 255, 0 }, true, false },
        { { 0, 0x7F, 0 }, false, true },
        { { 0x80 }, false, true },
    };
    for (const Case& c : cases) {
        AlphaClass a;
        for (uint32_t alpha : c.alphas)
            a.note(alpha);
        EXPECT_EQ(a.hasTransparentPixels, c.transparent);
        EXPECT_EQ(a.hasTranslucentPixels, c.translucent);
    }
}

TEST(RasterFill, ClampsToTheTarget)
{
    Buffer b(4, 3, 8);
    fillRect(b.target(), { -2, -1, 4, 3 }, 1);
    fillRect(b.target(), { 3, 2, 100, 100 }, 2);
    fillRect(b.target(), { 10, 0, 5, 5 }, 3);
    EXPECT_EQ(b.letters(), "bb../bb../...c/");
    EXPECT_TRUE(b.marginIntact());
}

TEST(RasterLine, TenBitWalk)
{
    struct Case {
        int tx, ty, bx, by;
        bool rightwards;
        int height;
        const char* expected;
    } cases[] = {
        { 0, 0, 3, 1, true, 2, "bb../..bb/" },
        { 2, 0, 0, 2, false, 3, "..b./.b../b.../" },
        { 0, 0, 1, 2, true, 3, "b.../.b../.b../" },
        { 3, 0, 0, 1, false, 2, "..bb/bb../" },
    };
    for (const Case& c : cases) {
        Buffer b(4, c.height, 4);
        drawLine(b.target(), c.tx, c.ty, c.bx, c.by, c.rightwards, 1);
        EXPECT_EQ(b.letters(), c.expected) << c.tx << "," << c.ty << " to " << c.bx << "," << c.by;
    }
}

TEST(RasterLine, NeverWritesOutsideTheTarget)
{
    Buffer b(4, 4, 6);
    drawLine(b.target(), -5, -3, 20, 9, true, 1);
    drawLine(b.target(), 30, -2, -40, 40, false, 1);
    EXPECT_TRUE(b.marginIntact());
}

// A 3 x 2 source: a b c / d e f.
std::vector<uint32_t> letterSource()
{
    std::vector<uint32_t> s;
    for (uint32_t i = 0; i < 6; ++i)
        s.push_back(0xFF000000u | i);
    return s;
}

TEST(RasterBlit, EightTransformsOnPlainAndTextureTargets)
{
    struct Case {
        int transform;
        const char* expected;
    } cases[] = {
        { 0, "abc/def/" },
        { 1, "def/abc/" },
        { 2, "cba/fed/" },
        { 3, "fed/cba/" },
        { 4, "ad/be/cf/" },
        { 5, "da/eb/fc/" },
        { 6, "cf/be/ad/" },
        { 7, "fc/eb/da/" },
        { 9, "abc/def/" },
    };
    std::vector<uint32_t> src = letterSource();
    Source source { src.data(), 3, 3, 2 };
    for (const Case& c : cases) {
        bool swap = swapsAxes(c.transform);
        int w = swap ? 2 : 3, h = swap ? 3 : 2;
        for (int stride : { w, 8 }) {
            Buffer b(w, h, stride);
            blit(b.target(), { 0, 0, w, h }, source, { 0, 0, 3, 2 }, c.transform, PixelRule::Copy);
            EXPECT_EQ(b.letters(), c.expected) << "transform " << c.transform << " stride " << stride;
            EXPECT_TRUE(b.marginIntact());
        }
    }
}

TEST(RasterBlit, PixelRules)
{
    uint32_t src[3] = { argbToPixel(0x00FF0000u), argbToPixel(0x7F000000u), argbToPixel(0xFF00FF00u) };
    Source source { src, 3, 3, 1 };
    uint32_t under = argbToPixel(0x40C80000u);

    Buffer skip(3, 1, 3);
    for (int x = 0; x < 3; ++x)
        skip.at(x, 0) = under;
    blit(skip.target(), { 0, 0, 3, 1 }, source, { 0, 0, 3, 1 }, 0, PixelRule::SkipTransparent);
    EXPECT_EQ(pixelToArgb(skip.at(0, 0)), 0x40C80000u);
    EXPECT_EQ(pixelToArgb(skip.at(1, 0)), 0x7F000000u);
    EXPECT_EQ(pixelToArgb(skip.at(2, 0)), 0xFF00FF00u);

    Buffer blend(3, 1, 3);
    for (int x = 0; x < 3; ++x)
        blend.at(x, 0) = under;
    blit(blend.target(), { 0, 0, 3, 1 }, source, { 0, 0, 3, 1 }, 0, PixelRule::Blend);
    EXPECT_EQ(pixelToArgb(blend.at(0, 0)), 0x40C80000u);
    EXPECT_EQ(pixelToArgb(blend.at(1, 0)), 0x40640000u);
    EXPECT_EQ(pixelToArgb(blend.at(2, 0)), 0xFF00FF00u);
}

TEST(RasterBlit, RectanglesOutsideEitherBufferAreCut)
{
    std::vector<uint32_t> src = letterSource();
    Source source { src.data(), 3, 3, 2 };
    // Source rectangle reaching past the source on every side, destination past the target: only the
    // overlap is copied, each pixel to the place the whole rectangle would have given it.
    Buffer b(4, 3, 6);
    blit(b.target(), { -1, -1, 6, 5 }, source, { -1, -1, 6, 5 }, 0, PixelRule::Copy);
    EXPECT_EQ(b.letters(), "abc./def./..../");
    EXPECT_TRUE(b.marginIntact());
    for (int t = 0; t < 8; ++t) {
        Buffer c(3, 3, 5);
        blit(c.target(), { -7, 1, 40, 40 }, source, { 1, 1, 40, 40 }, t, PixelRule::Blend);
        EXPECT_TRUE(c.marginIntact()) << t;
    }
}

TEST(RasterBlit, ClipToSourceMovesTheDestinationWithTheTransform)
{
    // Mirrored (transform 2): the source's left columns land on the right, so cutting source columns on the
    // left cuts the destination on the right.
    Rect dst { 10, 20, 4, 2 }, src { -1, 0, 4, 2 };
    ASSERT_TRUE(clipBlitToSource(dst, src, 2, 3, 2));
    EXPECT_EQ(src.x, 0);
    EXPECT_EQ(src.w, 3);
    EXPECT_EQ(dst.x, 10);
    EXPECT_EQ(dst.w, 3);
    // Rotated (transform 5): source rows become columns from the right.
    dst = { 0, 0, 2, 3 };
    src = { 0, 1, 3, 2 };
    ASSERT_TRUE(clipBlitToSource(dst, src, 5, 3, 2));
    EXPECT_EQ(src.h, 1);
    EXPECT_EQ(dst.x, 1);
    EXPECT_EQ(dst.w, 1);
    EXPECT_EQ(dst.h, 3);
    src = { 5, 5, 2, 2 };
    EXPECT_FALSE(clipBlitToSource(dst, src, 0, 3, 2));
}

TEST(RasterRgb, RoundTripWithNegativeScanlengthAndShortArrays)
{
    Buffer b(3, 2, 4);
    std::vector<int32_t> data = { int32_t(0xFF010203u), int32_t(0xFF040506u), int32_t(0xFF070809u),
        int32_t(0xFF0A0B0Cu), int32_t(0xFF0D0E0Fu), int32_t(0xFF101112u) };
    // Rows walk upwards through the array: the last row of data is drawn first.
    drawRgb(b.target(), data.data(), data.size(), 3, -3, 0, 0, 3, 2, false);
    std::vector<int32_t> back(6, 0);
    getRgb(b.target(), back.data(), back.size(), 0, 3, 0, 0, 3, 2);
    EXPECT_EQ(back, (std::vector<int32_t> { data[3], data[4], data[5], data[0], data[1], data[2] }));

    // Rows whose elements lie outside the array are skipped, nothing else.
    std::vector<int32_t> shortData(4, int32_t(0xFFFFFFFFu));
    Buffer c(3, 2, 3);
    drawRgb(c.target(), shortData.data(), shortData.size(), 0, 3, 0, 0, 3, 2, false);
    EXPECT_EQ(c.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c.at(0, 1), Buffer::kBackground);
    EXPECT_FALSE(arrayRangeInside(4, 0, 3, 3, 2));
    EXPECT_TRUE(arrayRangeInside(6, 0, 3, 3, 2));
    EXPECT_TRUE(arrayRangeInside(6, 3, -3, 3, 2));
    EXPECT_FALSE(arrayRangeInside(6, 2, -3, 3, 2));
}

TEST(RasterCoverage, SkipFullAndBlend)
{
    Buffer b(3, 1, 3);
    for (int x = 0; x < 3; ++x)
        b.at(x, 0) = 0x80FFFFFFu;
    uint8_t block[3] = { 0, 255, 128 };
    blitCoverage(b.target(), block, 3, 0, 0, 3, 1, 0xFF000000u);
    EXPECT_EQ(b.at(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(b.at(1, 0), 0xFF000000u);
    EXPECT_EQ(b.at(2, 0), 0x807F7F7Fu);
    // Cut at the target's left edge: only the block's last column lands, at x 0.
    blitCoverage(b.target(), block, 3, -2, 0, 3, 1, 0xFF0000FFu);
    EXPECT_EQ(b.at(0, 0), 0x807F7FFFu);
    EXPECT_EQ(b.at(1, 0), 0xFF000000u);
}

} // namespace
