/*
 * Checks decodeJpeg against files made at test time by encodeJpeg. RGB, grey and CMYK inputs all
 * come out as four bytes per pixel with opaque alpha, which are read back through word and
 * compared byte by byte with expectNear because JPEG is lossy. Damaged or non-JPEG input must
 * return false and leave the image with no pixels and a zero size. An oversized frame is refused
 * with its claimed size recorded but no pixels.
 */
#include "JpegTestEncoder.h"
#include "host/ImageCodecs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

using testsupport::encodeJpeg;

// Reads the decoded pixel at (x, y) as the little-endian word 0xAARRGGBB.
uint32_t word(const host::DecodedImage& image, int x, int y)
{
    // The size_t casts come before the multiply so that large images cannot overflow int; pixel
    // (3, 3) of the 16-wide picture starts at byte (3 * 16 + 3) * 4 = 204.
    const uint8_t* p = image.pixels.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void expectNear(uint32_t actual, uint32_t expected, int tolerance)
{
    // Each of the four bytes is checked on its own, so a channel in the wrong place fails even
    // when the others match, while small rounding drift within the tolerance passes.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((actual >> shift) & 0xFF);
        int e = int((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - e), tolerance) << std::hex << "actual 0x" << actual << " expected 0x" << expected;
    }
}

} // namespace

TEST(JpegDecoder, RgbDecodesToBgraWordsWithOpaqueAlpha)
{
    // Left half red, right half blue: 8x8 blocks keep each colour inside its own block.
    const int width = 16;
    const int height = 8;
    // The green byte stays zero from the vector's initialisation, so the left half is pure red and
    // the right half pure blue.
    std::vector<uint8_t> rgb(width * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgb.data() + (y * width + x) * 3;
            p[0] = x < 8 ? 255 : 0;
            p[2] = x < 8 ? 0 : 255;
        }
    }
    auto bytes = encodeJpeg(width, height, JCS_RGB, 3, rgb);
    host::DecodedImage image;
    ASSERT_TRUE(host::decodeJpeg(bytes.data(), bytes.size(), image));
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.pixels.size(), size_t(width * height * 4));
    expectNear(word(image, 3, 3), 0xFFFF0000u, 3);
    expectNear(word(image, 12, 4), 0xFF0000FFu, 3);
    // Every fourth byte from index 3 is alpha, and none may be below 255.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        ASSERT_EQ(image.pixels[i], 255);
}

TEST(JpegDecoder, GreyAndCmykFilesDecodeToo)
{
    std::vector<uint8_t> grey(8 * 8, 128);
    auto greyBytes = encodeJpeg(8, 8, JCS_GRAYSCALE, 1, grey);
    host::DecodedImage image;
    ASSERT_TRUE(host::decodeJpeg(greyBytes.data(), greyBytes.size(), image));
    expectNear(word(image, 4, 4), 0xFF808080u, 2);

    // libjpeg marks CMYK files as Adobe's, whose values are inverted (255 = no ink): full yellow ink only.
    std::vector<uint8_t> cmyk(8 * 8 * 4, 255);
    for (size_t i = 0; i < cmyk.size(); i += 4)
        cmyk[i + 2] = 0;
    auto cmykBytes = encodeJpeg(8, 8, JCS_CMYK, 4, cmyk);
    ASSERT_TRUE(host::decodeJpeg(cmykBytes.data(), cmykBytes.size(), image));
    // Yellow ink removes only blue, so the expected word has full alpha, red and green and no
    // blue.
    expectNear(word(image, 4, 4), 0xFFFFFF00u, 4);
}

TEST(JpegDecoder, DamagedDataFailsCleanly)
{
    std::vector<uint8_t> good = encodeJpeg(8, 8, JCS_GRAYSCALE, 1, std::vector<uint8_t>(64, 9));
    // These are the first 20 bytes of a valid file: it starts correctly but ends long before its
    // image data.
    std::vector<uint8_t> header(good.begin(), good.begin() + 20);
    std::vector<uint8_t> noFrame = { 0xFF, 0xD8, 0xFF, 0xD9 };
    std::vector<uint8_t> png = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0 };
    std::vector<uint8_t> random(300);
    // Pseudo-noise from the index is fixed, so every run tests the same bytes; the first two bytes
    // are then set to the JPEG start marker so the data is not refused on its first bytes alone.
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = uint8_t((i * 2654435761u) >> 7);
    random[0] = 0xFF;
    random[1] = 0xD8;
    // A noisy picture keeps its scan long, so cutting it leaves the header whole and the rows unfinished.
    std::vector<uint8_t> noise(64 * 64);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t((i * 2246822519u) >> 13);
    std::vector<uint8_t> whole = encodeJpeg(64, 64, JCS_GRAYSCALE, 1, noise);
    std::vector<uint8_t> scanCut(whole.begin(), whole.begin() + whole.size() * 2 / 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "png", png },
        { "soi-eoi only", noFrame },
        { "header cut short", header },
        { "garbage after soi", random },
        { "scan cut short", scanCut },
    };
    for (const Case& c : cases) {
        host::DecodedImage image;
        // Width is preset to a non-zero value to show that a failed decode resets the size rather
        // than keeping what was there.
        image.width = 99;
        EXPECT_FALSE(host::decodeJpeg(c.bytes.data(), c.bytes.size(), image)) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
        EXPECT_EQ(image.width, 0) << c.name;
        EXPECT_EQ(image.height, 0) << c.name;
    }
    // A null pointer with a non-zero length must also be refused; the image is a throwaway.
    EXPECT_FALSE(host::decodeJpeg(nullptr, 10, *std::make_unique<host::DecodedImage>()));
}

TEST(JpegDecoder, OversizedImagesAreRefusedBeforeAllocating)
{
    // A valid small file whose frame header claims 60000 x 60000.
    std::vector<uint8_t> bytes = encodeJpeg(8, 8, JCS_GRAYSCALE, 1, std::vector<uint8_t>(64, 9));
    bool patched = false;
    // This finds the baseline frame marker. In the JPEG frame header the height follows at offsets
    // 5 and 6 and the width at 7 and 8, big-endian, so both become 60000. The loop bound keeps i +
    // 8 in range.
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = 0xEA;
            bytes[i + 6] = 0x60;
            bytes[i + 7] = 0xEA;
            bytes[i + 8] = 0x60;
            patched = true;
            break;
        }
    }
    ASSERT_TRUE(patched);
    host::DecodedImage image;
    EXPECT_FALSE(host::decodeJpeg(bytes.data(), bytes.size(), image));
    // Unlike damaged data, this refusal keeps the size read from the header, yet no pixel buffer
    // is made.
    EXPECT_EQ(image.width, 60000);
    EXPECT_EQ(image.height, 60000);
    EXPECT_TRUE(image.pixels.empty());
}
