// Orientation and launch-image rules, as pure functions of the build constants they are given, so every
// value is tested here whatever the product's constants are.
#include "platform/Orientation.h"
#include "host/DeviceProfile.h"
#include "platform/LaunchImage.h"
#include <gtest/gtest.h>

using namespace platform;

TEST(Orientation, TheStartFollowsTheDeviceWithinTheLimiter)
{
    struct Case {
        int device, limiter;
        bool landscapeMode;
        int wantDevice, wantCache;
        bool wantLandscape;
    };
    const Case cases[] = {
        { 1, 0, false, 1, 0, false },
        { 2, 0, false, 2, 2, false },
        { 3, 0, false, 3, 3, true },
        { 4, 0, false, 4, 1, true },
        // Face up, face down, not reported: the build's own orientation.
        { 5, 0, false, 1, 0, false },
        { 0, 0, true, 3, 3, true },
        // Only portrait allowed: a landscape start becomes portrait.
        { 3, 1, false, 1, 0, false },
        // Only landscapes: a portrait start becomes landscape 3.
        { 1, 2 | 8, false, 3, 3, true },
        // Landscape 4 only with its own bit; the other landscape otherwise.
        { 4, 2, false, 3, 3, true },
        { 4, 8, false, 4, 1, true },
        // Upside down only.
        { 1, 4, false, 2, 2, false },
    };
    for (const Case& c : cases) {
        StartOrientation s = startOrientation(c.device, c.limiter, c.landscapeMode, 3);
        EXPECT_EQ(s.deviceOrientation, c.wantDevice) << c.device << " limiter " << c.limiter;
        EXPECT_EQ(s.cache, c.wantCache) << c.device << " limiter " << c.limiter;
        EXPECT_EQ(s.landscape, c.wantLandscape) << c.device << " limiter " << c.limiter;
    }
}

TEST(Orientation, TouchesTurnWithTheInterface)
{
    // W = 480, H = 320: a touch at view pixel (10, 20).
    struct Case {
        int cache, x, y;
    };
    for (const Case& c : { Case { 0, 10, 20 }, Case { 1, 20, 309 }, Case { 2, 469, 299 }, Case { 3, 459, 10 } }) {
        TouchPoint p = rotateTouch(10, 20, c.cache, 480, 320);
        EXPECT_EQ(p.x, c.x) << "cache " << c.cache;
        EXPECT_EQ(p.y, c.y) << "cache " << c.cache;
    }
}

TEST(LaunchImage, NamesFollowTheScreen)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(launchImageNames(*host::findDeviceProfile("iphone"), false), Names { "/Default.png" });
    EXPECT_EQ(launchImageNames(*host::findDeviceProfile("iphone-retina"), false),
        (Names { "/Default@2x.png", "/Default.png" }));
    // The quiz on an iPad has the phone's screen, so the phone's picture; an iPad application's output
    // is the whole iPad screen.
    EXPECT_EQ(launchImageNames(*host::findDeviceProfile("ipad"), false), Names { "/Default.png" });
    host::DeviceProfile wholeIpad = *host::findDeviceProfile("ipad");
    wholeIpad.outputWidth = 768;
    wholeIpad.outputHeight = 1024;
    EXPECT_EQ(launchImageNames(wholeIpad, false), Names { "/Default-Portrait.png" });
    EXPECT_EQ(launchImageNames(wholeIpad, true), Names { "/Default-Landscape.png" });
}

TEST(LaunchImage, APortraitPictureOnALandscapeOutputIsTurnedAsItsTouchesAre)
{
    // 2 x 3 pixels, each a different grey level (its index).
    std::vector<uint8_t> picture;
    for (int i = 0; i < 6; ++i)
        picture.insert(picture.end(), { uint8_t(i), uint8_t(i), uint8_t(i), 255 });
    for (int cache : { 1, 3 }) {
        std::vector<uint8_t> out = fitLaunchImage(picture, 2, 3, 3, 2, cache);
        ASSERT_EQ(out.size(), 24u);
        // Output pixel (ox, oy) shows the picture's pixel at the view point whose touch lands there.
        for (int vy = 0; vy < 3; ++vy) {
            for (int vx = 0; vx < 2; ++vx) {
                TouchPoint o = rotateTouch(vx, vy, cache, 3, 2);
                EXPECT_EQ(out[(size_t(o.y) * 3 + size_t(o.x)) * 4], uint8_t(vy * 2 + vx)) << "cache " << cache;
            }
        }
    }
    // Same shape: scaled only.
    std::vector<uint8_t> scaled = fitLaunchImage(picture, 2, 3, 4, 6, 0);
    EXPECT_EQ(scaled[(size_t(5) * 4 + 3) * 4], 5);
    EXPECT_TRUE(fitLaunchImage(picture, 2, 4, 4, 6, 0).empty()) << "too few bytes for the size";
}
