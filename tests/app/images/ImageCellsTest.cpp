// Cell measures for every transform, and cells drawn into an off-screen image at the position of the full,
// uncropped cell.
#include "ImageTestSupport.h"
#include "engine/images/ImageCache.h"
#include <gtest/gtest.h>

namespace {

using engine::ImageCache;
using javax::microedition::lcdui::Graphics;
using namespace imagetest;

// Pixels are compared as ARGB words, the form pixelsOf returns. kRed marks pixels of a drawn cell
// and kWhite marks the untouched canvas.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Format flags of every sheet built here: a cell table after the size, then run-length pixel data
// in full colour with no palette.
constexpr int kSheet = ImageCache::IMAGEFORMAT_CONTAINSCELLINFO | ImageCache::IMAGEFORMAT_ENCODEDPIXELDATA_NOPALETTE
    | ImageCache::IMAGEFORMAT_FULLCOLOUR;

// A full-colour sheet of w x h, run-length encoded: transparent, with each given rectangle red.
ByteVec sheet(int w, int h, int across, int down, const std::vector<CellRect>& cells)
{
    // The sheet starts fully transparent. Each cell then paints red, clipped to the sheet, so a
    // cell that reaches past an edge colours only the part inside.
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0);
    for (const CellRect& c : cells)
        for (int y = c.y; y < c.y + c.h && y < h; ++y)
            for (int x = c.x; x < c.x + c.w && x < w; ++x)
                if (x >= 0 && y >= 0)
                    px[size_t(y) * size_t(w) + size_t(x)] = kRed;
    // The pixel data starts with a single zero byte before the first run.
    ByteVec data { 0 };
    for (size_t i = 0; i < px.size();) {
        size_t run = 1;
        // A run is capped at 256 pixels so its length fits one byte as run - 1. For example, 300
        // equal pixels become a run of 256 (count byte 255) and then a run of 44 (count byte 43).
        while (i + run < px.size() && px[i + run] == px[i] && run < 256)
            ++run;
        // The colour is written big-endian, alpha first, and the count byte follows it.
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back(uint8_t(px[i] >> shift));
        data.push_back(uint8_t(run - 1));
        i += run;
    }
    return headerForm(kSheet, w, h, data, across, down, cells);
}

// A white off-screen image to draw into.
struct Canvas {
    // 200 x 200 is large enough for every draw position used below, including a 32-pixel cell
    // anchored at (100, 100).
    JavaPtr<Image> image = Image::createImage(200, 200);
    JavaPtr<Graphics> g = image->getGraphics();

    // The bounding box of the red pixels and their number.
    struct Box {
        // These are sentinels. With no red pixels, left and top stay at 1 << 30, right and bottom
        // stay at -1, and count stays 0.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    };
    // Scans all 40,000 pixels and widens the box on each exact red match, so a blended pixel of
    // any other value is not counted.
    Box red()
    {
        Box b;
        std::vector<uint32_t> px = pixelsOf(image);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (px[size_t(y) * 200 + size_t(x)] == kRed) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                    ++b.count;
                }
        return b;
    }
    // True only if every pixel is still white, meaning nothing at all was drawn.
    bool untouched()
    {
        for (uint32_t p : pixelsOf(image))
            if (p != kWhite)
                return false;
        return true;
    }
};

TEST(ImageCells, MeasuresForEveryTransform)
{
    Resources res;
    // 128 x 40, 4 x 1 cells of 32 x 40; cell 2 cropped to (70, 3, 10, 20).
    res.byId[1] = sheet(128, 40, 4, 1, { { 0, 0, 32, 40 }, { 32, 0, 32, 40 }, { 70, 3, 10, 20 }, { 96, 0, 32, 40 } });
    ImageCache cache(res.reader());
    // Loads resource 1 as a whole sheet. s is the cache id used by every query below.
    int s = cache.loadImageID(1, -1, 1, false);
    ASSERT_TRUE(cache.inUse(s));

    // Per transform: width, height, cell width, cell height, cropped width, cropped height, top-left x, y.
    struct Case {
        int t, w, h, cw, ch, crw, crh, tlx, tly;
    } cases[] = {
        { 0, 128, 40, 32, 40, 10, 20, 70, 3 },
        { 1, 40, 128, 40, 32, 20, 10, 17, 70 },
        { 2, 128, 40, 32, 40, 10, 20, 48, 17 },
        { 3, 40, 128, 40, 32, 20, 10, 3, 48 },
        { 4, 128, 40, 32, 40, 10, 20, 48, 3 },
        { 5, 40, 128, 40, 32, 20, 10, 3, 70 },
        { 6, 128, 40, 32, 40, 10, 20, 70, 17 },
        { 7, 40, 128, 40, 32, 20, 10, 17, 48 },
    };
    for (const Case& c : cases) {
        // Queries 0 to 11 in order. Queries 2 and 3 give the 4 x 1 grid for every transform, and
        // 10 and 11 are -1 here. Odd transforms swap width and height. The top-left is the cropped
        // rectangle's corner in the transformed sheet: for transform 2, 128 - 70 - 10 = 48 and 40
        // - 3 - 20 = 17; for transform 1, 40 - 3 - 20 = 17 and 70.
        int want[] = { c.w, c.h, 4, 1, c.cw, c.ch, c.crw, c.crh, c.tlx, c.tly, -1, -1 };
        for (int q = 0; q < 12; ++q)
            EXPECT_EQ(cache.getImageDimension(s, 2, c.t, q), want[q]) << "transform " << c.t << ", query " << q;
    }
    // Ids and cells the cache does not hold.
    EXPECT_EQ(cache.getImageDimension(s, 4, 0, ImageCache::IMAGEDIMENSION_CELL_CROPPED_WIDTH), -1);
    EXPECT_EQ(cache.getImageDimension(s, -1, 0, ImageCache::IMAGEDIMENSION_CELL_CROPPED_TL_X), -1);
    // s + 1 was never loaded, and ids 256 and -1 also give -1.
    EXPECT_EQ(cache.getImageDimension(s + 1, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH), -1);
    EXPECT_EQ(cache.getImageDimension(256, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH), -1);
    EXPECT_EQ(cache.getImageDimension(-1, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH), -1);
}

TEST(ImageCells, AnImageWithoutCellsIsOneWholeCell)
{
    Resources res;
    // There is no cell table. The data is a zero byte, then one red run whose count byte 23 means
    // 24 pixels, exactly 6 x 4.
    res.byId[1] = headerForm(ImageCache::IMAGEFORMAT_ENCODEDPIXELDATA_NOPALETTE | ImageCache::IMAGEFORMAT_FULLCOLOUR, 6,
        4, { 0, 0xFF, 0xFF, 0, 0, 23 });
    ImageCache cache(res.reader());
    int s = cache.loadImageID(1, -1, 1, false);
    // The whole image is cell 0 of a 1 x 1 grid, uncropped at (0, 0), and query 10 is -1.
    int want[] = { 6, 4, 1, 1, 6, 4, 6, 4, 0, 0, -1 };
    for (int q = 0; q < 11; ++q)
        EXPECT_EQ(cache.getImageDimension(s, 0, 0, q), want[q]) << "query " << q;
    // Transform 1 swaps the axes, so the cropped width becomes the image height, 4.
    EXPECT_EQ(cache.getImageDimension(s, 0, 1, ImageCache::IMAGEDIMENSION_CELL_CROPPED_WIDTH), 4);

    Canvas canvas;
    // All 24 red pixels must land with their corner at the anchor point (10, 20).
    cache.drawImageID(canvas.g, s, 0, 0, 10, 20, Graphics::TOP | Graphics::LEFT);
    Canvas::Box b = canvas.red();
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.count, 24);
}

// The 4 x 1 sheet of 128 x 32 with cell 1 cropped to (37, 5, 20, 22): drawn at (100, 100) top-left, its pixels
// land at (105, 105), where they lie inside the full cell.
TEST(ImageCells, ACroppedCellLandsWhereTheFullCellWouldBe)
{
    // Cell 1's full cell spans x 32 to 63, so its cropped part starts 5 pixels in on both axes.
    // Cell 2 has no size.
    std::vector<CellRect> cells = { { 0, 0, 32, 32 }, { 37, 5, 20, 22 }, { 64, 0, 0, 0 }, { 96, 0, 32, 32 } };
    struct Case {
        const char* what;
        bool separate;
        int way; // 0 drawImageID, 1 drawImageIDNoTransform
        int anchor;
        int left, top;
    } cases[] = {
        { "drawImageID", false, 0, 20, 105, 105 },
        { "no transform", false, 1, 20, 105, 105 },
        { "separate cells", true, 0, 20, 105, 105 },
        { "separate, no transform", true, 1, 20, 105, 105 },
        { "bottom right", false, 0, Graphics::BOTTOM | Graphics::RIGHT, 105 - 32, 105 - 32 },
        { "centred", false, 1, Graphics::HCENTER | Graphics::VCENTER, 105 - 16, 105 - 16 },
        { "centre wins over right", false, 0, Graphics::HCENTER | Graphics::RIGHT | Graphics::TOP, 105 - 16, 105 },
    };
    // Each case gets a fresh cache and canvas, so the two loading modes and the two draw calls are
    // checked independently. The pixels must not move between them.
    for (const Case& c : cases) {
        Resources res;
        res.byId[1] = sheet(128, 32, 4, 1, cells);
        ImageCache cache(res.reader());
        int s = cache.loadImageID(1, -1, 1, c.separate);
        Canvas canvas;
        if (c.way == 0)
            cache.drawImageID(canvas.g, s, 1, 0, 100, 100, c.anchor);
        else
            cache.drawImageIDNoTransform(canvas.g, s, 1, 100, 100, c.anchor);
        // With BOTTOM | RIGHT, the full 32 x 32 cell ends at (100, 100), so it starts at 68 and
        // the crop at 68 + 5 = 73. Centring starts it at 100 - 16, giving 89.
        Canvas::Box b = canvas.red();
        EXPECT_EQ(b.left, c.left) << c.what;
        EXPECT_EQ(b.top, c.top) << c.what;
        EXPECT_EQ(b.right, c.left + 19) << c.what;
        EXPECT_EQ(b.bottom, c.top + 21) << c.what;
        EXPECT_EQ(b.count, 20 * 22) << c.what << ": only the cell is drawn";
    }
}

TEST(ImageCells, AnOddCellWidthCentresByHalfRoundedDown)
{
    Resources res;
    res.byId[1] = sheet(132, 10, 4, 1, { { 0, 0, 33, 10 }, { 33, 0, 33, 10 }, { 66, 0, 33, 10 }, { 99, 0, 33, 10 } });
    ImageCache cache(res.reader());
    int s = cache.loadImageID(1, -1, 1, false);
    Canvas canvas;
    cache.drawImageID(canvas.g, s, 0, 0, 100, 50, Graphics::HCENTER | Graphics::TOP);
    // Half of 33 rounds down to 16, so the cell starts at 100 - 16 = 84.
    EXPECT_EQ(canvas.red().left, 84);
}

TEST(ImageCells, NothingIsDrawnForFreeIdsOrCellsWithoutPixels)
{
    Resources res;
    // Cell 1 has zero size, so only cell 0 (32 x 32) has pixels.
    res.byId[1] = sheet(64, 32, 2, 1, { { 0, 0, 32, 32 }, { 32, 0, 0, 0 } });
    ImageCache cache(res.reader());
    int whole = cache.loadImageID(1, -1, 1, false);
    int separate = cache.loadImageID(1, 5, 1, true); // another palette key: a second entry
    Canvas canvas;
    for (int id : { whole, separate }) {
        // Cell 1 is empty, cells 2 and 1000 are past the two cells, and -1 is before them. None of
        // the three draw calls may paint anything.
        for (int cell : { 1, 2, -1, 1000 }) {
            cache.drawImageID(canvas.g, id, cell, 0, 50, 50, 20);
            cache.drawImageIDNoTransform(canvas.g, id, cell, 50, 50, 20);
            cache.drawImageCell(canvas.g, id, cell, 0, 50, 50);
        }
    }
    // Ids other than the two loaded ones draw nothing either.
    for (int id : { 7, -1, 256, 100000 }) {
        cache.drawImageID(canvas.g, id, 0, 0, 50, 50, 20);
        cache.drawImageIDNoTransform(canvas.g, id, 0, 50, 50, 20);
        cache.drawImageCell(canvas.g, id, 0, 0, 50, 50);
    }
    // A null Graphics draws nothing and the call returns.
    cache.drawImageID(nullptr, whole, 0, 0, 50, 50, 20);
    EXPECT_TRUE(canvas.untouched());

    // Unloading the first entry leaves the second in place, since it was loaded under another
    // palette key. Its cell 0 still draws all 32 x 32 pixels.
    cache.unloadImageID(whole);
    cache.drawImageID(canvas.g, whole, 0, 0, 50, 50, 20);
    EXPECT_TRUE(canvas.untouched()) << "an unloaded entry draws nothing";
    cache.drawImageCell(canvas.g, separate, 0, 0, 50, 50);
    EXPECT_EQ(canvas.red().count, 32 * 32);
}

TEST(ImageCells, CellsReachingOutsideTheImageAreCutToIt)
{
    Resources res;
    // Cell 0 reaches 4 pixels left of the image and 10 below it.
    res.byId[1] = sheet(32, 16, 2, 1, { { -4, 2, 12, 24 }, { 16, 0, 16, 16 } });
    ImageCache cache(res.reader());
    int s = cache.loadImageID(1, -1, 1, false);
    // Clipping to the 32 x 16 sheet keeps x 0 to 7 of -4 to 7 (8 wide) and y 2 to 15 of 2 to 25
    // (14 high). The crop's left edge moves to 0.
    EXPECT_EQ(cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_CELL_CROPPED_TL_X), 0);
    EXPECT_EQ(cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_CELL_CROPPED_WIDTH), 8);
    EXPECT_EQ(cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_CELL_CROPPED_HEIGHT), 14);
    Canvas canvas;
    cache.drawImageID(canvas.g, s, 0, 0, 40, 40, 20);
    // The red block starts at (40, 42) and holds exactly the 8 x 14 clipped pixels.
    Canvas::Box b = canvas.red();
    EXPECT_EQ(b.left, 40);
    EXPECT_EQ(b.top, 42);
    EXPECT_EQ(b.count, 8 * 14);
}

} // namespace
