/*
 * Drives the native decoding and text helpers directly: JPEG decoding of encoded test pictures and
 * of broken input, font slot and size answers, clipped string drawing, and UTF-16 to UTF-8
 * conversion. Buffers the helpers return are released with std::free through FreeDeleter. JPEG is
 * lossy, so decoded colours are compared byte by byte within a tolerance.
 */
#include "JpegTestEncoder.h"
#include "NativeTextServices.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::encodeJpeg;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// Compares each of the four bytes of the words on its own; 0xFFFE0002 against 0xFFFF0000 with
// tolerance 3 passes, as each byte is at most 2 off.
bool near(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int(actual >> shift & 0xFF);
        int e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

} // namespace

TEST(JpegDecoding, ARedAndABluePixelDecodeToTheirWords)
{
    // Three bytes per pixel, row by row: red, then blue.
    std::vector<uint8_t> jpeg = encodeJpeg(2, 1, { 255, 0, 0, 0, 0, 255 });
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, FreeDeleter> pixels(decodeJPEGtoRGB(jpeg.data(), int(jpeg.size()), &width, &height));
    ASSERT_TRUE(pixels);
    ASSERT_EQ(width, 2);
    ASSERT_EQ(height, 1);
    uint32_t words[2];
    // Each decoded pixel is read as one native 32-bit word, which the expectations hold as alpha,
    // red, green, blue from the top byte down.
    std::memcpy(words, pixels.get(), sizeof words);
    EXPECT_TRUE(near(words[0], 0xFFFF0000u, 3)) << std::hex << words[0];
    EXPECT_TRUE(near(words[1], 0xFF0000FFu, 3)) << std::hex << words[1];
}

TEST(JpegDecoding, DamagedOrMissingDataFailsCleanly)
{
    // 4 x 4 pixels at 3 bytes each is 48 bytes of mid grey.
    std::vector<uint8_t> good = encodeJpeg(4, 4, std::vector<uint8_t>(48, 128));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 20);
    std::vector<uint8_t> garbage(200, 0x5A);
    // The JPEG start-of-image marker, so the bytes look like a JPEG at first and fail later in
    // decoding.
    garbage[0] = 0xFF;
    garbage[1] = 0xD8;
    for (const Case& c : { Case { "garbage", garbage }, Case { "truncated header", truncated },
             Case { "text", std::vector<uint8_t>({ 'h', 'e', 'l', 'l', 'o' }) } }) {
        // Started at 7 so the checks prove a failed decode writes 0 to both.
        int width = 7;
        int height = 7;
        EXPECT_EQ(decodeJPEGtoRGB(c.bytes.data(), int(c.bytes.size()), &width, &height), nullptr) << c.name;
        EXPECT_EQ(width, 0) << c.name;
        EXPECT_EQ(height, 0) << c.name;
    }
    int width = 7;
    int height = 7;
    // With no data at all, the sizes come back -1 rather than 0.
    EXPECT_EQ(decodeJPEGtoRGB(nullptr, 10, &width, &height), nullptr);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}

TEST(NativeText, FontFlagsSelectSizeAndStyle)
{
    // Slot = base (0 small, 3 medium, 6 large) + style (2 bold, 1 italic, 0 plain).
    EXPECT_EQ(getNativeUIFont(0), 3);
    // Trace: flag 8 gives the small base 0, flag 1 bold 2, so slot 2; 3|16 gives large 6 plus bold
    // 2, slot 8, italic dropped when bold is set; 2 alone gives medium 3 plus italic 1, slot 4.
    EXPECT_EQ(getNativeUIFont(1 | 8), 2);
    EXPECT_EQ(getNativeUIFont(3 | 16), 8);
    EXPECT_EQ(getNativeUIFont(2), 4);
    EXPECT_GT(getNativeFontHeight(16), getNativeFontHeight(8));
    const unsigned short text[] = { 'W', 'i', 'd', 'e' };
    EXPECT_GT(getNativeStringWidth(text, 4, 0), getNativeStringWidth(text, 1, 0));
    EXPECT_EQ(getNativeStringWidth(nullptr, 0, 0), 0);
}

TEST(NativeText, DrawingTouchesOnlyPixelsInsideTheClip)
{
    constexpr int size = 40;
    // Any pixel no longer equal to this has been written by the drawing.
    constexpr unsigned int sentinel = 0x12345678;
    std::vector<unsigned int> pixels(size * size, sentinel);
    const unsigned short text[] = { 'M', 'M' };
    // The last four arguments, 8, 6, 10 and 12, are the clip's x, y, width and height, which the
    // inside test below mirrors.
    renderNativeString(text, 2, pixels.data(), size, size, 0, 0, 0xFFFFFF, 16, 8, 6, 10, 12);
    int changedInside = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool inside = x >= 8 && x < 18 && y >= 6 && y < 18;
            bool changed = pixels[size_t(y * size + x)] != sentinel;
            if (!inside) {
                ASSERT_FALSE(changed) << x << "," << y;
            }
            changedInside += changed;
        }
    }
    EXPECT_GT(changedInside, 0);
    // A null buffer is no target at all.
    renderNativeString(text, 2, nullptr, size, size, 0, 0, 0, 0, 0, 0, size, size);
}

TEST(NativeText, Utf16UnitsBecomeUtf8OneUnitAtATime)
{
    struct Case {
        std::vector<unsigned short> units;
        std::string utf8;
    };
    // 0xE9 needs two bytes, 110 00011 and 10 101001, giving C3 A9; 0x20AC needs three, E2 82 AC.
    const Case cases[] = {
        { { 'A' }, "A" },
        { { 0xE9 }, "\xC3\xA9" },
        { { 0x20AC }, "\xE2\x82\xAC" },
        // Each half of a surrogate pair is encoded on its own.
        { { 0xD83D, 0xDE00 }, "\xED\xA0\xBD\xED\xB8\x80" },
        { {}, "" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<char, FreeDeleter> out(utf8EncodeString(c.units.data(), int(c.units.size())));
        // An empty input still gives a buffer, holding the empty string.
        ASSERT_TRUE(out);
        EXPECT_EQ(std::string(out.get()), c.utf8);
    }
}
