// The image cache: every image resource form decoded to the expected pixels, entries found again, the cache's
// limits and the entries that damaged resources leave free.
#include "engine/images/ImageCache.h"
#include "ImageTestSupport.h"
#include "engine/images/PngBuilder.h"
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <zlib.h>

namespace {

using engine::ImageCache;
using namespace imagetest;

// Short names for the format flags that the tests OR together as the first argument of headerForm.
constexpr int kFullColour = ImageCache::IMAGEFORMAT_FULLCOLOUR;
constexpr int kCells = ImageCache::IMAGEFORMAT_CONTAINSCELLINFO;
constexpr int kEncoded = ImageCache::IMAGEFORMAT_ENCODEDPIXELDATA_NOPALETTE;

// Encoders written from the format description, independent of the decoder.
ByteVec packBits(const ByteVec& indices, int bits)
{
    // Sizes the output as one mode byte plus the packed bits rounded up to whole bytes: 15 indices
    // at 2 bits are 30 bits, so 4 bytes plus the mode byte.
    size_t total = indices.size() * size_t(bits);
    ByteVec out(1 + (total + 7) / 8, 0);
    out[0] = 1; // not run-length encoded
    for (size_t i = 0; i < indices.size(); ++i) {
        size_t bit = i * size_t(bits);
        // Indices fill each byte from its low bit upward. With 1, 2, 4 or 8 bits an index never
        // crosses a byte boundary, so truncating to uint8_t loses nothing. For example, indices 0,
        // 1, 3, 2 at 2 bits give 0 | 1<<2 | 3<<4 | 2<<6 = 0xB4.
        out[1 + bit / 8] |= uint8_t(indices[i] << (bit % 8));
    }
    return out;
}

ByteVec runLength(const ByteVec& indices, int bits)
{
    // A leading mode byte of 0 marks the data as run-length encoded, against 1 in packBits.
    ByteVec out { 0 };
    // Below 8 bits, one byte holds the index in its high bits and run-1 in the remaining 8-bits
    // low bits, so 1 bit allows runs of 128. At 8 bits the run has a byte of its own and reaches
    // 256.
    int maxRun = bits == 8 ? 256 : 1 << (8 - bits);
    for (size_t i = 0; i < indices.size();) {
        size_t run = 1;
        while (i + run < indices.size() && indices[i + run] == indices[i] && run < size_t(maxRun))
            ++run;
        if (bits == 8) {
            out.push_back(indices[i]);
            out.push_back(uint8_t(run - 1));
        } else {
            // At 1 bit, 0xFF is index 1 with run-1 = 127, which is 128 pixels.
            out.push_back(uint8_t(indices[i] << (8 - bits) | (run - 1)));
        }
        i += run;
    }
    return out;
}

// Each pixel becomes four bytes, alpha first. In run-length mode a run-1 byte follows, so a run is
// 5 bytes and covers at most 256 equal pixels.
ByteVec argbBytes(const std::vector<uint32_t>& argb, bool rle)
{
    ByteVec out { uint8_t(rle ? 0 : 1) };
    for (size_t i = 0; i < argb.size();) {
        size_t run = 1;
        while (rle && i + run < argb.size() && argb[i + run] == argb[i] && run < 256)
            ++run;
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(argb[i] >> shift));
        if (rle)
            out.push_back(uint8_t(run - 1));
        i += run;
    }
    return out;
}

// The OR with 0xFF000000 keeps every colour's alpha byte at 0xFF whatever the index terms add.
std::vector<uint32_t> paletteColours(int n)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(0xFF000000u | uint32_t(i * 13) << 16 | uint32_t(255 - i * 7) << 8 | uint32_t(i * 5));
    return out;
}

// A 1 x 1 opaque PNG file of the given colour, made by the builder.
ByteVec pngFile(int w, int h, uint32_t argb)
{
    // Lays out w * h pixels of four bytes each, alpha byte first, as PngBuilder takes them:
    // pngFile(4, 2, c) passes 32 bytes.
    ByteVec pixels;
    for (int i = 0; i < w * h; ++i)
        for (int shift = 24; shift >= 0; shift -= 8)
            pixels.push_back(uint8_t(argb >> shift));
    return vec(engine::PngBuilder::pngCreateByteArray(w, h, array(pixels)));
}

// 5 x 3 indices with runs of several lengths, using every colour.
ByteVec sampleIndices(int colours)
{
    // (i / 2) % colours gives pairs 0, 0, 1, 1, 2, 2 and so on. The last pixel is then set to the
    // highest index so that it appears even when 15 pixels would stop short of it: with 16 colours
    // the indices run 0 to 7 and end with 15.
    ByteVec out;
    for (int i = 0; i < 15; ++i)
        out.push_back(uint8_t((i / 2) % colours));
    out[14] = uint8_t(colours - 1);
    return out;
}

// decodeImage is given only the colour count, so each pair states the depth the decoder must
// derive from it: 2 colours take 1 bit, 3 and 4 take 2, 5 to 16 take 4, and more take 8.
TEST(ImageCache, PalettedEncodedImagesAtEveryDepth)
{
    struct Case {
        int colours, bits;
    } cases[] = { { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, 4 }, { 16, 4 }, { 17, 8 }, { 200, 8 } };
    for (const Case& c : cases) {
        for (bool rle : { false, true }) {
            ByteVec indices = sampleIndices(c.colours);
            ByteVec data = rle ? runLength(indices, c.bits) : packBits(indices, c.bits);
            SCOPED_TRACE(std::to_string(c.colours) + " colours" + (rle ? ", run-length encoded" : ""));
            // Offset 0 points at the mode byte. Without a palette, the decoder returns one index
            // per pixel.
            EXPECT_EQ(vec(ImageCache::decodeImage(array(data), 0, 5, 3, c.colours)), indices);

            Resources res;
            std::vector<uint32_t> colours = paletteColours(c.colours);
            res.byId[20] = headerForm(kEncoded, 5, 3, data);
            res.byId[21] = palette(colours);
            ImageCache cache(res.reader());
            // A first palette of -1 takes the resource after the image, here 21.
            int s = cache.loadImageID(20, -1, ImageCache::LOADIMAGETRANSFORM_NONE, false);
            ASSERT_TRUE(cache.inUse(s));
            EXPECT_EQ(cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH), 5);
            std::vector<uint32_t> want;
            for (uint8_t i : indices)
                want.push_back(colours[i]);
            // Expected pixels are the indices looked up in the palette.
            EXPECT_EQ(pixelsOf(cache.image_cache[s][0]), want);
        }
    }
}

TEST(ImageCache, OneRunByteCoversUpTo128PixelsAtOneBit)
{
    // 0x7F is index 0 with run 128, and 0xFF is index 1 with run 128. Either fills all 16 x 8
    // pixels from a single byte.
    EXPECT_EQ(vec(ImageCache::decodeImage(array({ 0, 0xFF }), 0, 16, 8, 2)), ByteVec(128, 1));
    EXPECT_EQ(vec(ImageCache::decodeImage(array({ 0, 0x7F }), 0, 16, 8, 2)), ByteVec(128, 0));
    // Runs are cut at the last pixel; data ending early gives nothing.
    EXPECT_EQ(vec(ImageCache::decodeImage(array({ 0, 0x85 }), 0, 2, 2, 2)), ByteVec(4, 1));
    // At 8 bits the run byte 200 asks for 201 pixels of index 7; the run is cut at the ninth.
    EXPECT_EQ(vec(ImageCache::decodeImage(array({ 0, 7, 200 }), 0, 3, 3, 17)), ByteVec(9, 7));
    // 0x81 is index 1 for 2 pixels; 16 are needed, so the result is null.
    EXPECT_FALSE(ImageCache::decodeImage(array({ 0, 0x81 }), 0, 4, 4, 2));
    // Plain packing at 1 bit gives 8 pixels from one byte, one short of 3 x 3.
    EXPECT_FALSE(ImageCache::decodeImage(array({ 1, 0xFF }), 0, 3, 3, 2));
    EXPECT_FALSE(ImageCache::decodeImage(array({ 0x55 }), 1, 1, 1, 2)) << "no mode byte";
    // The offset is that of the mode byte.
    EXPECT_EQ(vec(ImageCache::decodeImage(array({ 9, 9, 1, 0xB4 }), 2, 4, 1, 3)), ByteVec({ 0, 1, 3, 2 }));
}

TEST(ImageCache, FullColourEncodedImages)
{
    // The alpha values 0xFF, 0x80 and 0 check that alpha survives decoding unchanged.
    std::vector<uint32_t> argb = { 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF00FF00 };
    for (bool rle : { false, true }) {
        SCOPED_TRACE(rle ? "run-length encoded" : "plain");
        ByteVec data = argbBytes(argb, rle);
        // The decoder's output is the plain byte form without its mode byte: four bytes per pixel,
        // alpha first.
        ByteVec want = argbBytes(argb, false);
        want.erase(want.begin());
        EXPECT_EQ(vec(ImageCache::decodeImage(array(data), 0, 3, 2)), want);

        Resources res;
        res.byId[5] = headerForm(kEncoded | kFullColour, 3, 2, data);
        ImageCache cache(res.reader());
        int s = cache.loadImageID(5, -1, 1, false);
        ASSERT_TRUE(cache.inUse(s));
        // res.reads counts calls to the reader; a full-colour form needs only the image itself.
        EXPECT_EQ(res.reads, 1) << "no palette is read";
        std::vector<uint32_t> got = pixelsOf(cache.image_cache[s][0]);
        EXPECT_EQ(got[0], 0xFF0000FFu);
        EXPECT_EQ(got[3] >> 24, 0x80u);
        EXPECT_EQ(got[4] >> 24, 0u);
        EXPECT_EQ(got[5], 0xFF00FF00u);
    }
    EXPECT_FALSE(ImageCache::decodeImage(array({ 0, 1, 2, 3, 4 }), 0, 1, 1)) << "a run is 5 bytes";
    EXPECT_FALSE(ImageCache::decodeImage(array({ 1, 1, 2, 3 }), 0, 1, 1));
    // Run byte 255 asks for 256 copies of the pixel; only the 2 of a 2 x 1 image are kept.
    EXPECT_EQ(
        vec(ImageCache::decodeImage(array({ 0, 1, 2, 3, 4, 255 }), 0, 2, 1)), ByteVec({ 1, 2, 3, 4, 1, 2, 3, 4 }));
}

TEST(ImageCache, PngFormsTakeTheDecodedSize)
{
    // The same 4 x 2 PNG is stored three ways: bare, after a zero byte, and inside a header form
    // with cells that declares 1 x 1.
    ByteVec png = pngFile(4, 2, 0xFF336699);
    ByteVec zeroThenPng = png;
    zeroThenPng.insert(zeroThenPng.begin(), 0);
    ByteVec kindZero
        = headerForm(kCells | ImageCache::IMAGEFORMAT_RAWPNG, 1, 1, png, 2, 1, { { 0, 0, 2, 2 }, { 2, 0, 2, 2 } });
    Resources res;
    res.byId[1] = png;
    res.byId[2] = zeroThenPng;
    res.byId[3] = kindZero;
    ImageCache cache(res.reader());
    // Every form reports the PNG's own 4 x 2, not the header's size. Pixel 7 is the last of the
    // eight.
    for (int id : { 1, 2, 3 }) {
        int s = cache.loadImageID(id, -1, 1, false);
        ASSERT_TRUE(cache.inUse(s)) << id;
        EXPECT_EQ(cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH), 4) << id;
        EXPECT_EQ(cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_HEIGHT), 2) << id;
        EXPECT_EQ(pixelsOf(cache.image_cache[s][0])[7], 0xFF336699u) << id;
    }
    // Entry 2 is the third load. Cell 1 is the second row of the cell table, 2 wide.
    EXPECT_EQ(cache.getImageDimension(2, 1, 0, ImageCache::IMAGEDIMENSION_CELL_WIDTH), 2);
}

TEST(ImageCache, KindOneRebuildsThePngAroundItsPalette)
{
    // One byte per pixel after each row's filter byte 0, so the indices are 1, 0 / 0, 1. With
    // palette 0 = 0xFF0000FF and 1 = 0xFFFF0000, that gives the pixels expected below.
    ByteVec rows = { 0, 1, 0, 0, 0, 1 }; // 2 x 2, filter byte per row
    // compressBound sizes the buffer for the worst case; the resize afterwards trims it to what
    // compress actually wrote.
    uLongf length = compressBound(uLong(rows.size()));
    ByteVec packed(length);
    ASSERT_EQ(compress(packed.data(), &length, rows.data(), uLong(rows.size())), Z_OK);
    packed.resize(length);
    Resources res;
    res.byId[8] = headerForm(ImageCache::IMAGEFORMAT_RAWPNG_NOPALETTE, 2, 2, packed);
    res.byId[9] = palette({ 0xFF0000FF, 0xFFFF0000 });
    ImageCache cache(res.reader());
    int s = cache.loadImageID(8, -1, 1, false);
    ASSERT_TRUE(cache.inUse(s));
    EXPECT_EQ(
        pixelsOf(cache.image_cache[s][0]), std::vector<uint32_t>({ 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000 }));
}

TEST(ImageCache, EntriesAreFoundAgainByResourceAndPalettes)
{
    Resources res;
    ByteVec indices = { 0, 1, 1, 0 };
    res.byId[30] = headerForm(kEncoded, 2, 2, packBits(indices, 1));
    res.byId[31] = palette({ 0xFF000000, 0xFFFFFFFF });
    res.byId[32] = palette({ 0xFFFF0000 });
    res.byId[33] = palette({ 0xFF00FF00, 0xFF0000FF });
    ImageCache cache(res.reader());
    // The first load of resource 30 uses palette 31, the next resource.
    int a = cache.loadImageID(30, -1, 1, false);
    int reads = res.reads;
    EXPECT_EQ(cache.loadImageID(30, 31, 31, 1, false), a) << "-1 is the resource after the image";
    // The four-argument form omits the second palette. Neither a different transform nor cell
    // handling changes which entry is found.
    EXPECT_EQ(cache.loadImageID(30, 31, 0xFF, true), a) << "transforms and cell handling do not matter";
    EXPECT_EQ(res.reads, reads) << "a found entry is not read again";

    // A second palette recolours the start of the first: another entry.
    int b = cache.loadImageID(30, 31, 32, 1, false);
    // Palette 32 has only one colour, so it replaces colour 0 and keeps colour 1 of palette 31.
    EXPECT_NE(b, a);
    EXPECT_EQ(
        pixelsOf(cache.image_cache[b][0]), std::vector<uint32_t>({ 0xFFFF0000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000 }));
    // Each entry owns two keys. The even key holds the resource ID, and the odd key holds the
    // second palette with the first in its upper 16 bits: 32 | 31 << 16.
    EXPECT_EQ(cache.image_cache_keys[size_t(2 * b + 1)], 32 | 31 << 16);
    EXPECT_EQ(cache.currentImageTransforms(b), 255);

    cache.unloadImageID(a);
    // Unloading clears the entry's transforms to 0.
    EXPECT_EQ(cache.currentImageTransforms(a), 0);
    // A load with different palettes makes a new entry, and freed entry a is the lowest free one.
    EXPECT_EQ(cache.loadImageID(30, 33, 1, false), a) << "the lowest free entry is taken again";
}

TEST(ImageCache, AFullCacheRefusesWithoutTouchingItsTables)
{
    Resources res;
    // 257 one-pixel images for 256 entries. Each plain full-colour pixel is alpha 0xFF with the ID
    // as its second byte.
    for (int id = 0; id < 257; ++id)
        res.byId[id] = headerForm(kEncoded | kFullColour, 1, 1, { 1, 0xFF, uint8_t(id), 0, 0 });
    ImageCache cache(res.reader());
    // An empty cache hands out entries in order, so resource n lands in entry n.
    for (int id = 0; id < 256; ++id)
        ASSERT_EQ(cache.loadImageID(id, -1, 1, false), id);
    // The key table is kept so a refused load can be shown to leave it unchanged.
    auto keys = cache.image_cache_keys;
    EXPECT_EQ(cache.loadImageID(256, -1, 1, false), -1);
    EXPECT_FALSE(cache.getImage(256));
    EXPECT_EQ(cache.image_cache_keys, keys);
    cache.unloadImageID(77);
    // Freeing one entry makes room, and the refused resource takes exactly that entry.
    EXPECT_EQ(cache.loadImageID(256, -1, 1, false), 77);
}

// Each damaged or incomplete resource returns an image ID whose entry stays free, so the next load takes it.
TEST(ImageCache, FailedDecodesLeaveTheEntryFree)
{
    ByteVec data2x2 = packBits({ 0, 1, 1, 0 }, 1);
    ByteVec png = pngFile(2, 2, 0xFF000000);
    ByteVec brokenPng = png;
    brokenPng.resize(40);
    struct Case {
        const char* what;
        std::map<int, ByteVec> resources;
        int palette2;
    } cases[] = {
        { "missing resource", {}, -1 },
        { "missing palette", { { 1, headerForm(kEncoded, 2, 2, data2x2) } }, -1 },
        { "missing second palette", { { 1, headerForm(kEncoded, 2, 2, data2x2) }, { 2, palette({ 0xFF000000 }) } }, 9 },
        { "empty palette", { { 1, headerForm(kEncoded, 2, 2, data2x2) }, { 2, {} } }, -1 },
        { "broken PNG", { { 1, brokenPng } }, -1 },
        { "broken PNG after 0", { { 1, ByteVec { 0, 1, 2, 3 } } }, -1 },
        { "kind 1 without a palette", { { 1, headerForm(1 | kFullColour, 2, 2, { 0x78, 0xDA }) } }, -1 },
        { "truncated pixels", { { 1, headerForm(kEncoded | kFullColour, 2, 2, { 1, 0xFF, 0, 0 }) } }, -1 },
        { "short header", { { 1, ByteVec { 2, 0, 1, 0 } } }, -1 },
        { "zero width", { { 1, headerForm(kEncoded | kFullColour, 0, 2, { 0, 0xFF, 0, 0, 0, 9 }) } }, -1 },
        { "zero cells across",
            { { 1, headerForm(kCells | kEncoded | kFullColour, 2, 2, { 0, 0xFF, 0, 0, 0, 9 }, 0, 1) } }, -1 },
        { "cells narrower than a pixel",
            { { 1,
                headerForm(kCells | kEncoded | kFullColour, 2, 1, { 0, 0xFF, 0, 0, 0, 9 }, 3, 1,
                    { { 0, 0, 1, 1 }, { 1, 0, 1, 1 }, { 0, 0, 0, 0 } }) } },
            -1 },
        { "short cell table", { { 1, headerForm(kCells | kEncoded | kFullColour, 2, 2, {}, 2, 2) } }, -1 },
    };
    for (const Case& c : cases) {
        Resources res;
        res.byId = c.resources;
        // Resource 50 is a valid one-pixel image, used to show that the failed entry can be taken
        // again.
        res.byId[50] = headerForm(kEncoded | kFullColour, 1, 1, { 1, 0xFF, 1, 2, 3 });
        ImageCache cache(res.reader());
        // palette2 is 9 only where a second palette must be missing; elsewhere it is -1.
        int s = cache.loadImageID(1, -1, c.palette2, 1, false);
        // The failed load still returns entry 0, though the entry is left free.
        EXPECT_EQ(s, 0) << c.what;
        EXPECT_FALSE(cache.inUse(s)) << c.what;
        EXPECT_EQ(cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH), -1) << c.what;
        EXPECT_FALSE(cache.image_cell_info[s]) << c.what;
        EXPECT_EQ(cache.loadImageID(50, -1, 1, false), 0) << c.what;
    }
}

TEST(ImageCache, SeparateCellsMakeOneImagePerVisibleCell)
{
    // Pixel i carries i in its low byte, so each cell's pixels show where they came from.
    std::vector<uint32_t> argb(16);
    for (int i = 0; i < 16; ++i)
        argb[size_t(i)] = 0xFF000000u | uint32_t(i);
    Resources res;
    // On a 4 x 4 image, the cell {0, 0, 2, 2} takes pixels 0, 1, 4 and 5, and {2, 0, 1, 2} takes 2
    // and 6. The cell {3, 3, 4, 4} is cut to the single pixel 15.
    res.byId[4] = headerForm(kCells | kEncoded | kFullColour, 4, 4, argbBytes(argb, false), 2, 2,
        { { 0, 0, 2, 2 }, { 2, 0, 1, 2 }, { 0, 2, 0, 2 }, { 3, 3, 4, 4 } });
    ImageCache cache(res.reader());
    // true asks for one image per cell instead of a single image.
    int s = cache.loadImageID(4, -1, 1, true);
    ASSERT_TRUE(cache.inUse(s));
    JavaPtr<JArray<JavaPtr<Image>>> images = cache.image_cache[s];
    ASSERT_EQ(images->length, 4);
    EXPECT_EQ(pixelsOf(images[0]), std::vector<uint32_t>({ 0xFF000000, 0xFF000001, 0xFF000004, 0xFF000005 }));
    EXPECT_EQ(pixelsOf(images[1]), std::vector<uint32_t>({ 0xFF000002, 0xFF000006 }));
    EXPECT_FALSE(images[2]) << "a cell of cropped width 0 has no image";
    ASSERT_TRUE(images[3]) << "a cell reaching outside the image is cut to it";
    EXPECT_EQ(pixelsOf(images[3]), std::vector<uint32_t>({ 0xFF00000F }));
    // The cropped width of cell 3 is 1, while the cell table gives a width of 4.
    EXPECT_EQ(cache.getImageDimension(s, 3, 0, ImageCache::IMAGEDIMENSION_CELL_CROPPED_WIDTH), 1);
}

TEST(ImageCache, GetImageHandsOverTheImageAndFreesOnlyItsOwnEntry)
{
    Resources res;
    res.byId[6] = pngFile(3, 1, 0xFF00FF00);
    res.byId[7] = pngFile(1, 2, 0xFFFF0000);
    ImageCache cache(res.reader());
    // getImage by resource ID returns the image and then frees the entry it used, so entry 0 is
    // free afterwards.
    JavaPtr<Image> img = cache.getImage(6);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getWidth(), 3);
    EXPECT_FALSE(cache.inUse(0));
    // Cell index 1 of an image loaded without cells yields null.
    EXPECT_FALSE(cache.getImage(6, -1, 1)) << "cells of a single image are no images of their own";

    // Resource 7 gets an entry of its own before getImage is called for it.
    int s = cache.loadImageID(7, -1, 1, false);
    EXPECT_TRUE(cache.getImage(7));
    EXPECT_TRUE(cache.inUse(s)) << "an entry loaded before stays with its owner";
}

// Two loading threads fill entries while a third draws and measures a loaded one: every load gets an entry of
// its own and the drawing sees a whole entry or none.
TEST(ThreadsImageCache, LoadersAndADrawerShareTheCache)
{
    Resources res;
    for (int id = 0; id < 81; ++id)
        res.byId[id] = headerForm(kEncoded | kFullColour, 1, 1, { 1, 0xFF, uint8_t(id), 0, 0 });
    ImageCache cache(res.reader());
    // Resource 0 is loaded into entry 0 before any thread starts, so the drawer always has a
    // filled entry to use.
    ASSERT_EQ(cache.loadImageID(0, -1, 1, false), 0);
    std::atomic<bool> done { false };
    std::thread drawer([&] {
        JavaPtr<Image> target = Image::createImage(4, 4);
        JavaPtr<javax::microedition::lcdui::Graphics> g = target->getGraphics();
        while (!done.load()) {
            // The drawer keeps reading entry 0 while the loaders fill other entries; its width
            // must read 1 throughout.
            cache.drawImageID(g, 0, 0, 0, 1, 1, 20);
            cache.drawImageID(g, 40, 0, 0, 2, 2, 20);
            EXPECT_EQ(cache.getImageDimension(0, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH), 1);
        }
    });
    // Each loader writes only its own range of ids, so no element has two writers.
    std::vector<int> ids(81, -1);
    auto loader = [&](int from, int to) {
        for (int id = from; id < to; ++id)
            ids[size_t(id)] = cache.loadImageID(id, -1, 1, false);
    };
    std::thread a(loader, 1, 41);
    std::thread b(loader, 41, 81);
    a.join();
    b.join();
    done.store(true);
    drawer.join();
    // Element 0 is skipped because it was never loaded by a thread. 80 distinct entries means no
    // two loads got the same one.
    std::set<int> distinct(ids.begin() + 1, ids.end());
    EXPECT_EQ(distinct.size(), 80u);
    for (int id = 1; id < 81; ++id) {
        int s = ids[size_t(id)];
        // Entry 0 is already taken, so the 80 loads must fill entries 1 to 80.
        ASSERT_TRUE(s > 0 && s <= 80) << id;
        EXPECT_EQ(cache.image_cache_keys[size_t(2 * s)], id);
        // The pixel's second byte is the resource ID, which shows the entry holds that resource's
        // image.
        EXPECT_EQ(pixelsOf(cache.image_cache[s][0])[0], 0xFF000000u | uint32_t(id) << 16);
    }
}

} // namespace
