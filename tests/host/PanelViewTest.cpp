// The device's screen round a smaller picture: the whole-factor scale, the centring, touches mapped back onto
// the picture and frames handed on at the panel's size.
#include "host/PanelView.h"
#include "host/DeviceProfile.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Keeps a copy of the last frame handed on, so its size and pixels can be checked after frameReady
// returns; at reads a pixel as 0xRRGGBBAA from its four bytes in order.
struct Capture final : host::FrameSink {
    void frameReady(const host::FrameView& frame) override
    {
        width = frame.width;
        height = frame.height;
        rgba.assign(frame.rgba, frame.rgba + size_t(frame.width) * size_t(frame.height) * 4);
    }
    uint32_t at(int x, int y) const
    {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

} // namespace

TEST(PanelView, ScalesByTheLargestWholeFactorAndCentres)
{
    struct Case {
        int fw, fh, pw, ph;
        int scale, x, y;
        bool identity;
    };
    // The scale is the smaller whole ratio of panel to frame, and the offset centres the scaled
    // picture. For 320 x 480 on 768 x 1024 both ratios are 2, so x = (768 - 640) / 2 = 64 and y =
    // (1024 - 960) / 2 = 32. A scale of 1 with no room around the picture, or an empty frame,
    // gives the identity view.
    const Case cases[] = {
        { 320, 480, 768, 1024, 2, 64, 32, false }, // an iPhone application on an iPad
        { 320, 480, 320, 480, 1, 0, 0, true },
        { 640, 960, 768, 1024, 1, 64, 32, false },
        { 480, 320, 1024, 768, 2, 32, 64, false }, // held across
        { 320, 480, 300, 480, 1, 0, 0, true }, // a panel smaller than the picture shows it as it is
        { 0, 0, 768, 1024, 1, 0, 0, true },
    };
    for (const Case& c : cases) {
        host::PanelView v = host::panelViewFor(c.fw, c.fh, c.pw, c.ph);
        EXPECT_EQ(v.scale, c.scale) << c.fw << "x" << c.fh << " on " << c.pw << "x" << c.ph;
        EXPECT_EQ(v.x, c.x) << c.fw << "x" << c.fh;
        EXPECT_EQ(v.y, c.y) << c.fw << "x" << c.fh;
        EXPECT_EQ(v.isIdentity(), c.identity) << c.fw << "x" << c.fh;
    }
    // Phone profiles fill their own panel; the ipad profile keeps a 320-wide frame on a 1024-high
    // panel at scale 2.
    for (const char* name : { "iphone", "iphone-retina", "ipod" })
        EXPECT_TRUE(host::panelViewFor(*host::findDeviceProfile(name)).isIdentity()) << name;
    host::PanelView ipad = host::panelViewFor(*host::findDeviceProfile("ipad"));
    EXPECT_EQ(ipad.frameWidth, 320);
    EXPECT_EQ(ipad.panelHeight, 1024);
    EXPECT_EQ(ipad.scale, 2);
}

TEST(PanelView, TouchesMapOntoThePictureAndTheBarsAreOutside)
{
    const host::PanelView v = host::panelViewFor(320, 480, 768, 1024);
    struct Case {
        int px, py, x, y;
        bool inside;
    };
    // Panel points map back by subtracting the offset and dividing by the scale, rounding down. So
    // 63 gives (63 - 64) / 2 = -1 and 61 gives -2 rather than 0, and any result outside 0..319 by
    // 0..479 is marked not inside.
    const Case cases[] = {
        { 64, 32, 0, 0, true },
        { 65, 33, 0, 0, true },
        { 703, 991, 319, 479, true },
        { 384, 512, 160, 240, true },
        { 63, 500, -1, 234, false },
        { 62, 500, -1, 234, false },
        { 61, 500, -2, 234, false },
        { 704, 500, 320, 234, false },
        { 300, 31, 118, -1, false },
        { 300, 992, 118, 480, false },
    };
    for (const Case& c : cases) {
        host::PanelPoint p = host::panelToFrame(v, c.px, c.py);
        EXPECT_EQ(p.x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(p.y, c.y) << c.px << "," << c.py;
        EXPECT_EQ(p.inside, c.inside) << c.px << "," << c.py;
    }
    // Without a panel round it every point is the picture's, even off its edge.
    host::PanelPoint p = host::panelToFrame(host::panelViewFor(320, 480, 320, 480), 700, -5);
    EXPECT_EQ(p.x, 700);
    EXPECT_EQ(p.y, -5);
    EXPECT_TRUE(p.inside);
}

TEST(PanelView, FramesArriveAtThePanelsSizeWithBlackBars)
{
    // The scale is min(6 / 2, 5 / 2) = 2 and x = (6 - 4) / 2 = 1, so one black column sits on each
    // side, while the spare row of the 5-high panel falls below the picture.
    const host::PanelView v = host::panelViewFor(2, 2, 6, 5);
    ASSERT_EQ(v.scale, 2);
    ASSERT_EQ(v.x, 1);
    ASSERT_EQ(v.y, 0);
    Capture out;
    host::PanelFrameSink sink(v, out);
    // Red, green, blue and white in RGBA order, each becoming a 2 x 2 block.
    const uint8_t pixels[16] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
    sink.frameReady({ 2, 2, pixels });
    ASSERT_EQ(out.width, 6);
    ASSERT_EQ(out.height, 5);
    const uint32_t black = 0x000000FFu, red = 0xFF0000FFu, green = 0x00FF00FFu, blue = 0x0000FFFFu, white = 0xFFFFFFFFu;
    const uint32_t want[5][6] = {
        { black, red, red, green, green, black },
        { black, red, red, green, green, black },
        { black, blue, blue, white, white, black },
        { black, blue, blue, white, white, black },
        { black, black, black, black, black, black },
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(out.at(x, y), want[y][x]) << x << "," << y;
    // A frame of another size (the launch of another profile) passes as it is.
    const uint8_t one[4] = { 1, 2, 3, 4 };
    // The byte order survives unchanged: 1, 2, 3, 4 reads back as 0x01020304.
    sink.frameReady({ 1, 1, one });
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.at(0, 0), 0x01020304u);
}
