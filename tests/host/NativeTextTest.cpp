#include "host/NativeText.h"

#include <gtest/gtest.h>

#include <vector>

TEST(NativeText, FontFlagsPickSizeAndSlot)
{
    struct Case {
        int flags;
        int size;
        int slot;
    };
    const Case cases[] = {
        { 0, 18, 3 }, // plain medium
        { 1 | 8, 14, 2 }, // bold small
        { 3 | 16, 22, 8 }, // bold wins over italic, large
        { 2, 18, 4 }, // italic medium
        { 2 | 8, 14, 1 }, { 24, 18, 3 }, // size field 3 counts as medium
        { 4, 18, 3 }, // underline ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::nativeFontPixelSize(c.flags), c.size) << c.flags;
        EXPECT_EQ(host::nativeFontSlot(c.flags), c.slot) << c.flags;
    }
}

TEST(NativeText, Utf8EncodingOneUnitAtATime)
{
    EXPECT_EQ(host::utf8EncodeUnits(u"A"), "A");
    EXPECT_EQ(host::utf8EncodeUnits(u"\u00e9"), "\xC3\xA9");
    EXPECT_EQ(host::utf8EncodeUnits(u"\u20ac"), "\xE2\x82\xAC");
    // Each surrogate of a pair becomes three bytes on its own.
    EXPECT_EQ(host::utf8EncodeUnits(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_EQ(host::utf8EncodeUnits(std::u16string_view(u"\0", 1)), std::string(1, '\0'));
}

TEST(NativeText, MeasuresGrowWithTextAndSize)
{
    std::string error;
    host::NativeText* text = host::nativeText(&error);
    ASSERT_TRUE(text) << error;
    int small = text->fontHeight(8);
    int medium = text->fontHeight(0);
    int large = text->fontHeight(16);
    EXPECT_GT(small, 10);
    EXPECT_LT(small, medium);
    EXPECT_LT(medium, large);
    EXPECT_EQ(text->stringWidth(u"", 0), 0);
    int one = text->stringWidth(u"W", 0);
    EXPECT_GT(one, 5);
    EXPECT_EQ(text->stringWidth(u"WW", 0), 2 * one);
    EXPECT_GT(text->stringWidth(u"W", 1), one - 1) << "bold is not narrower";
}

TEST(NativeText, DrawsOnlyInsideTheClip)
{
    host::NativeText* text = host::nativeText();
    ASSERT_TRUE(text);
    const int width = 64;
    const int height = 48;
    const uint8_t fill = 0x11;
    std::vector<uint8_t> pixels(width * height * 4, fill);
    // The clip cuts through the middle of the glyphs.
    host::ClipRect clip { 10, 8, 12, 10 };
    text->renderString(u"MMM", pixels.data(), width, height, 4, 2, 0xFF0000, 1, clip);
    int changedInside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixels.data() + (y * width + x) * 4;
            bool inside = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
            bool changed = p[0] != fill || p[1] != fill || p[2] != fill || p[3] != fill;
            if (!inside)
                ASSERT_FALSE(changed) << "pixel " << x << "," << y << " outside the clip";
            else if (changed) {
                ++changedInside;
                // Red over grey: red rises, green and blue only fall, alpha never falls.
                EXPECT_GE(p[0], fill);
                EXPECT_LE(p[1], fill);
                EXPECT_GE(p[3], fill);
            }
        }
    }
    EXPECT_GT(changedInside, 10);
    // A fully covered pixel of an opaque colour is exactly that colour.
    bool fullRed = false;
    for (size_t i = 0; i < pixels.size(); i += 4)
        fullRed = fullRed || (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 0 && pixels[i + 3] == 255);
    EXPECT_TRUE(fullRed);
}

TEST(NativeText, ClipsToTheBufferAndIgnoresNoBuffer)
{
    host::NativeText* text = host::nativeText();
    ASSERT_TRUE(text);
    std::vector<uint8_t> pixels(8 * 8 * 4, 0);
    // A clip far larger than the buffer and text hanging off every edge must stay inside the buffer.
    host::ClipRect huge { -1000000, -1000000, 2147483647, 2147483647 };
    text->renderString(u"WWWWWWWW", pixels.data(), 8, 8, -5, -5, 0xFFFFFF, 16, huge);
    text->renderString(u"W", pixels.data(), 8, 8, 2147483000, 2147483000, 0xFFFFFF, 16, huge);
    text->renderString(u"W", nullptr, 8, 8, 0, 0, 0xFFFFFF, 0, huge);
    host::ClipRect empty { 2, 2, -5, 3 };
    std::vector<uint8_t> before = pixels;
    text->renderString(u"WWW", pixels.data(), 8, 8, 0, 0, 0x00FF00, 0, empty);
    EXPECT_EQ(pixels, before);
}
