// Frames drawn through GL read back equal to the same scene drawn in software: exactly where nothing blends.
// Where something blends GL rounds its two products separately while the software rule floors one weighted
// difference; the back end adjusts the alphas it sends so that most results agree within 1, a few within 2.
#include "FontTestSupport.h"
#include "TwoDOverThreeDTestSupport.h"
#include "java/io/FilePaths.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"

namespace {

using namespace gl2dtest;
using javax::microedition::lcdui::BitmapFontSystem;

constexpr int kBlendTolerance = 2;

TEST_F(TwoDOverThreeDFixture, RectanglesMatchSoftware)
{
    EXPECT_TRUE(matchesOracle(
        [](Graphics& g) {
            g.setColor(0x336699);
            g.fillRect(10, 20, 30, 40);
            g.setColor(0xFF8000);
            g.drawRect(2, 2, 20, 9);
            g.translate(5, 7);
            g.setColor(0x00FF00);
            g.fillRect(-20, -20, 30, 30); // cut by the target's corner
            g.translate(-5, -7);
            g.setClip(40, 50, 10, 10);
            g.setColor(0xFFFFFF);
            g.fillRect(0, 0, kWidth, kHeight); // only the clip
            g.setClip(0, 0, kWidth, kHeight);
            g.setColor(0xC0C0C0);
            g.fillRect(kWidth - 1, kHeight - 1, 5, 5); // the last pixel
            g.fillRoundRect(3, 70, 30, 20, 10, 8);
            g.fillTriangle(40, 70, 60, 80, 45, 94);
        },
        0, "rectangles"));
}

// Every sloped line, in each direction and steepness, covers exactly the pixels of the software DDA, both end
// points included.
TEST_F(TwoDOverThreeDFixture, LinesMatchSoftware)
{
    EXPECT_TRUE(matchesOracle(
        [](Graphics& g) {
            const int ends[][4] = { { 0, 0, 3, 1 }, { 2, 0, 0, 2 }, { 5, 5, 50, 9 }, { 50, 12, 5, 20 },
                { 10, 25, 13, 60 }, { 40, 25, 33, 70 }, { 20, 75, 40, 95 }, { 62, 75, 45, 92 }, { 1, 94, 60, 93 },
                { 30, 30, 31, 31 }, { 63, 0, 0, 95 } };
            int n = 0;
            for (const auto& e : ends) {
                g.setColor(0x204080 + 0x101010 * n++);
                g.drawLine(e[0], e[1], e[2], e[3]);
            }
            g.setColor(0xFFFF00);
            g.drawArc(5, 40, 30, 24, 30, 300);
        },
        0, "lines"));
}

TEST_F(TwoDOverThreeDFixture, ImagesInAllEightTransformsMatchSoftware)
{
    JavaPtr<Image> img = patternImage(10, 6);
    EXPECT_TRUE(matchesOracle(
        [&](Graphics& g) {
            for (int t = 0; t < 8; ++t)
                g.drawRegion(img, 1, 1, 8, 5, t, 2 + (t % 2) * 30, 2 + (t / 2) * 16, Graphics::LEFT | Graphics::TOP);
            // Cut by the clip, and at the target's edge.
            g.setClip(10, 70, 20, 20);
            g.drawRegion(img, 0, 0, 10, 6, 5, 5, 66, 0);
            g.drawRegion(img, 0, 0, 10, 6, 2, 26, 80, 0);
            g.setClip(0, 0, kWidth, kHeight);
            g.drawImage(img, kWidth - 4, kHeight - 3, 0);
        },
        0, "transforms"));
}

TEST_F(TwoDOverThreeDFixture, TransparentAndTranslucentImagesBlendLikeSoftware)
{
    std::vector<uint32_t> holes, glass;
    for (int i = 0; i < 64; ++i) {
        holes.push_back((i % 3 == 0 ? 0x00u : 0xFFu) << 24 | 0xE04020u);
        glass.push_back(uint32_t(i * 4) << 24 | 0x20C0F0u);
    }
    JavaPtr<Image> holed = Image::createRGBImage(argbArray(holes), 8, 8, true);
    JavaPtr<Image> translucent = Image::createRGBImage(argbArray(glass), 8, 8, true);
    ASSERT_TRUE(holed->hasTransparentPixels);
    ASSERT_TRUE(translucent->hasTranslucentPixels);
    EXPECT_TRUE(matchesOracle(
        [&](Graphics& g) {
            g.setColor(0x808080);
            g.fillRect(0, 0, 40, 40);
            g.drawImage(holed, 4, 4, 0);
            g.drawImage(translucent, 20, 4, 0);
            g.drawRegion(translucent, 0, 0, 8, 8, 6, 20, 20, 0);
            g.drawImage(translucent, 44, 44, 0); // over black
        },
        kBlendTolerance, "alpha"));
}

TEST_F(TwoDOverThreeDFixture, DrawRgbWithAndWithoutAlphaMatchesSoftware)
{
    std::vector<uint32_t> values;
    for (int i = 0; i < 12 * 10; ++i)
        values.push_back(uint32_t((i * 37) & 0xFF) << 24 | uint32_t(i * 2) << 16 | 0x80FFu);
    JavaPtr<JArray<int>> data = argbArray(values);
    EXPECT_TRUE(matchesOracle(
        [&](Graphics& g) {
            g.setColor(0xFFFFFF);
            g.fillRect(0, 0, kWidth, 50);
            g.drawRGB(data, 0, 12, 2, 2, 12, 10, false);
            g.drawRGB(data, 0, 12, 20, 2, 12, 10, true);
            g.drawRGB(data, 13, 12, 40, 2, 7, 5, true); // offset and a narrower walk
            g.drawRGB(data, 0, 12, -4, 30, 12, 10, true); // cut by the target's left edge
            g.drawRGB(data, 0, 12, 30, 60, 12, 10, true); // over black
        },
        kBlendTolerance, "drawrgb"));
}

TEST_F(TwoDOverThreeDFixture, BitmapFontTextShowsAsOnSoftware)
{
    std::vector<uint8_t> font = fonttest::twoBlockFont(0xBD, 8, 128).bytes();
    ASSERT_TRUE(BitmapFontSystem::initFromBytes(font.data(), font.size()));
    EXPECT_TRUE(matchesOracle(
        [](Graphics& g) {
            g.setColor(0xFFFFFF);
            g.fillRect(0, 0, kWidth, 20);
            g.setColor(0x102030);
            g.drawString(jstr("ABAB"), 2, 2, 0);
            g.setColor(0xF0E000);
            g.drawString(jstr("BA"), 10, 30, 0);
            g.setClip(0, 40, 13, 10);
            g.drawString(jstr("AAA"), 3, 41, 0); // cut glyph by glyph
            g.setClip(0, 0, kWidth, kHeight);
        },
        1, "glyphs"));
    BitmapFontSystem::BitmapFontSystem_staticDestroy();
    BitmapFontSystem::m_initialised = false;
    BitmapFontSystem::m_fontHeight[0] = 0;
}

// More glyphs than the glyph texture holds in one packing: earlier glyphs are drawn before their texels are
// reused.
TEST_F(TwoDOverThreeDFixture, ManyGlyphsInOneFrame)
{
    std::vector<uint8_t> font = fonttest::twoBlockFont(0xBD, 8, 255).bytes();
    ASSERT_TRUE(BitmapFontSystem::initFromBytes(font.data(), font.size()));
    EXPECT_TRUE(matchesOracle(
        [](Graphics& g) {
            for (int i = 0; i < 9000; ++i) {
                g.setColor(0x010101 * (i & 0xFF));
                g.drawString(jstr(i % 2 ? "A" : "B"), (i * 7) % 60, (i / 9) % 92, 0);
            }
        },
        0, "manyglyphs"));
    BitmapFontSystem::BitmapFontSystem_staticDestroy();
    BitmapFontSystem::m_initialised = false;
    BitmapFontSystem::m_fontHeight[0] = 0;
}

// Where the software walk lands exactly on a pixel boundary GL may take the neighbouring pixel; otherwise
// lines agree: same end points, same number of pixels, every pixel at most one away across the line.
TEST_F(TwoDOverThreeDFixture, AnyLineKeepsItsEndPointsAndLength)
{
    std::srand(7);
    for (int round = 0; round < 100; ++round) {
        int e[4] = { std::rand() % kWidth, std::rand() % kHeight, std::rand() % kWidth, std::rand() % kHeight };
        auto scene = [&](Graphics& g) {
            g.setColor(0xFFFFFF);
            g.drawLine(e[0], e[1], e[2], e[3]);
        };
        std::vector<uint32_t> want = oracle(scene);
        drawFrame(scene);
        auto lit = [&](int x, int y, bool gl) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                return false;
            return (gl ? capture.last.rgb(x, y) : want[size_t(y) * kWidth + size_t(x)]) != 0;
        };
        std::string where = std::to_string(e[0]) + "," + std::to_string(e[1]) + " to " + std::to_string(e[2]) + ","
            + std::to_string(e[3]);
        EXPECT_TRUE(lit(e[0], e[1], true)) << where;
        EXPECT_TRUE(lit(e[2], e[3], true)) << where;
        bool xMajor = std::abs(e[2] - e[0]) >= std::abs(e[3] - e[1]);
        int glCount = 0, swCount = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                swCount += lit(x, y, false);
                if (!lit(x, y, true))
                    continue;
                ++glCount;
                bool near = xMajor ? lit(x, y, false) || lit(x, y - 1, false) || lit(x, y + 1, false)
                                   : lit(x, y, false) || lit(x - 1, y, false) || lit(x + 1, y, false);
                EXPECT_TRUE(near) << where << ": GL pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(glCount, swCount) << where;
    }
}

// A frame as the application draws one: a screen composed in software into an offscreen image, that image as
// one quad, then effects over it (translucent sprites, ARGB particles, text, buttons). Written as a PNG for
// a look by eye.
TEST_F(TwoDOverThreeDFixture, ApplicationLikeFrameMatchesSoftware)
{
#ifdef PLIMSETT_BUNDLE_DIR
    setAppPathIs(PLIMSETT_BUNDLE_DIR);
    bool font = BitmapFontSystem::init();
    setAppPathIs("");
#else
    std::vector<uint8_t> bytes = fonttest::twoBlockFont(0xBD, 8, 200).bytes();
    bool font = BitmapFontSystem::initFromBytes(bytes.data(), bytes.size());
#endif
    ASSERT_TRUE(font);

    std::vector<uint32_t> sky;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            sky.push_back(0xFF000000u | uint32_t(20 + y) << 16 | uint32_t(60 + y) << 8 | uint32_t(150 + x));
    JavaPtr<Image> background = Image::createRGBImage(argbArray(sky), kWidth, kHeight, false);
    JavaPtr<Image> star = patternImage(6, 6, 0xC0);
    std::vector<uint32_t> spark;
    for (int i = 0; i < 25; ++i)
        spark.push_back(uint32_t(255 - i * 10) << 24 | 0xFFE080u);
    JavaPtr<JArray<int>> particles = argbArray(spark);

    JavaPtr<Image> offscreen = Image::createImage(kWidth, kHeight);
    JavaPtr<Graphics> off = offscreen->getGraphics();
    off->drawImage(background, 0, 0, 0);
    off->setColor(0xF4ECE0);
    off->fillRoundRect(4, 30, 56, 18, 8, 8);
    off->setColor(0x202040);
    off->drawString(jstr("12/30"), 32, 34, Graphics::HCENTER | Graphics::TOP);
    for (int b = 0; b < 3; ++b) {
        off->setColor(b == 1 ? 0x30A050 : 0x3060C0);
        off->fillRect(6, 54 + b * 13, 52, 11);
        off->setColor(0xFFFFFF);
        off->drawString(jstr(b == 0 ? "Paris" : b == 1 ? "Rome" : "Oslo"), 10, 55 + b * 13, 0);
    }

    auto scene = [&](Graphics& g) {
        g.drawImage(offscreen, 0, 0, 0);
        g.drawRegion(star, 0, 0, 6, 6, 5, 50, 4, 0);
        g.drawImage(star, 8, 4, 0);
        g.drawRGB(particles, 0, 5, 40, 14, 5, 5, true);
        g.setColor(0xFFD700);
        g.fillTriangle(30, 4, 26, 12, 34, 12);
        g.setColor(0x000000);
        g.drawString(jstr("Lv3"), 62, 94, Graphics::RIGHT | Graphics::BOTTOM);
    };
    EXPECT_TRUE(matchesOracle(scene, kBlendTolerance, "composite"));

    std::string error;
    std::string path = std::string(PLIMSETT_BINARY_DIR) + "/two_d_over_three_d_composite.png";
    EXPECT_TRUE(golden::writePng(path, capture.last.picture(), error)) << error;
    BitmapFontSystem::BitmapFontSystem_staticDestroy();
    BitmapFontSystem::m_initialised = false;
    BitmapFontSystem::m_fontHeight[0] = 0;
}

} // namespace
