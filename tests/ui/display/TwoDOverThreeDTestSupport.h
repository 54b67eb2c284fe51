#pragma once
// The 2D-over-3D back end under test on a real headless OpenGL ES 1.1 surface. One surface (and so one GL
// context) serves the whole test binary, since texture names live as long as their context. Each test binds
// it as the shell's surface, so the frames go the real way (EGLstart/EGLWaitNative, EGLWaitGL) and every
// presented frame lands in `frame`. Pictures for the oracle are drawn through an image's Graphics, which draws
// in software with the raster core.
#include "GoldenImage.h"
#include "PlatformGlobals.h"
#include "gl2d/Batch2DOver3D.h"
#include "gl2d/Frame2DOver3D.h"
#include "gl2d/GlCalls.h"
#include "host/GlSurface.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "platform/ShellContext.h"
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gl2dtest {

using javax::microedition::lcdui::Display;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

constexpr int kWidth = 64;
constexpr int kHeight = 96;

// RGBA bytes, rows top first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint32_t rgb(int x, int y) const
    {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

    golden::Picture picture() const { return { width, height, rgba }; }
};

class FrameCapture : public host::FrameSink {
public:
    Frame last;
    int presented = 0;

    void frameReady(const host::FrameView& view) override
    {
        last.width = view.width;
        last.height = view.height;
        last.rgba.assign(view.rgba, view.rgba + size_t(view.width) * size_t(view.height) * 4);
        ++presented;
    }
};

inline host::GlSurface* sharedSurface()
{
    static std::unique_ptr<host::GlSurface> surface = [] {
        std::string error;
        auto s = host::createGlSurface(kWidth, kHeight, error);
        if (!s)
            ADD_FAILURE() << "no headless GL surface: " << error;
        return s;
    }();
    return surface.get();
}

class TwoDOverThreeDFixture : public ::testing::Test {
protected:
    host::GlSurface* surface = nullptr;
    FrameCapture capture;
    JavaPtr<Graphics> screen;
    gl2d::GlCallLog log;

    void SetUp() override
    {
        surface = sharedSurface();
        ASSERT_NE(surface, nullptr);
        m_savedSurface = platform::shellContext().surface;
        m_savedWidth = Display::screenWidth.load();
        m_savedHeight = Display::screenHeight.load();
        platform::shellContext().surface = surface;
        surface->setFrameSink(&capture);
        surface->setPresentRate(0);
        Display::screenWidth.store(kWidth);
        Display::screenHeight.store(kHeight);
        // Whatever an earlier test left behind: no open frame, and the GL set-up again on this context.
        gl2d::ready_for_2d_over_3d = false;
        gl2d::pending_buffer_index = 0;
        sizeChangedResetGLView.store(1);
        screen = jnew<Graphics>();
    }

    void TearDown() override
    {
        gl2d::setGlCallLog(nullptr);
        if (screen && surface && gl2d::ready_for_2d_over_3d)
            gl2d::closeFrame2DOver3D(*screen);
        screen = nullptr;
        if (surface) {
            surface->setFrameSink(nullptr);
            surface->release();
        }
        platform::shellContext().surface = m_savedSurface;
        Display::screenWidth.store(m_savedWidth);
        Display::screenHeight.store(m_savedHeight);
    }

    // Draws one frame on the screen and presents it; the frame read back is in capture.last.
    void drawFrame(const std::function<void(Graphics&)>& scene)
    {
        scene(*screen);
        gl2d::flushGraphics2DOver3D(*screen);
    }

    // Releases textures of images dropped so far: a frame start sweeps them and deletes their GL names.
    void drawEmptyFrame()
    {
        screen->getRGB(new JArray<int>(1), 0, 1, 0, 0, 1, 1);
        gl2d::flushGraphics2DOver3D(*screen);
    }

    // The same scene drawn in software into an image of the screen's size that starts as the screen does,
    // black; its pixels as 0xRRGGBB.
    static std::vector<uint32_t> oracle(const std::function<void(Graphics&)>& scene)
    {
        JavaPtr<Image> img = Image::createImage(kWidth, kHeight);
        JavaPtr<Graphics> g = img->getGraphics();
        g->setColor(0x000000);
        g->fillRect(0, 0, kWidth, kHeight);
        scene(*g);
        JavaPtr<JArray<int>> out = new JArray<int>(kWidth * kHeight);
        img->getRGB(out, 0, kWidth, 0, 0, kWidth, kHeight);
        std::vector<uint32_t> rgb(size_t(kWidth) * kHeight);
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = uint32_t(out->span()[i]) & 0xFFFFFFu;
        return rgb;
    }

    // Passes when every channel of every pixel is within tolerance of the oracle; reports the first misses.
    ::testing::AssertionResult matchesOracle(
        const std::function<void(Graphics&)>& scene, int tolerance, const std::string& name)
    {
        std::vector<uint32_t> want = oracle(scene);
        drawFrame(scene);
        const Frame& got = capture.last;
        if (got.width != kWidth || got.height != kHeight)
            return ::testing::AssertionFailure() << "no frame was presented";
        int misses = 0;
        std::string report;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                uint32_t a = got.rgb(x, y), b = want[size_t(y) * kWidth + size_t(x)];
                for (int shift = 0; shift < 24; shift += 8) {
                    int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
                    if (d > tolerance || d < -tolerance) {
                        if (++misses <= 8)
                            report += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + ") GL " + hex(a)
                                + ", software " + hex(b);
                        break;
                    }
                }
            }
        }
        if (misses == 0)
            return ::testing::AssertionSuccess();
        std::string error;
        golden::writePng(std::string(PLIMSETT_BINARY_DIR) + "/" + name + ".gl.png", got.picture(), error);
        return ::testing::AssertionFailure() << misses << " pixels differ" << report;
    }

    static std::string hex(uint32_t v)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", unsigned(v));
        return text;
    }

private:
    host::GlSurface* m_savedSurface = nullptr;
    int32_t m_savedWidth = 0;
    int32_t m_savedHeight = 0;
};

// An ARGB array for drawRGB and createRGBImage.
inline JavaPtr<JArray<int>> argbArray(const std::vector<uint32_t>& values)
{
    JavaPtr<JArray<int>> a = new JArray<int>(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        a->span()[i] = int(values[i]);
    return a;
}

// A w x h image whose every pixel differs (so transforms show), with the given alpha in every pixel.
inline JavaPtr<Image> patternImage(int w, int h, uint32_t alpha = 0xFF)
{
    std::vector<uint32_t> v(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v[size_t(y) * size_t(w) + size_t(x)] = alpha << 24 | uint32_t(40 + x * 20) << 16
                | uint32_t(30 + y * 25) << 8 | uint32_t((x * 7 + y * 13) & 0xFF);
    return Image::createRGBImage(argbArray(v), w, h, alpha != 0xFF);
}

} // namespace gl2dtest
