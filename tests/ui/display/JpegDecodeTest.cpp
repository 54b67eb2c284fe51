// JPEG images through the shell's decoder: opaque pixels in the right channel order, from arrays, streams and
// files; damaged data gives null.
#include "JpegTestEncoder.h"
#include "java/io/ByteArrayInputStream.h"
#include "javax/microedition/lcdui/Image.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using javax::microedition::lcdui::Image;

// A w x h JPEG at quality 100: left half red, right half blue.
std::vector<uint8_t> twoColourJpeg(int w, int h)
{
    // Pixels go row by row as R, G, B triples. For w = 32, columns 0 to 15 get 220,30,20 (red) and
    // columns 16 to 31 get 20,30,220 (blue).
    std::vector<uint8_t> rgb;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool left = x < w / 2;
            rgb.insert(rgb.end(), { uint8_t(left ? 220 : 20), 30, uint8_t(left ? 20 : 220) });
        }
    }
    return testsupport::encodeJpeg(w, h, rgb);
}

JavaPtr<JArray<signed char>> byteArray(const std::vector<uint8_t>& bytes)
{
    // Each byte is cast to signed char, which keeps its bit pattern, so 0xFF is stored as -1.
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        a->span()[i] = static_cast<signed char>(bytes[i]);
    return a;
}

void expectNear(uint32_t argb, uint32_t want)
{
    // Alpha must be exactly 0xFF. Each colour byte only has to be within 12 of the wanted value,
    // which allows for lossy JPEG coding.
    EXPECT_EQ(argb >> 24, 0xFFu);
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_NEAR(int((argb >> shift) & 0xFF), int((want >> shift) & 0xFF), 12) << std::hex << argb;
}

TEST(JpegDecode, OpaquePixelsInArgbOrder)
{
    std::vector<uint8_t> jpeg = twoColourJpeg(32, 16);
    JavaPtr<Image> img = Image::createImage(byteArray(jpeg), 0, int(jpeg.size()));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getWidth(), 32);
    EXPECT_EQ(img->getHeight(), 16);
    EXPECT_FALSE(img->isMutable());
    EXPECT_FALSE(img->hasTransparentPixels);
    EXPECT_FALSE(img->hasTranslucentPixels);
    JavaPtr<JArray<int>> px = new JArray<int>(32 * 16);
    img->getRGB(px, 0, 32, 0, 0, 32, 16);
    // Index y * 32 + x. Row 8, column 4 lies well inside the red half. 0xFFDC1E14 is 220,30,20
    // with red in bits 16 to 23, so swapped channels would fail here.
    expectNear(uint32_t(px[8 * 32 + 4]), 0xFFDC1E14u);
    // Column 28 is inside the blue half: 0xFF141EDC is 20,30,220.
    expectNear(uint32_t(px[8 * 32 + 28]), 0xFF141EDCu);
}

TEST(JpegDecode, FromAStreamReadToItsEnd)
{
    std::vector<uint8_t> jpeg = twoColourJpeg(8, 8);
    auto in = jnew<java::io::ByteArrayInputStream>(byteArray(jpeg));
    JavaPtr<Image> img = Image::createImage(JavaPtr<java::io::InputStream>(in));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getWidth(), 8);
    // No bytes are left, so createImage read the stream to its end.
    EXPECT_EQ(in->available(), 0);
}

TEST(JpegDecode, DamagedDataGivesNull)
{
    std::vector<uint8_t> jpeg = twoColourJpeg(16, 16);
    // Three cases: the JPEG start-of-image marker alone, that marker followed by the start of a
    // JFIF APP0 segment, and the first 100 bytes of a valid file.
    std::vector<std::vector<uint8_t>> cases = {
        { 0xFF, 0xD8 },
        { 0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F' },
        std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 100),
    };
    // The noise keeps the real file's first two bytes, so it still starts like a JPEG. It then
    // adds 500 bytes of i * 37 + 11, cut to 8 bits.
    std::vector<uint8_t> noise(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < 500; ++i)
        noise.push_back(uint8_t(i * 37 + 11));
    cases.push_back(noise);
    for (const auto& bytes : cases)
        EXPECT_FALSE(Image::createImage(byteArray(bytes), 0, int(bytes.size()))) << bytes.size();
}

} // namespace
