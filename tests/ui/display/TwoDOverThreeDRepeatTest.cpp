// The canvas's frame end leaves a frame that repeats the last presented one undrawn: nothing reaches GL and
// nothing is presented. Whether GL drew is read from the surface itself, which the test paints green first.
#include "TwoDOverThreeDTestSupport.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include <GLES/gl.h>

namespace {

using namespace gl2dtest;
using javax::microedition::lcdui::takePictureChanged;

class TwoDOverThreeDRepeat : public TwoDOverThreeDFixture {
protected:
    // Draws the scene and ends the frame as the canvas does; true when it was presented.
    bool canvasFrame(const std::function<void(Graphics&)>& scene)
    {
        scene(*screen);
        return gl2d::flushChangedGraphics2DOver3D(*screen);
    }

    // Paints the surface green behind the back end's back, so a frame GL draws shows.
    void paintSurfaceGreen()
    {
        surface->makeCurrent();
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        surface->release();
    }

    uint32_t surfacePixel(int x, int y)
    {
        surface->makeCurrent();
        uint8_t p[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        surface->release();
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

TEST_F(TwoDOverThreeDRepeat, AFrameThatRepeatsTheLastIsNeitherDrawnNorPresented)
{
    JavaPtr<Image> img = patternImage(8, 8);
    JavaPtr<Image> target = Image::createImage(4, 4);
    JavaPtr<Graphics> tg = target->getGraphics();
    auto scene = [&](Graphics& g) {
        g.setColor(0xFF0000);
        g.fillRect(0, 0, 10, 10);
        g.drawImage(img, 20, 0, 0);
        g.drawLine(0, 30, 30, 40);
        tg->setColor(0x0000FF);
        tg->fillRect(0, 0, 4, 4); // redrawn with the same pixels every frame
        g.drawImage(target, 40, 0, 0);
        g.drawChar('A', 0, 50, Graphics::TOP | Graphics::LEFT);
    };
    ASSERT_TRUE(canvasFrame(scene));
    ASSERT_TRUE(canvasFrame(scene)) << "the first redraw of a drawn-into image keeps its copy";
    ASSERT_EQ(capture.presented, 2);
    Frame shown = capture.last;

    paintSurfaceGreen();
    takePictureChanged();
    gl2d::setGlCallLog(&log);
    EXPECT_FALSE(canvasFrame(scene));
    EXPECT_EQ(capture.presented, 2);
    EXPECT_EQ(surfacePixel(5, 5), 0x00FF00u) << "GL drew nothing";
    EXPECT_EQ(log.count("glTexImage2D"), 0);
    EXPECT_GT(log.count("glDrawArrays"), 0) << "the back end asked for the same drawing";
    EXPECT_FALSE(takePictureChanged());

    // The next different frame is drawn whole, from a cleared surface.
    EXPECT_TRUE(canvasFrame([&](Graphics& g) {
        scene(g);
        g.fillRect(60, 90, 1, 1);
    }));
    EXPECT_EQ(capture.presented, 3);
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            if (x != 60 || y != 90) {
                ASSERT_EQ(capture.last.rgb(x, y), shown.rgb(x, y)) << x << ", " << y;
            }
        }
    }
}

// Each change below follows the same first frame; each must reach the screen.
TEST_F(TwoDOverThreeDRepeat, AnyChangeOfDrawingOrPictureIsPresented)
{
    JavaPtr<Image> img = Image::createImage(4, 4);
    JavaPtr<Graphics> ig = img->getGraphics();
    ig->setColor(0xFF0000);
    ig->fillRect(0, 0, 4, 4);
    auto base = [&](Graphics& g) {
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, 8, 8);
        g.drawImage(img, 10, 0, 0);
    };
    const struct {
        const char* change;
        std::function<void(Graphics&)> scene;
        int x, y;
        uint32_t rgb;
    } cases[] = {
        { "a rectangle moved",
            [&](Graphics& g) {
                g.setColor(0xFFFFFF);
                g.fillRect(1, 0, 8, 8);
                g.drawImage(img, 10, 0, 0);
            },
            8, 1, 0xFFFFFF },
        { "a colour changed",
            [&](Graphics& g) {
                g.setColor(0x00FF00);
                g.fillRect(0, 0, 8, 8);
                g.drawImage(img, 10, 0, 0);
            },
            1, 1, 0x00FF00 },
        { "an image's pixels changed",
            [&](Graphics& g) {
                ig->setColor(0x0000FF);
                ig->fillRect(0, 0, 4, 4);
                base(g);
            },
            11, 1, 0x0000FF },
        { "an image left out",
            [&](Graphics& g) {
                g.setColor(0xFFFFFF);
                g.fillRect(0, 0, 8, 8);
            },
            11, 1, 0x000000 },
        { "a glyph drawn",
            [&](Graphics& g) {
                base(g);
                g.setColor(0xFFFFFF);
                g.fillRect(20, 20, 2, 2);
                g.drawChar('W', 30, 30, 0);
            },
            20, 20, 0xFFFFFF },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ig->setColor(0xFF0000);
        ig->fillRect(0, 0, 4, 4);
        canvasFrame(base);
        ASSERT_FALSE(canvasFrame(base)) << "the first frame repeated";
        int before = capture.presented;
        EXPECT_TRUE(canvasFrame(c.scene));
        EXPECT_EQ(capture.presented, before + 1);
        EXPECT_EQ(capture.last.rgb(c.x, c.y), c.rgb);
    }
}

// A frame closed unseen may upload a texture; what its name shows has changed, so the same drawing is no
// longer the same picture.
TEST_F(TwoDOverThreeDRepeat, AnUploadInAFrameNeverShownMakesTheNextFrameDrawn)
{
    JavaPtr<Image> img = Image::createImage(4, 4);
    JavaPtr<Graphics> ig = img->getGraphics();
    auto scene = [&](Graphics& g) { g.drawImage(img, 0, 0, 0); };
    ig->setColor(0xFF0000);
    ig->fillRect(0, 0, 4, 4);
    ASSERT_TRUE(canvasFrame(scene));
    ig->fillRect(0, 0, 4, 4);
    ASSERT_TRUE(canvasFrame(scene));
    ASSERT_FALSE(canvasFrame(scene));

    ig->setColor(0x0000FF);
    ig->fillRect(0, 0, 4, 4);
    scene(*screen);
    gl2d::closeFrame2DOver3D(*screen); // the canvas is hidden: blue is uploaded, never shown
    EXPECT_EQ(capture.last.rgb(1, 1), 0xFF0000u);
    EXPECT_TRUE(canvasFrame(scene));
    EXPECT_EQ(capture.last.rgb(1, 1), 0x0000FFu);
}

// Frames that upload new pictures tell the loop, presented or not; frames that only move quads do not.
TEST_F(TwoDOverThreeDRepeat, OnlyNewPicturesCountAsChanged)
{
    JavaPtr<Image> img = Image::createImage(4, 4);
    JavaPtr<Graphics> ig = img->getGraphics();
    canvasFrame([&](Graphics& g) { g.drawImage(img, 0, 0, 0); });
    EXPECT_TRUE(takePictureChanged()) << "the first upload";
    canvasFrame([&](Graphics& g) { g.drawImage(img, 5, 0, 0); });
    EXPECT_FALSE(takePictureChanged()) << "moved, same picture";
    ig->setColor(0x123456);
    ig->fillRect(0, 0, 1, 1);
    canvasFrame([&](Graphics& g) { g.drawImage(img, 5, 0, 0); });
    EXPECT_TRUE(takePictureChanged());
    EXPECT_FALSE(takePictureChanged()) << "taken";
}

} // namespace
