// Graphics over a software target: state and clipping, the primitives and the image and ARGB operations,
// with the numeric cases the drawing rules fix.
#include "GraphicsTestSupport.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Image.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;
using namespace displaytest;

// Opaque black as ARGB.
constexpr uint32_t kBlack = 0xFF000000u;

// Records the primitive calls that composite operations make through the virtual operations.
class RecordingGraphics : public Graphics {
public:
    // Arguments of every drawLine and fillRect call in order, each passed on to Graphics so pixels
    // are still drawn.
    std::vector<std::vector<int>> lines;
    std::vector<std::vector<int>> fills;
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        lines.push_back({ x1, y1, x2, y2 });
        Graphics::drawLine(x1, y1, x2, y2);
    }
    void fillRect(int x, int y, int w, int h) override
    {
        fills.push_back({ x, y, w, h });
        Graphics::fillRect(x, y, w, h);
    }
};

struct ClipCase {
    int x, y, w, h;
    int clipX, clipY, clipW, clipH;
};

TEST(GraphicsState, NewGraphicsDefaults)
{
    // A new Graphics takes its clip from the screen size, so the size is set to 176 x 208 around
    // the construction and put back right after.
    int32_t savedWidth = javax::microedition::lcdui::Display::screenWidth.exchange(176);
    int32_t savedHeight = javax::microedition::lcdui::Display::screenHeight.exchange(208);
    JavaPtr<Graphics> g = jnew<Graphics>();
    javax::microedition::lcdui::Display::screenWidth = savedWidth;
    javax::microedition::lcdui::Display::screenHeight = savedHeight;
    EXPECT_EQ(g->getColor(), 0);
    // getColor reports 0, while the pixel colour carries an opaque alpha.
    EXPECT_EQ(g->pixelColor, kBlack);
    EXPECT_EQ(g->getTranslateX(), 0);
    EXPECT_EQ(g->getTranslateY(), 0);
    EXPECT_EQ(g->getClipX(), 0);
    EXPECT_EQ(g->getClipY(), 0);
    EXPECT_EQ(g->getClipWidth(), 176);
    EXPECT_EQ(g->getClipHeight(), 208);
    ASSERT_TRUE(g->getFont());
    EXPECT_EQ(g->getFont()->getFace(), 0);
    EXPECT_EQ(g->getFont()->getStyle(), 0);
    EXPECT_EQ(g->getFont()->getSize(), 8);
    EXPECT_EQ(g->targetPixels, nullptr);
}

TEST(GraphicsState, SetClipClampsToTheTarget)
{
    // Each case clips on a 20 x 10 target; for example 15, 5, 10, 10 is cut at x 20 and y 10 to
    // width 5 and height 5, and a negative width becomes 0.
    ClipCase cases[] = {
        { -30, -5, 10, 10, 0, 0, 0, 5 }, // left of the target: width 0 at x 0
        { 2, -40, 5, 10, 2, 0, 5, 0 }, // above it: height 0 at y 0
        { 25, 2, 5, 5, 25, 2, 0, 5 }, // right of it: width 0
        { 3, 12, 5, 5, 3, 12, 5, 0 }, // below it: height 0
        { 15, 5, 10, 10, 15, 5, 5, 5 },
        { -5, -5, 100, 100, 0, 0, 20, 10 },
        { 4, 4, -3, 2, 4, 4, 0, 2 },
    };
    for (const ClipCase& c : cases) {
        Surface s(20, 10);
        s.g->setClip(c.x, c.y, c.w, c.h);
        EXPECT_EQ(s.g->clipX, c.clipX) << c.x << "," << c.y << "," << c.w << "," << c.h;
        EXPECT_EQ(s.g->clipY, c.clipY) << c.x << "," << c.y << "," << c.w << "," << c.h;
        EXPECT_EQ(s.g->clipWidth, c.clipW) << c.x << "," << c.y << "," << c.w << "," << c.h;
        EXPECT_EQ(s.g->clipHeight, c.clipH) << c.x << "," << c.y << "," << c.w << "," << c.h;
    }
}

TEST(GraphicsState, ClipLivesInTargetCoordinates)
{
    Surface s(40, 40);
    s.g->translate(10, 20);
    // The clip is stored in target coordinates, 10 and 20 after the translation, and the getters
    // subtract the translation again.
    s.g->setClip(0, 0, 5, 5);
    EXPECT_EQ(s.g->clipX, 10);
    EXPECT_EQ(s.g->clipY, 20);
    EXPECT_EQ(s.g->getClipX(), 0);
    EXPECT_EQ(s.g->getClipY(), 0);
    s.g->translate(-10, -20);
    EXPECT_EQ(s.g->getClipX(), 10);

    // Intersects 12..22 with the clip 10..15 on both axes: x 12, width 15 - 12 = 3, height 3.
    s.g->clipRect(12, 22, 10, 10);
    EXPECT_EQ(s.g->clipX, 12);
    EXPECT_EQ(s.g->clipWidth, 3);
    EXPECT_EQ(s.g->clipHeight, 3);

    // Disjoint: the clip empties and nothing draws until the next setClip.
    s.g->clipRect(0, 0, 5, 5);
    EXPECT_TRUE(s.g->clipWidth == 0 || s.g->clipHeight == 0);
    s.g->fillRect(0, 0, 40, 40);
    s.g->drawLine(0, 0, 39, 30);
    EXPECT_EQ(s.countDifferent(), 0);
    // A new setClip undoes the empty clip and the next fill draws again.
    s.g->setClip(0, 0, 40, 40);
    s.g->fillRect(0, 0, 1, 1);
    EXPECT_EQ(s.countDifferent(), 1);
}

TEST(GraphicsState, Colours)
{
    Surface s(2, 1);
    s.g->setColor(0x12, 0x34, 0x56);
    EXPECT_EQ(s.g->getRedComponent(), 0x12);
    EXPECT_EQ(s.g->getGreenComponent(), 0x34);
    EXPECT_EQ(s.g->getBlueComponent(), 0x56);
    EXPECT_EQ(s.g->getGrayScale(), 45);

    // The alpha byte passes through getColor and is written by the fill.
    s.g->setColor(int(0xFF123456u));
    EXPECT_EQ(uint32_t(s.g->getColor()), 0xFF123456u);
    s.g->fillRect(0, 0, 1, 1);
    EXPECT_EQ(s.argb(0, 0), 0xFF123456u);

    // No range check: the ninth bit of red lands in the top byte.
    s.g->setColor(300, 0, 0);
    // 300 << 16 is 0x12C0000, and the red component is its low byte, 0x2C.
    EXPECT_EQ(s.g->getColor(), 300 << 16);
    EXPECT_EQ(s.g->getRedComponent(), 0x2C);
    s.g->setGrayScale(0x10);
    // Grayscale 0x10 sets all three channels to 0x10.
    EXPECT_EQ(s.g->getColor(), 0x101010);
    EXPECT_EQ(s.g->getDisplayColor(0x123), 0x123);
}

TEST(GraphicsState, StrokeStyleChangesNoPixel)
{
    Surface solid(16, 16), dotted(16, 16);
    dotted.g->setStrokeStyle(Graphics::DOTTED);
    EXPECT_EQ(dotted.g->getStrokeStyle(), Graphics::DOTTED);
    for (Surface* s : { &solid, &dotted }) {
        s->g->drawLine(0, 0, 15, 9);
        s->g->drawRect(2, 2, 10, 10);
        s->g->drawArc(1, 1, 12, 12, 0, 270);
    }
    // Dotted strokes give exactly the same pixels as solid ones.
    EXPECT_EQ(solid.pixels, dotted.pixels);
}

TEST(GraphicsPrimitives, RectangleSizes)
{
    Surface s(14, 8);
    // A fill of width 0 draws nothing, while a drawRect of 0 x 0 sets one pixel.
    s.g->fillRect(0, 0, 0, 10);
    EXPECT_EQ(s.countDifferent(), 0);
    s.g->drawRect(5, 5, 0, 0);
    EXPECT_EQ(s.countDifferent(), 1);
    EXPECT_NE(s.raw(5, 5), kWhite);

    Surface r(14, 8);
    // The outline covers x 0..10 and y 0..5, one pixel more than the width and height.
    r.g->drawRect(0, 0, 10, 5);
    EXPECT_EQ(r.picture(),
        rows({
            "###########...",
            "#.........#...",
            "#.........#...",
            "#.........#...",
            "#.........#...",
            "###########...",
            "..............",
            "..............",
        }));
}

TEST(GraphicsPrimitives, Lines)
{
    Surface s(8, 8);
    // Drawn bottom-up, the line covers y 2..7 including both ends.
    s.g->drawLine(3, 7, 3, 2);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(s.raw(3, y) != kWhite, y >= 2) << y;
    Surface one(3, 3);
    one.g->drawLine(1, 1, 1, 1);
    EXPECT_EQ(one.countDifferent(), 1);

    // Clipped sloped line: only pixels inside the clip, starting at (0, 0).
    Surface c(8, 8);
    c.g->setClip(0, 0, 5, 5);
    c.g->drawLine(-10, -10, 10, 10);
    EXPECT_EQ(c.picture(),
        rows({ "#.......", ".#......", "..#.....", "...#....", "....#...", "........", "........", "........" }));
}

TEST(GraphicsPrimitives, RoundRects)
{
    Surface fallback(24, 12), plain(24, 12);
    // Arc width 0 falls back to a plain rectangle.
    fallback.g->drawRoundRect(0, 0, 20, 10, 0, 6);
    plain.g->drawRect(0, 0, 20, 10);
    EXPECT_EQ(fallback.pixels, plain.pixels);

    JavaPtr<RecordingGraphics> rec = jnew<RecordingGraphics>();
    std::vector<uint32_t> px(24 * 12, kWhite);
    rec->setSoftwareTarget(px.data(), 24, 12);
    rec->drawRoundRect(0, 0, 20, 10, 8, 6);
    // Radii 8 and min(6, 5) = 5: straight edges from x + rx to x + w - rx, corner arcs in 16 x 10 boxes.
    int maxX = 0, maxY = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            if (px[size_t(y) * 24 + size_t(x)] != kWhite) {
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    // Unlike drawRect above, the round rectangle stays inside x 0..19 and y 0..9.
    EXPECT_EQ(maxX, 19);
    EXPECT_EQ(maxY, 9);
    ASSERT_GE(rec->lines.size(), 4u);
    std::vector<int> top = rec->lines[rec->lines.size() - 4];
    // The top edge runs from rx 8 to 20 - 8 = 12.
    EXPECT_EQ(top, (std::vector<int> { 8, 0, 12, 0 }));
}

TEST(GraphicsPrimitives, ArcStepFollowsTheBoxSize)
{
    struct Case {
        int size;
        size_t segments;
    } cases[] = { { 100, 18 }, { 300, 45 }, { 600, 90 }, { 1, 18 } };
    for (const Case& c : cases) {
        JavaPtr<RecordingGraphics> rec = jnew<RecordingGraphics>();
        rec->drawArc(0, 0, c.size, c.size, 0, 90);
        EXPECT_EQ(rec->lines.size(), c.segments) << c.size;
    }
    JavaPtr<RecordingGraphics> rec = jnew<RecordingGraphics>();
    // Extent 0 draws no segment.
    rec->drawArc(0, 0, 100, 100, 10, 0);
    EXPECT_TRUE(rec->lines.empty());
}

TEST(GraphicsPrimitives, FillArcQuarterAndWhole)
{
    Surface quarter(24, 24), reversed(24, 24);
    quarter.g->fillArc(0, 0, 20, 20, 0, 90);
    // Starting at 90 and going back 90 covers the same quarter as 0 to 90.
    reversed.g->fillArc(0, 0, 20, 20, 90, -90);
    EXPECT_EQ(quarter.pixels, reversed.pixels);
    for (int y = 0; y < 24; ++y) {
        int first = -1;
        for (int x = 0; x < 24 && first < 0; ++x)
            if (quarter.raw(x, y) != kWhite)
                first = x;
        // In rows 0..9 the first set pixel is at x 10, the centre; rows below the centre stay
        // empty.
        EXPECT_EQ(first, y <= 9 ? 10 : -1) << "row " << y;
    }
    EXPECT_NE(quarter.raw(19, 9), kWhite);

    Surface whole(24, 24);
    whole.g->fillArc(0, 0, 20, 20, 0, 360);
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(whole.raw(x, 10) != kWhite, x <= 20) << x;
    EXPECT_NE(whole.raw(10, 0), kWhite);
    EXPECT_NE(whole.raw(10, 20), kWhite);
    EXPECT_EQ(whole.raw(10, 21), kWhite);
}

TEST(GraphicsPrimitives, DegenerateArcsDrawNothingOrAWholeTurn)
{
    Surface s(16, 16);
    // Boxes of zero or negative size and an arc of zero extent draw nothing.
    s.g->drawArc(4, 4, 0, 0, 0, 90);
    s.g->drawArc(4, 4, -3, -7, 0, 90);
    s.g->fillArc(0, 0, 10, 0, 0, 90);
    s.g->fillArc(0, 0, 0, 10, 0, 90);
    s.g->fillArc(0, 0, 10, 10, 45, 0);
    EXPECT_EQ(s.countDifferent(), 0);

    Surface once(16, 16), twice(16, 16), backwards(16, 16);
    once.g->fillArc(1, 1, 12, 12, 0, 360);
    // Extents of 720 from 30 and -360 from 0 fill the same full disc as 0 to 360.
    twice.g->fillArc(1, 1, 12, 12, 30, 720);
    backwards.g->fillArc(1, 1, 12, 12, 0, -360);
    EXPECT_EQ(once.pixels, twice.pixels);
    EXPECT_EQ(once.pixels, backwards.pixels);
    // Huge extents and boxes are checked only for finishing.
    s.g->drawArc(0, 0, 10, 10, 0, 2000000000);
    s.g->fillArc(-1000000000, -1000000000, 2000000000, 2000000000, 0, 45);
}

TEST(GraphicsPrimitives, Triangles)
{
    Surface flat(12, 12);
    // All three points on row 5, so the triangle has no area.
    flat.g->fillTriangle(0, 5, 4, 5, 9, 5);
    EXPECT_EQ(flat.countDifferent(), 0);

    JavaPtr<RecordingGraphics> rec = jnew<RecordingGraphics>();
    std::vector<uint32_t> px(12 * 12, kWhite);
    rec->setSoftwareTarget(px.data(), 12, 12);
    // The middle vertex sits on row 4, which gets two fills.
    rec->fillTriangle(0, 0, 8, 4, 2, 8);
    int middleRowFills = 0;
    for (const auto& f : rec->fills)
        middleRowFills += f[1] == 4;
    EXPECT_EQ(middleRowFills, 2);

    // A vast triangle only walks the rows of the clip.
    Surface big(12, 12);
    big.g->fillTriangle(6, -2000000000, 2000000000, 2000000000, -2000000000, 2000000000);
    // The clip rows are all inside the triangle, so all 12 x 12 = 144 pixels are set.
    EXPECT_EQ(big.countDifferent(), 144);

    // Flat top: only the lower part, rows 0 to 4.
    Surface top(12, 12);
    // Row 0 spans x 0..8, each row narrows by one on both sides, ending at the apex (4, 4).
    top.g->fillTriangle(0, 0, 8, 0, 4, 4);
    EXPECT_EQ(top.picture(),
        rows({ "#########...", ".#######....", "..#####.....", "...###......", "....#.......", "............",
            "............", "............", "............", "............", "............", "............" }));
}

TEST(GraphicsPrimitives, CopyAreaReadsUntranslatedAndWritesTranslated)
{
    Surface s(24, 4);
    s.g->setColor(0xFF0000);
    s.g->fillRect(0, 0, 2, 2);
    s.g->translate(10, 0);
    // Reads the red 2 x 2 block at 0, 0 and writes it at 5 + 10, 1, that is x 15..16, y 1..2; 4
    // old plus 4 copied pixels make 8.
    s.g->copyArea(0, 0, 2, 2, 5, 1, Graphics::TOP | Graphics::LEFT);
    EXPECT_EQ(s.argb(15, 1), 0xFFFF0000u);
    EXPECT_EQ(s.argb(16, 2), 0xFFFF0000u);
    EXPECT_EQ(s.countDifferent(), 8);
    // A source reaching outside the target copies only its inside part.
    s.g->copyArea(-5, -5, 100, 100, 0, 0, 0);
}

JavaPtr<Image> letterImage(int w, int h)
{
    std::vector<int> argb;
    // Pixel i holds i + 1 in its low bits, so the low byte tells which row-major source pixel
    // landed where.
    for (int i = 0; i < w * h; ++i)
        argb.push_back(int(0xFF000000u | uint32_t(i + 1)));
    return Image::createRGBImage(argb.data(), w, h, false);
}

TEST(GraphicsImages, DrawImageAnchorsAndClip)
{
    JavaPtr<Image> img = letterImage(4, 2);
    Surface s(16, 16);
    // Right and bottom decide: the 4 x 2 image ends at (10, 10), with pixel 1 at (6, 8) and pixel
    // 8 at (9, 9).
    s.g->drawImage(img, 10, 10, Graphics::RIGHT | Graphics::HCENTER | Graphics::BOTTOM | Graphics::VCENTER);
    EXPECT_EQ(s.argb(6, 8) & 0xFF, 1u);
    EXPECT_EQ(s.argb(9, 9) & 0xFF, 8u);
    EXPECT_EQ(s.countDifferent(), 8);

    Surface cut(16, 16);
    cut.g->setClip(2, 0, 10, 10);
    // The clip starts at x 2, so source columns 0 and 1 go and (2, 0) shows pixel 3.
    cut.g->drawImage(img, 0, 0, 0);
    EXPECT_EQ(cut.raw(1, 0), kWhite);
    EXPECT_EQ(cut.argb(2, 0) & 0xFF, 3u);
    cut.g->drawImage(img, 40, 40, 0);
    cut.g->drawImage(nullptr, 0, 0, 0);
    // Only the 2 x 2 part inside the clip counts; the off-target and null draws added nothing.
    EXPECT_EQ(cut.countDifferent(), 4);
}

TEST(GraphicsImages, DrawRegionTransforms)
{
    JavaPtr<Image> img = letterImage(10, 20);
    Surface rot(24, 24);
    // Transform 5 turns the 10 x 20 region into 20 wide and 10 tall, all 200 pixels inside x 0..19
    // and y 0..9.
    rot.g->drawRegion(img, 0, 0, 10, 20, 5, 0, 0, 0);
    EXPECT_EQ(rot.countDifferent(), 200);
    EXPECT_NE(rot.raw(19, 9), kWhite);
    EXPECT_EQ(rot.raw(20, 0), kWhite);
    EXPECT_EQ(rot.raw(0, 10), kWhite);
    // Rotated clockwise: the region's top-left pixel lands top right.
    EXPECT_EQ(rot.argb(19, 0) & 0xFF, 1u);

    Surface mirror(12, 4);
    // Transform 2 mirrors the row: pixel 1 goes to x 9 and pixel 10 to x 0.
    mirror.g->drawRegion(img, 0, 0, 10, 1, 2, 0, 0, 0);
    EXPECT_EQ(mirror.argb(9, 0) & 0xFF, 1u);
    EXPECT_EQ(mirror.argb(0, 0) & 0xFF, 10u);

    Surface none(12, 4), nine(12, 4);
    none.g->drawRegion(img, 1, 1, 5, 2, 0, 2, 1, 0);
    // Transform 9 draws the same pixels as transform 0.
    nine.g->drawRegion(img, 1, 1, 5, 2, 9, 2, 1, 0);
    EXPECT_EQ(none.pixels, nine.pixels);

    // Mirrored and cut on the left by the clip: the region's right-most columns go.
    Surface cutMirror(12, 4);
    cutMirror.g->setClip(2, 0, 10, 4);
    // Mirrored, pixel 10 would sit at x 0 and 9 at x 1; the clip removes both, so x 2 shows pixel
    // 8.
    cutMirror.g->drawRegion(img, 0, 0, 10, 1, 2, 0, 0, 0);
    EXPECT_EQ(cutMirror.argb(2, 0) & 0xFF, 8u);
    EXPECT_EQ(cutMirror.argb(9, 0) & 0xFF, 1u);
}

TEST(GraphicsImages, DrawRegionOutsideTheImageDrawsOnlyItsInside)
{
    JavaPtr<Image> img = letterImage(4, 4);
    for (int t = 0; t < 8; ++t) {
        Surface s(16, 16);
        // The region spans x 2..6 and y -1..1, but only columns 2..3 of rows 0..1 lie inside the 4
        // x 4 image.
        s.g->drawRegion(img, 2, -1, 5, 3, t, 4, 4, 0);
        EXPECT_EQ(s.countDifferent(), 4) << t; // columns 2..3 of rows 0..1 exist
    }
    Surface s(16, 16);
    s.g->drawRegion(img, 0, 0, 4, 4, 0, 0, 0, 0);
    // A region outside the image and a null image add nothing to the 16 pixels drawn first.
    s.g->drawRegion(img, 100, 100, 4, 4, 3, 0, 0, 0);
    s.g->drawRegion(nullptr, 0, 0, 4, 4, 3, 0, 0, 0);
    EXPECT_EQ(s.countDifferent(), 16);
}

TEST(GraphicsImages, DrawRgbAlphaAndClip)
{
    Surface s(4, 1, kBlack);
    JavaPtr<JArray<int>> rgb = new JArray<int>(4);
    rgb[0] = int(0x00FF0000u);
    rgb[1] = int(0x7FFFFFFFu);
    rgb[2] = int(0xFF0000FFu);
    rgb[3] = int(0x0000FF00u);
    // With alpha on over black: alpha 0 leaves black, 0x7F white gives 0x7F grey, opaque blue
    // stays blue.
    s.g->drawRGB(rgb, 0, 4, 0, 0, 4, 1, true);
    EXPECT_EQ(s.argb(0, 0), kBlack);
    EXPECT_EQ(s.argb(1, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(s.argb(2, 0), 0xFF0000FFu);
    EXPECT_EQ(s.argb(3, 0), kBlack);
    // With alpha off every pixel is drawn opaque.
    s.g->drawRGB(rgb, 0, 4, 0, 0, 4, 1, false);
    EXPECT_EQ(s.argb(0, 0), 0xFFFF0000u);
    EXPECT_EQ(s.argb(3, 0), 0xFF00FF00u);

    Surface edge(8, 2);
    edge.g->setClip(0, 0, 4, 2);
    // Starting at x 4, the row lies wholly right of the 4-wide clip.
    edge.g->drawRGB(rgb, 0, 4, 4, 0, 4, 1, false);
    EXPECT_EQ(edge.countDifferent(), 0);

    // Offset 1 plus 4 elements passes the 4-element array, and two rows would need 8.
    EXPECT_THROW(edge.g->drawRGB(rgb, 1, 4, 0, 0, 4, 1, false), java::lang::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(edge.g->drawRGB(rgb, 0, 4, 0, 0, 4, 2, false), java::lang::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(edge.g->drawRGB(nullptr, 0, 4, 0, 0, 4, 1, false), java::lang::NullPointerException);
    // The calls that throw leave the target unchanged.
    EXPECT_EQ(edge.countDifferent(), 0);
}

TEST(GraphicsImages, GetRgbReadsTargetCoordinatesOnly)
{
    Surface s(4, 3);
    s.g->setColor(0x112233);
    s.g->fillRect(1, 1, 1, 1);
    s.g->translate(2, 2);
    s.g->setClip(0, 0, 1, 1);
    JavaPtr<JArray<int>> out = new JArray<int>(12);
    for (int i = 0; i < 12; ++i)
        out[i] = 7;
    // Scan length 3 over a 2-wide read leaves the element between rows untouched.
    s.g->getRGB(out, 0, 3, 0, 0, 2, 2);
    EXPECT_EQ(uint32_t(out[0]), kWhite);
    EXPECT_EQ(uint32_t(out[4]), 0xFF112233u);
    EXPECT_EQ(out[2], 7);
    // Part outside the target: those elements keep their value.
    out[1] = 7;
    // x 3..4 on a 4-wide target: only (3, 2) is read, into out[0].
    s.g->getRGB(out, 0, 3, 3, 2, 2, 1);
    EXPECT_EQ(uint32_t(out[0]), kWhite);
    EXPECT_EQ(out[1], 7);
    // Offset 11 plus the 2 elements of the row passes the 12-element array.
    EXPECT_THROW(s.g->getRGB(out, 11, 3, 0, 0, 2, 1), java::lang::ArrayIndexOutOfBoundsException);
}

TEST(GraphicsGolden, PrimitivesScene)
{
    Surface s(64, 48);
    Graphics& g = *s.g;
    g.setColor(0x2040A0);
    g.fillRect(2, 2, 20, 12);
    g.setColor(0xC03020);
    g.drawRect(26, 2, 14, 10);
    g.drawRoundRect(44, 2, 18, 12, 6, 6);
    g.setColor(0x208040);
    g.fillRoundRect(2, 18, 20, 12, 8, 8);
    g.drawArc(26, 16, 14, 14, 30, 300);
    g.fillArc(44, 16, 18, 14, 45, 225);
    g.setColor(0x806000);
    g.fillTriangle(4, 46, 20, 34, 30, 44);
    g.drawLine(34, 34, 62, 46);
    g.drawLine(62, 34, 34, 47);
    // Tolerance 0: every pixel must match the golden picture.
    EXPECT_TRUE(golden::matchesGolden("graphics_primitives", s.asPicture(), 0));
}

} // namespace
