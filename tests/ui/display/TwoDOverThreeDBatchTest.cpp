// How the screen's drawing reaches GL: the frame's set-up and start, the batches and their flushes, texture
// binds and uploads, read from a log of the real GL calls.
#include "TwoDOverThreeDTestSupport.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include <GLES/gl.h>

namespace {

using namespace gl2dtest;
using gl2d::GlCall;

// The glDrawArrays calls as (mode, count).
std::vector<std::pair<int, int>> draws(const gl2d::GlCallLog& log)
{
    std::vector<std::pair<int, int>> out;
    for (const GlCall& c : log.named("glDrawArrays"))
        out.emplace_back(int(c.args[0]), int(c.args[2]));
    return out;
}

using Draws = std::vector<std::pair<int, int>>;

TEST_F(TwoDOverThreeDFixture, ThreeHundredRectanglesAreTwoDraws)
{
    gl2d::setGlCallLog(&log);
    drawFrame([](Graphics& g) {
        for (int i = 0; i < 300; ++i) {
            g.setColor(0x010203 * (i % 80));
            g.fillRect(i % kWidth, i / kWidth, 1, 1);
        }
    });
    EXPECT_EQ(draws(log), (Draws { { GL_TRIANGLES, 1536 }, { GL_TRIANGLES, 264 } }));
    EXPECT_EQ(log.count("glFlush"), 1);
    EXPECT_EQ(capture.presented, 1);
}

TEST_F(TwoDOverThreeDFixture, AlternatingRectanglesAndImagesFlushAtEverySwitch)
{
    JavaPtr<Image> img = patternImage(4, 4);
    gl2d::setGlCallLog(&log);
    drawFrame([&](Graphics& g) {
        for (int i = 0; i < 3; ++i) {
            g.fillRect(0, i * 10, 5, 5);
            g.drawImage(img, 10, i * 10, Graphics::LEFT | Graphics::TOP);
        }
    });
    Draws alternating;
    for (int i = 0; i < 3; ++i) {
        alternating.push_back({ GL_TRIANGLES, 6 });
        alternating.push_back({ GL_TRIANGLES, 6 });
    }
    EXPECT_EQ(draws(log), alternating);
    // Texturing goes on and off at each switch; the image is uploaded once.
    EXPECT_EQ(log.count("glTexImage2D"), 1);
    int texturingOn = 0;
    for (const GlCall& c : log.named("glEnable"))
        texturingOn += c.args[0] == GL_TEXTURE_2D;
    EXPECT_EQ(texturingOn, 3);
    EXPECT_EQ(log.count("glTexCoordPointer"), 3);
    EXPECT_EQ(log.count("glColorPointer"), 3);
}

TEST_F(TwoDOverThreeDFixture, OneImageDrawnTwiceIsOneBatch)
{
    JavaPtr<Image> img = patternImage(8, 8);
    gl2d::setGlCallLog(&log);
    drawFrame([&](Graphics& g) {
        g.drawImage(img, 0, 0, 0);
        g.drawImage(img, 20, 20, 0);
    });
    EXPECT_EQ(draws(log), (Draws { { GL_TRIANGLES, 12 } }));
    EXPECT_EQ(log.count("glBindTexture"), 1);
    EXPECT_EQ(log.count("glGenTextures"), 1);

    // A second image in between splits the batch: every change of texture is a flush.
    JavaPtr<Image> other = patternImage(8, 8);
    log.clear();
    drawFrame([&](Graphics& g) {
        g.drawImage(img, 0, 0, 0);
        g.drawImage(other, 10, 0, 0);
        g.drawImage(img, 20, 0, 0);
    });
    EXPECT_EQ(draws(log), (Draws { { GL_TRIANGLES, 6 }, { GL_TRIANGLES, 6 }, { GL_TRIANGLES, 6 } }));
    // img is already uploaded: only other is.
    EXPECT_EQ(log.count("glTexImage2D"), 1);
}

TEST_F(TwoDOverThreeDFixture, AChangedImageIsUploadedAtTheNextSwitchToIt)
{
    JavaPtr<Image> img = Image::createImage(4, 4);
    JavaPtr<Graphics> ig = img->getGraphics();
    ig->setColor(0xFF0000);
    ig->fillRect(0, 0, 4, 4);
    gl2d::setGlCallLog(&log);
    drawFrame([&](Graphics& g) {
        g.drawImage(img, 0, 0, 0);
        ig->setColor(0x0000FF);
        ig->fillRect(0, 0, 4, 4);
        g.drawImage(img, 10, 0, 0); // same batch: still the red upload
        g.fillRect(30, 30, 2, 2);
        g.drawImage(img, 20, 0, 0); // switched back to it: uploaded again, blue
    });
    EXPECT_EQ(log.count("glTexImage2D"), 2);
    EXPECT_EQ(capture.last.rgb(1, 1), 0xFF0000u);
    EXPECT_EQ(capture.last.rgb(11, 1), 0xFF0000u);
    EXPECT_EQ(capture.last.rgb(21, 1), 0x0000FFu);
}

// A mutable image redrawn every frame goes to GL again only when its pixels changed.
TEST_F(TwoDOverThreeDFixture, AnImageRedrawnWithTheSamePixelsIsNotUploadedAgain)
{
    JavaPtr<Image> img = Image::createImage(4, 4);
    JavaPtr<Graphics> ig = img->getGraphics();
    auto frameWith = [&](int colour) {
        ig->setColor(colour);
        ig->fillRect(0, 0, 4, 4);
        javax::microedition::lcdui::takePictureChanged();
        log.clear();
        drawFrame([&](Graphics& g) { g.drawImage(img, 0, 0, 0); });
        EXPECT_EQ(capture.last.rgb(1, 1), uint32_t(colour));
        return std::pair { log.count("glTexImage2D"), int(javax::microedition::lcdui::takePictureChanged()) };
    };
    gl2d::setGlCallLog(&log);
    const struct {
        int colour;
        int uploads;
    } frames[]
        = { { 0xFF0000, 1 }, { 0xFF0000, 1 }, { 0xFF0000, 0 }, { 0x00FF00, 1 }, { 0x00FF00, 0 }, { 0xFF0000, 1 } };
    for (const auto& f : frames) {
        SCOPED_TRACE(&f - frames);
        EXPECT_EQ(frameWith(f.colour), std::pair(f.uploads, f.uploads));
    }
}

TEST_F(TwoDOverThreeDFixture, LinesBatchAsGlLines)
{
    gl2d::setGlCallLog(&log);
    drawFrame([](Graphics& g) {
        for (int i = 0; i < 260; ++i)
            g.drawLine(0, i % 90, 30, i % 90 + 3);
    });
    EXPECT_EQ(draws(log), (Draws { { GL_LINES, 512 }, { GL_LINES, 8 } }));
}

TEST_F(TwoDOverThreeDFixture, FrameStartSetsUpGlOnceAndClearsEveryFrame)
{
    gl2d::setGlCallLog(&log);
    drawFrame([](Graphics& g) { g.fillRect(0, 0, 1, 1); });
    ASSERT_EQ(log.named("glViewport").size(), 1u);
    EXPECT_EQ(log.named("glViewport")[0].args, (std::vector<double> { 0, 0, kWidth, kHeight }));
    // Portrait: [-1, 1] across the width at z = -1, so right = near.
    ASSERT_EQ(log.named("glFrustumf").size(), 1u);
    GlCall frustum = log.named("glFrustumf")[0];
    EXPECT_FLOAT_EQ(float(frustum.args[1]), 0.125f);
    EXPECT_FLOAT_EQ(float(frustum.args[3]), 0.125f * kHeight / kWidth);
    EXPECT_EQ(log.named("glBlendFunc")[0].args, (std::vector<double> { GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA }));
    EXPECT_EQ(log.count("glClear"), 1);

    log.clear();
    drawFrame([](Graphics& g) { g.fillRect(0, 0, 1, 1); });
    EXPECT_EQ(log.count("glViewport"), 0);
    EXPECT_EQ(log.count("glClear"), 1);
    EXPECT_EQ(log.named("glTranslatef")[0].args, (std::vector<double> { 0, 0, -1 }));

    // A change of size redoes the set-up; landscape puts the wider side across the frustum.
    log.clear();
    Display::screenWidth.store(kHeight);
    Display::screenHeight.store(kWidth);
    sizeChangedResetGLView.store(1);
    gl2d::getReadyFor2DOver3D(*screen);
    gl2d::closeFrame2DOver3D(*screen);
    ASSERT_EQ(log.named("glFrustumf").size(), 1u);
    EXPECT_FLOAT_EQ(float(log.named("glFrustumf")[0].args[1]), 0.125f * kHeight / kWidth);
    EXPECT_FLOAT_EQ(float(log.named("glFrustumf")[0].args[3]), 0.125f);
    EXPECT_EQ(sizeChangedResetGLView.load(), 0);
}

TEST_F(TwoDOverThreeDFixture, FlushWithNothingDrawnPresentsNothing)
{
    drawFrame([](Graphics& g) { g.fillRect(0, 0, 10, 10); });
    ASSERT_EQ(capture.presented, 1);
    gl2d::setGlCallLog(&log);
    gl2d::flushGraphics2DOver3D(*screen);
    EXPECT_EQ(capture.presented, 1);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(TwoDOverThreeDFixture, ScreenGetRgbReadsNothingButOpensTheFrame)
{
    JavaPtr<JArray<int>> out = argbArray({ 0x12345678u, 0x9ABCDEF0u });
    gl2d::setGlCallLog(&log);
    screen->getRGB(out, 0, 2, 0, 0, 2, 1);
    EXPECT_EQ(uint32_t(out->span()[0]), 0x12345678u);
    EXPECT_EQ(uint32_t(out->span()[1]), 0x9ABCDEF0u);
    EXPECT_TRUE(gl2d::ready_for_2d_over_3d);
    EXPECT_EQ(log.count("glClear"), 1);
    gl2d::flushGraphics2DOver3D(*screen);
    EXPECT_EQ(capture.presented, 1);
    EXPECT_EQ(capture.last.rgb(0, 0), 0u);
}

// A frame that is not presented (the canvas is hidden) still ends: its batch is not carried into the next.
TEST_F(TwoDOverThreeDFixture, ClosingAHiddenFrameDropsItWithoutPresenting)
{
    screen->setColor(0xFFFFFF);
    screen->fillRect(0, 0, 10, 10);
    gl2d::closeFrame2DOver3D(*screen);
    EXPECT_FALSE(gl2d::ready_for_2d_over_3d);
    EXPECT_EQ(gl2d::pending_buffer_index, 0);
    EXPECT_EQ(capture.presented, 0);
    drawFrame([](Graphics& g) { g.fillRect(20, 20, 1, 1); });
    EXPECT_EQ(capture.last.rgb(5, 5), 0u);
    EXPECT_EQ(capture.last.rgb(20, 20), 0xFFFFFFu);
}

// Without a GL context no texture name can be had: image quads are left out instead of drawing with whatever
// texture happens to be bound.
TEST_F(TwoDOverThreeDFixture, ImageWithoutATextureNameIsLeftOut)
{
    JavaPtr<Image> img = patternImage(4, 4);
    platform::shellContext().surface = nullptr;
    surface->release();
    gl2d::setGlCallLog(&log);
    screen->drawImage(img, 0, 0, 0);
    screen->drawImage(img, 8, 0, 0);
    EXPECT_EQ(img->cachedGraphics->targetTexture->textureName, -1);
    EXPECT_EQ(gl2d::pending_buffer_index, 0);
    EXPECT_EQ(log.count("glBindTexture"), 0);
    gl2d::closeFrame2DOver3D(*screen);
    EXPECT_EQ(log.count("glDrawArrays"), 0);
}

} // namespace
