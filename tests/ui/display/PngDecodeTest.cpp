// PNG decoding into images: every colour type and bit depth, tRNS, interlacing, offsets into a larger array,
// and damaged data (null, never a crash or a read past the data).
#include "PngTestEncoder.h"
#include "javax/microedition/lcdui/Image.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using javax::microedition::lcdui::Image;
using pngtest::PngSpec;

// Places the bytes after `before` padding bytes and leaves `after` more at the end, so a test can
// decode from an offset inside a larger array. The padding bytes are never written here.
JavaPtr<JArray<signed char>> byteArray(const std::vector<uint8_t>& bytes, size_t before = 0, size_t after = 0)
{
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(before + bytes.size() + after));
    for (size_t i = 0; i < bytes.size(); ++i)
        a->span()[before + i] = static_cast<signed char>(bytes[i]);
    return a;
}

JavaPtr<Image> decode(const std::vector<uint8_t>& bytes)
{
    return Image::createImage(byteArray(bytes), 0, int(bytes.size()));
}

std::vector<uint32_t> argbOf(const JavaPtr<Image>& img)
{
    // Reads every pixel row by row, with the scan length equal to the width. The ints are then
    // reinterpreted as uint32_t so they can be compared with hex ARGB constants.
    JavaPtr<JArray<int>> out = new JArray<int>(img->getWidth() * img->getHeight());
    img->getRGB(out, 0, img->getWidth(), 0, 0, img->getWidth(), img->getHeight());
    return std::vector<uint32_t>(
        reinterpret_cast<uint32_t*>(out->span()), reinterpret_cast<uint32_t*>(out->span()) + out->length);
}

// Palette entry i is (16i+1, 16i+2, 16i+3). palArgb gives the same colour in ARGB, for example
// palArgb(1) = 0xFF111213.
png_color pal(int i) { return png_color { png_byte(i * 16 + 1), png_byte(i * 16 + 2), png_byte(i * 16 + 3) }; }
uint32_t palArgb(int i, uint32_t alpha = 0xFF)
{
    return alpha << 24 | uint32_t(i * 16 + 1) << 16 | uint32_t(i * 16 + 2) << 8 | uint32_t(i * 16 + 3);
}
std::vector<png_color> palette(int n)
{
    std::vector<png_color> p;
    for (int i = 0; i < n; ++i)
        p.push_back(pal(i));
    return p;
}

// expected lists ARGB pixels row by row. The two flags are the image's alpha classification.
struct DecodeCase {
    const char* name;
    PngSpec spec;
    std::vector<uint32_t> expected;
    bool transparent = false;
    bool translucent = false;
};

PngSpec spec(int w, int h, int colorType, int depth, std::vector<std::vector<uint8_t>> rows)
{
    PngSpec s;
    s.width = w;
    s.height = h;
    s.colorType = colorType;
    s.bitDepth = depth;
    s.rows = std::move(rows);
    return s;
}

std::vector<DecodeCase> decodeCases()
{
    std::vector<DecodeCase> cases;
    // 0xB0 is 1011 0000. The first four bits give white, black, white, white, and the low four
    // bits are row padding.
    cases.push_back({ "grey 1", spec(4, 1, PNG_COLOR_TYPE_GRAY, 1, { { 0xB0 } }),
        { 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF } });
    // 0x1B is 00 01 10 11. Levels 0 to 3 are scaled by 85, giving 0x00, 0x55, 0xAA, 0xFF.
    cases.push_back({ "grey 2", spec(4, 1, PNG_COLOR_TYPE_GRAY, 2, { { 0x1B } }),
        { 0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF } });
    // The nibbles 5 and 15 are scaled by 17, giving 0x55 and 0xFF.
    cases.push_back({ "grey 4", spec(2, 1, PNG_COLOR_TYPE_GRAY, 4, { { 0x5F } }), { 0xFF555555, 0xFFFFFFFF } });
    cases.push_back({ "grey 8", spec(2, 2, PNG_COLOR_TYPE_GRAY, 8, { { 0x40, 0xC0 }, { 0x00, 0xFF } }),
        { 0xFF404040, 0xFFC0C0C0, 0xFF000000, 0xFFFFFFFF } });
    // For 16-bit samples only the high byte is kept: 0x1234 becomes 0x12 and 0xABCD becomes 0xAB.
    cases.push_back(
        { "grey 16", spec(2, 1, PNG_COLOR_TYPE_GRAY, 16, { { 0x12, 0x34, 0xAB, 0xCD } }), { 0xFF121212, 0xFFABABAB } });
    {
        // The tRNS grey 0x40 makes the first pixel alpha 0. That counts as transparent, not
        // translucent.
        DecodeCase c { "grey 8 tRNS", spec(2, 1, PNG_COLOR_TYPE_GRAY, 8, { { 0x40, 0xC0 } }),
            { 0x00404040, 0xFFC0C0C0 }, true, false };
        c.spec.hasTransparentColor = true;
        c.spec.transparentColor.gray = 0x40;
        cases.push_back(c);
    }
    // Alpha 0x80 is neither 0 nor 255, so the image is translucent.
    cases.push_back({ "grey+alpha 8", spec(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, { { 0x10, 0xFF, 0x20, 0x80 } }),
        { 0xFF101010, 0x80202020 }, false, true });
    // A 16-bit alpha of 0 is fully transparent. Grey 0x1111 becomes 0x11.
    cases.push_back({ "grey+alpha 16", spec(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, { { 0x11, 0x11, 0x00, 0x00 } }),
        { 0x00111111 }, true, false });
    cases.push_back(
        { "rgb 8", spec(2, 1, PNG_COLOR_TYPE_RGB, 8, { { 1, 2, 3, 4, 5, 6 } }), { 0xFF010203, 0xFF040506 } });
    // The samples are red 0x1122, green 0x3344 and blue 0x5566. Their high bytes give 0xFF113355.
    cases.push_back(
        { "rgb 16", spec(1, 1, PNG_COLOR_TYPE_RGB, 16, { { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 } }), { 0xFF113355 } });
    {
        DecodeCase c { "rgb 8 tRNS", spec(2, 1, PNG_COLOR_TYPE_RGB, 8, { { 1, 2, 3, 4, 5, 6 } }),
            { 0xFF010203, 0x00040506 }, true, false };
        c.spec.hasTransparentColor = true;
        c.spec.transparentColor.red = 4;
        c.spec.transparentColor.green = 5;
        c.spec.transparentColor.blue = 6;
        cases.push_back(c);
    }
    for (int depth : { 1, 2, 4, 8 }) {
        // Indices 1 and 0 in the first two pixels, packed for the depth.
        std::vector<uint8_t> row;
        // Below depth 8, index 1 sits in the top bits and index 0 follows. For example, depth 2
        // gives 1 << 6 = 0x40, which is 01 00 0000.
        if (depth == 8)
            row = { 1, 0 };
        else
            row = { uint8_t(1 << (8 - depth)) };
        DecodeCase c { "palette", spec(2, 1, PNG_COLOR_TYPE_PALETTE, depth, { row }), { palArgb(1), palArgb(0) } };
        c.spec.palette = palette(2);
        cases.push_back(c);
    }
    {
        DecodeCase c { "palette tRNS", spec(2, 1, PNG_COLOR_TYPE_PALETTE, 8, { { 1, 0 } }),
            { palArgb(1), palArgb(0, 0) }, true, false };
        c.spec.palette = palette(2);
        // Only entry 0 has a tRNS value (0). Entry 1 has none, so it stays opaque.
        c.spec.paletteAlpha = { 0 };
        cases.push_back(c);
    }
    {
        // 0x10 at depth 4 is indices 1 and 0. Entry 1's alpha of 0x40 makes the image translucent,
        // and entry 0 stays at 0xFF.
        DecodeCase c { "palette partial tRNS", spec(2, 1, PNG_COLOR_TYPE_PALETTE, 4, { { 0x10 } }),
            { palArgb(1, 0x40), palArgb(0) }, false, true };
        c.spec.palette = palette(2);
        c.spec.paletteAlpha = { 0xFF, 0x40 };
        cases.push_back(c);
    }
    cases.push_back({ "rgba 8", spec(2, 1, PNG_COLOR_TYPE_RGBA, 8, { { 1, 2, 3, 0, 4, 5, 6, 255 } }),
        { 0x00010203, 0xFF040506 }, true, false });
    // The high bytes are taken from each 16-bit sample: 0x11, 0x22, 0x33 and alpha 0x7F.
    cases.push_back({ "rgba 16", spec(1, 1, PNG_COLOR_TYPE_RGBA, 16, { { 0x11, 0, 0x22, 0, 0x33, 0, 0x7F, 0xFF } }),
        { 0x7F112233 }, false, true });
    return cases;
}

TEST(PngDecode, EveryColourTypeAndDepth)
{
    for (const DecodeCase& c : decodeCases()) {
        std::vector<uint8_t> bytes = pngtest::encode(c.spec);
        // An empty result means libpng rejected the spec, because encode clears its output when
        // that happens.
        ASSERT_FALSE(bytes.empty()) << c.name;
        JavaPtr<Image> img = decode(bytes);
        ASSERT_TRUE(img) << c.name << " " << c.spec.bitDepth;
        EXPECT_FALSE(img->isMutable());
        EXPECT_EQ(argbOf(img), c.expected) << c.name << " " << c.spec.bitDepth;
        EXPECT_EQ(img->hasTransparentPixels, c.transparent) << c.name;
        EXPECT_EQ(img->hasTranslucentPixels, c.translucent) << c.name;
    }
}

PngSpec gradient(int w, int h, bool interlaced)
{
    PngSpec s = spec(w, h, PNG_COLOR_TYPE_RGBA, 8, {});
    s.interlaced = interlaced;
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < w; ++x) {
            // The channels are R = 20x, G = 20y, B = x + y and A = 255 - x. Every column past x =
            // 0 is translucent.
            row.push_back(uint8_t(x * 20));
            row.push_back(uint8_t(y * 20));
            row.push_back(uint8_t(x + y));
            row.push_back(uint8_t(255 - x));
        }
        s.rows.push_back(row);
    }
    return s;
}

TEST(PngDecode, InterlacedEqualsProgressive)
{
    JavaPtr<Image> plain = decode(pngtest::encode(gradient(11, 9, false)));
    JavaPtr<Image> adam7 = decode(pngtest::encode(gradient(11, 9, true)));
    ASSERT_TRUE(plain);
    ASSERT_TRUE(adam7);
    EXPECT_EQ(argbOf(adam7), argbOf(plain));
    // The last pixel is x = 10, y = 8: A 245, R 200, G 160, B 18, which gives 0xF5C8A012.
    EXPECT_EQ(argbOf(adam7)[9 * 11 - 1], 0xF5C8A012u);
}

TEST(PngDecode, AtAnOffsetInsideALargerArray)
{
    std::vector<uint8_t> bytes = pngtest::encode(gradient(3, 2, false));
    // The PNG sits after 10 padding bytes, with 7 more after it.
    JavaPtr<JArray<signed char>> data = byteArray(bytes, 10, 7);
    JavaPtr<Image> img = Image::createImage(data, 10, int(bytes.size()));
    ASSERT_TRUE(img);
    EXPECT_EQ(argbOf(img), argbOf(decode(bytes)));
    // Columns 1 and 2 have alpha 254 and 253.
    EXPECT_TRUE(img->hasTranslucentPixels);
    // The length bounds the reader: one byte short is damaged data.
    EXPECT_FALSE(Image::createImage(data, 10, int(bytes.size()) - 1));
    // The claimed length runs past the array's end (100 bytes against 7 of padding), so the result
    // must be null. The next line checks a negative offset.
    EXPECT_FALSE(Image::createImage(data, 10, int(bytes.size()) + 100));
    EXPECT_FALSE(Image::createImage(data, -1, 4));
}

void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    // Writes a PNG chunk: a 4-byte big-endian length, the 4-byte type, the data, then zlib's
    // CRC-32 over type and data, also big-endian.
    uint32_t n = uint32_t(data.size());
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(n >> s));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    uint32_t crc = uint32_t(crc32(0, body.data(), uInt(body.size())));
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(crc >> s));
}

TEST(PngDecode, DamagedDataGivesNull)
{
    std::vector<uint8_t> good = pngtest::encode(gradient(8, 8, false));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({ "cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)) });
    // The last 12 bytes are the empty IEND chunk: length, type and CRC.
    cases.push_back({ "cut before IEND", std::vector<uint8_t>(good.begin(), good.end() - 12) });
    cases.push_back({ "signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8) });
    cases.push_back({ "two bytes", { 0x89, 0x50 } });
    cases.push_back({ "one byte", { 0x89 } });
    cases.push_back({ "empty", {} });
    std::vector<uint8_t> badSignature = good;
    // Byte 5 lies inside the 8-byte PNG signature.
    badSignature[5] = 0;
    cases.push_back({ "wrong signature", badSignature });
    std::vector<uint8_t> badCrc = good;
    // IHDR takes bytes 8 to 32. Byte 30 is in its CRC, so the chunk check fails.
    badCrc[30] ^= 0xFF;
    cases.push_back({ "damaged IHDR", badCrc });
    std::vector<uint8_t> badData = good;
    // Overwrites the file from byte 40 up to 20 bytes before the end. The signature, IHDR and the
    // tail stay intact.
    for (size_t i = 40; i < badData.size() - 20; ++i)
        badData[i] = uint8_t(i * 7);
    cases.push_back({ "garbage image data", badData });
    // These are the leading bytes of other image formats, not PNG.
    cases.push_back({ "BMP", { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0 } });
    cases.push_back({ "other", { 'G', 'I', 'F', '8', '9', 'a' } });

    // A header claiming a huge picture is refused before anything that size is allocated.
    std::vector<uint8_t> huge(good.begin(), good.begin() + 8);
    // The IHDR data is width and height 0x4E20 (20000), depth 8 and colour type 6 (RGBA). A full
    // buffer would need about 1.6 GB.
    appendChunk(huge, "IHDR", { 0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 8, 6, 0, 0, 0 });
    appendChunk(huge, "IEND", {});
    cases.push_back({ "20000 x 20000", huge });

    for (const Case& c : cases)
        EXPECT_FALSE(decode(c.bytes)) << c.name;
}

} // namespace
