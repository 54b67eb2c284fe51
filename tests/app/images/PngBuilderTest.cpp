// The in-memory PNG builder: exact file layout, stored blocks, checksums, and decoding of its files by libpng
// (read from disk through the test support's reader, independent of the platform's decoder).
#include "engine/images/PngBuilder.h"
#include "GoldenImage.h"
#include "ImageTestSupport.h"
#include "TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using engine::PngBuilder;
using namespace imagetest;

// Reads a big-endian 32-bit value, the byte order PNG uses for chunk lengths, CRCs and the
// Adler-32 trailer.
uint32_t be32(const ByteVec& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Decodes a built file with libpng through a file on disk.
bool decodeWithLibpng(const ByteVec& file, golden::Picture& out)
{
    // Goes through a real file so that libpng's own reader does the check, not the platform
    // decoder. Failures are reported with the reader's error text.
    testsupport::TempDir dir;
    std::string path = dir.file("built.png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::string error;
    bool ok = golden::readPng(path, out, error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

// Chunk types in file order, and the CRC of each checked against zlib's.
std::vector<std::string> chunks(const ByteVec& file)
{
    std::vector<std::string> names;
    // Chunks start after the 8-byte signature. Each one is length, type, data and CRC, so 12 bytes
    // plus its data, and the loop stops once fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = be32(file, at);
        names.emplace_back(reinterpret_cast<const char*>(&file[at + 4]), 4);
        // The CRC covers the type and the data but not the length field. IEND's CRC, for example,
        // covers just its 4 type bytes.
        uint32_t crc = uint32_t(crc32(0, &file[at + 4], uInt(length + 4)));
        EXPECT_EQ(be32(file, at + 8 + length), crc) << names.back();
        at += 12 + length;
    }
    return names;
}

// Uses the same byte order as palette(): each ARGB word becomes A, R, G, B.
ByteVec argbPixels(const std::vector<uint32_t>& argb)
{
    ByteVec out;
    for (uint32_t c : argb)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(c >> shift));
    return out;
}

TEST(PngBuilder, OneOpaquePixelIsA72ByteTrueColourFile)
{
    // 72 bytes = 8 signature + 25 IHDR + 27 IDAT (15 of them data) + 12 IEND.
    ByteVec file = vec(PngBuilder::pngCreateByteArray(1, 1, array(argbPixels({ 0xFF102030 }))));
    ASSERT_EQ(file.size(), 72u);
    EXPECT_EQ(ByteVec(file.begin(), file.begin() + 8), ByteVec({ 137, 80, 78, 71, 13, 10, 26, 10 }));
    // Offset 25 is IHDR's colour-type byte: 8 signature, 8 length and type, 4 width, 4 height and
    // 1 bit depth come before it.
    EXPECT_EQ(file[25], 2) << "colour type 2: no alpha";
    EXPECT_EQ(chunks(file), std::vector<std::string>({ "IHDR", "IDAT", "IEND" }));
    // IDAT contents: 78 DA, one final stored block of 4 bytes, Adler-32.
    size_t idat = 33 + 8;
    // IDAT holds 15 bytes: a 2-byte zlib header, a 5-byte stored-block header, the filter byte
    // plus 3 RGB bytes, and a 4-byte Adler-32.
    EXPECT_EQ(be32(file, 33), 15u);
    EXPECT_EQ(file[idat], 0x78);
    EXPECT_EQ(file[idat + 1], 0xDA);
    // Byte 1 marks the final block with no compression. LEN and NLEN follow little-endian, with
    // NLEN = 65535 - 4 = 65531.
    EXPECT_EQ(file[idat + 2], 1);
    EXPECT_EQ(file[idat + 3] | file[idat + 4] << 8, 4);
    EXPECT_EQ(file[idat + 5] | file[idat + 6] << 8, 65531);
    // The filter byte 0 is followed by R, G and B; the alpha of an opaque pixel is dropped.
    EXPECT_EQ(ByteVec(file.begin() + idat + 7, file.begin() + idat + 11), ByteVec({ 0, 0x10, 0x20, 0x30 }));
    EXPECT_EQ(be32(file, idat + 11), uint32_t(adler32(1, &file[idat + 7], 4)));
    // IEND has no data, so its CRC is always these four bytes.
    EXPECT_EQ(ByteVec(file.end() - 4, file.end()), ByteVec({ 174, 66, 96, 130 }));

    golden::Picture decoded;
    ASSERT_TRUE(decodeWithLibpng(file, decoded));
    EXPECT_EQ(decoded.width, 1);
    EXPECT_EQ(decoded.rgba, ByteVec({ 0x10, 0x20, 0x30, 0xFF }));
}

TEST(PngBuilder, AnyTranslucentPixelMakesTheWholeImageRgba)
{
    ByteVec argb = argbPixels({ 0xFF0000FF, 0x8000FF00, 0x00FF0000, 0xFFFFFFFF });
    ByteVec file = vec(PngBuilder::pngCreateByteArray(2, 2, array(argb)));
    // Colour type 6 is used because 0x80 and 0x00 alphas appear. The size is the 63 fixed bytes (8
    // + 25 + 12 IDAT framing + 2 zlib + 4 Adler + 12 IEND), plus two rows of 1 + 2 x 4 bytes, plus
    // one 5-byte block header.
    EXPECT_EQ(file[25], 6);
    EXPECT_EQ(file.size(), size_t(63 + 2 * 9 + 5));
    golden::Picture decoded;
    ASSERT_TRUE(decodeWithLibpng(file, decoded));
    // The fully transparent red keeps its colour bytes 255, 0, 0 and has alpha 0.
    EXPECT_EQ(decoded.rgba, ByteVec({ 0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0x80, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF }));
}

// 1000 x 100 opaque: rows of 3,001 bytes with the filter byte, 21 rows per block, 5 blocks.
TEST(PngBuilder, LargeImagesSplitIntoStoredBlocksOfWholeRows)
{
    const int w = 1000, h = 100;
    std::vector<uint32_t> argb(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb[size_t(y) * w + size_t(x)]
                = 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y) << 8 | uint32_t(x >> 2 & 0xFF);
    ByteVec file = vec(PngBuilder::pngCreateByteArray(w, h, array(argbPixels(argb))));
    // A stored block holds at most 65535 bytes, and 65535 / 3001 rounds down to 21 rows (63,021
    // bytes). So 100 rows need four full blocks and a fifth of 16 rows.
    const size_t stride = 3001, data = stride * h, block = 21 * stride, blocks = 5;
    ASSERT_EQ(file.size(), data + 63 + 5 * blocks);

    // 43 is where the IDAT data starts (33 + 8), plus the 2-byte zlib header.
    size_t at = 41 + 2;
    for (size_t b = 0; b < blocks; ++b) {
        size_t length = std::min(block, data - b * block);
        // Only the last block carries the final flag 1, and its LEN follows little-endian.
        EXPECT_EQ(file[at], b + 1 == blocks ? 1 : 0) << "block " << b;
        EXPECT_EQ(size_t(file[at + 1] | file[at + 2] << 8), length) << "block " << b;
        EXPECT_EQ(length % stride, 0u) << "whole rows only";
        at += 5 + length;
    }
    // at now points at the Adler-32 trailer, which must equal what the builder's pngCalcAdler
    // gives for these arguments.
    EXPECT_EQ(PngBuilder::pngCalcAdler(array(file), int(at), int(at - 48), int(block)), int(be32(file, at)));

    golden::Picture decoded;
    ASSERT_TRUE(decodeWithLibpng(file, decoded));
    // Rows 20 and 21 sit on either side of the first block boundary. Green holds y, while red and
    // blue are derived from x.
    for (int y : { 0, 20, 21, 99 })
        for (int x : { 0, 517, 999 }) {
            const uint8_t* p = &decoded.rgba[(size_t(y) * w + size_t(x)) * 4];
            uint32_t want = argb[size_t(y) * w + size_t(x)];
            EXPECT_EQ(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2], want & 0xFFFFFF) << x << "," << y;
        }
}

TEST(PngBuilder, PalettedFilesAlwaysCarryTransparency)
{
    // The third colour is half-transparent.
    ByteVec pal = palette({ 0xFFFF0000, 0xFF00FF00, 0x800000FF });
    ByteVec indices = { 0, 1, 2, 2, 1, 0 };
    ByteVec file = vec(PngBuilder::pngCreateByteArray(3, 2, 8, array(pal), array(indices), false));
    // Two rows, each a filter byte plus 3 indices.
    const size_t d = 4 * 2;
    // 87 = the 63 fixed bytes plus 12 bytes each of PLTE and tRNS framing. Each colour adds 3 PLTE
    // bytes and 1 tRNS byte, and 5 is the single block header.
    ASSERT_EQ(file.size(), d + 87 + 4 * 3 + 5);
    EXPECT_EQ(file[25], 3);
    EXPECT_EQ(chunks(file), std::vector<std::string>({ "IHDR", "PLTE", "tRNS", "IDAT", "IEND" }));
    golden::Picture decoded;
    ASSERT_TRUE(decodeWithLibpng(file, decoded));
    EXPECT_EQ(ByteVec(decoded.rgba.begin(), decoded.rgba.begin() + 12),
        ByteVec({ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0x80 }));

    // Opaque palettes still get a tRNS chunk of one byte per colour.
    ByteVec opaque = vec(PngBuilder::pngCreateByteArray(1, 1, 8, array(palette({ 0xFF123456 })), array({ 0 }), false));
    EXPECT_EQ(chunks(opaque), std::vector<std::string>({ "IHDR", "PLTE", "tRNS", "IDAT", "IEND" }));
    // PLTE starts at 33 and holds 3 bytes, so tRNS starts at 33 + 12 + 3 = 48. Its length is 1,
    // one alpha byte for the single colour.
    EXPECT_EQ(be32(opaque, 33 + 12 + 3), 1u);
}

TEST(PngBuilder, RawPalettedContentsAreCopiedUnchanged)
{
    // A 4 x 2 image of 8-bit indices, deflated by zlib: rows "0 a b c d".
    ByteVec rows = { 0, 0, 1, 1, 0, 0, 1, 0, 1, 0 };
    uLongf packedLength = compressBound(uLong(rows.size()));
    ByteVec packed(packedLength);
    ASSERT_EQ(compress(packed.data(), &packedLength, rows.data(), uLong(rows.size())), Z_OK);
    packed.resize(packedLength);
    ByteVec pal = palette({ 0xFF000000, 0xFFFFFFFF });
    // The final true passes the deflated stream itself, so it goes into IDAT as given.
    ByteVec file = vec(PngBuilder::pngCreateByteArray(4, 2, 8, array(pal), array(packed), true));
    // 81 = 87 minus the 2-byte zlib header and the 4-byte Adler-32, which the packed stream
    // already carries. 4 x 2 is the two colours in PLTE and tRNS.
    ASSERT_EQ(file.size(), packed.size() + 81 + 4 * 2);
    // IDAT starts after IHDR (33), PLTE (12 + 6) and tRNS (12 + 2), and + 8 skips its length and
    // type.
    size_t idat = 33 + 12 + 6 + 12 + 2;
    EXPECT_EQ(ByteVec(file.begin() + long(idat) + 8, file.begin() + long(idat + 8 + packed.size())), packed);
    golden::Picture decoded;
    ASSERT_TRUE(decodeWithLibpng(file, decoded));
    // RGBA offsets: 4 is row 0 pixel 1 (index 1, white), 16 is row 1 pixel 0 (white), 20 is row 1
    // pixel 1 (black) and 24 is row 1 pixel 2 (white).
    EXPECT_EQ(decoded.rgba[4], 255);
    EXPECT_EQ(decoded.rgba[16], 255);
    EXPECT_EQ(decoded.rgba[16 + 4], 0);
    EXPECT_EQ(decoded.rgba[16 + 8], 255);
}

TEST(PngBuilder, FilesThatCannotBeMadeGiveNull)
{
    Bytes pal = array(palette({ 0xFF000000, 0xFFFFFFFF }));
    // 64,000 indices make a 64,001-byte row with the filter byte. The last case's 21,334
    // true-colour pixels make 3 x 21,334 + 1 = 64,003 bytes.
    Bytes wideRow = new JArray<signed char>(64000);
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        { "row of 64,000 bytes", PngBuilder::pngCreateByteArray(64000, 1, 8, pal, wideRow, false) },
        { "empty palette", PngBuilder::pngCreateByteArray(1, 1, 8, array({}), array({ 0 }), false) },
        { "null palette", PngBuilder::pngCreateByteArray(1, 1, 8, nullptr, array({ 0 }), false) },
        { "257 colours",
            PngBuilder::pngCreateByteArray(1, 1, 8, new JArray<signed char>(257 * 4), array({ 0 }), false) },
        { "depth 3", PngBuilder::pngCreateByteArray(1, 1, 3, pal, array({ 0 }), false) },
        { "too few indices", PngBuilder::pngCreateByteArray(2, 2, 8, pal, array({ 0, 1, 0 }), false) },
        { "zero width", PngBuilder::pngCreateByteArray(0, 1, 8, pal, array({ 0 }), false) },
        { "too few ARGB bytes", PngBuilder::pngCreateByteArray(2, 1, array({ 255, 1, 2, 3, 255 })) },
        { "true-colour row too long", PngBuilder::pngCreateByteArray(21334, 1, new JArray<signed char>(21334 * 4)) },
    };
    // Every case must give a null array rather than a partial file.
    for (const Case& c : cases)
        EXPECT_FALSE(c.file) << c.what;
    // The widest row that fits: 63,999 bytes plus its filter byte.
    EXPECT_TRUE(PngBuilder::pngCreateByteArray(63999, 1, 8, pal, new JArray<signed char>(63999), false));
    // pngCreateImage rejects the empty palette as well and gives a null image.
    EXPECT_FALSE(PngBuilder::pngCreateImage(1, 1, 8, array({}), array({ 0 }), false));
}

TEST(PngBuilder, ChecksumHelpers)
{
    // The CRC-32 of the four type bytes IEND equals the constant every PNG ends with.
    EXPECT_EQ(uint32_t(PngBuilder::pngCalcCrc(array({ 'I', 'E', 'N', 'D' }), 4, 4)), 0xAE426082u);
    // A length of 0 gives 0.
    EXPECT_EQ(PngBuilder::pngCalcCrc(array({ 1, 2 }), 2, 0), 0);
    EXPECT_EQ(PngBuilder::pngCalcCrc(array({ 1, 2 }), 3, 3), 0) << "a range outside the array";
    // The Adler-32 of no bytes is its start value, 1.
    EXPECT_EQ(PngBuilder::pngCalcAdler(array({}), 0, 0, 10), 1);
    ByteVec text = { 'W', 'i', 'k', 'i', 'p', 'e', 'd', 'i', 'a' };
    // The standard Adler-32 of these nine ASCII letters.
    EXPECT_EQ(uint32_t(PngBuilder::pngCalcAdler(array(text), 9, 9, 0)), 0x11E60398u);
    // Entry 1 of the standard reflected CRC-32 table.
    EXPECT_EQ(PngBuilder::pngCalcCrcTable()[1], 0x77073096u);
}

TEST(PngBuilder, ImagesAndMutableCopies)
{
    JavaPtr<Image> img = PngBuilder::pngCreateImage(2, 1, array(argbPixels({ 0xFF112233, 0xFF445566 })));
    ASSERT_TRUE(img);
    // Built images are immutable, and pngMakeMutable gives a mutable copy with identical pixels.
    EXPECT_FALSE(img->isMutable());
    EXPECT_EQ(pixelsOf(img), std::vector<uint32_t>({ 0xFF112233, 0xFF445566 }));
    JavaPtr<Image> copy = PngBuilder::pngMakeMutable(img);
    EXPECT_TRUE(copy->isMutable());
    EXPECT_EQ(pixelsOf(copy), pixelsOf(img));
    JavaPtr<JArray<int>> argb = new JArray<int>(1);
    argb[0] = int(0x80FF0000u);
    // With alpha processing on, createRGBImage keeps the 0x80 alpha instead of making the pixel
    // opaque.
    EXPECT_EQ(pixelsOf(PngBuilder::createRGBImage(argb, 1, 1, true))[0], 0x80FF0000u);
}

} // namespace
