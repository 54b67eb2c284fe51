// One frame of the 2D-over-3D back end at 640 x 960 on headless Mesa: a full-screen image (as the application
// draws its offscreen screen) and 100 small flat quads, presented (read back) without pacing. The image is
// either unchanged between frames (uploaded once) or redrawn every frame (uploaded every frame, as the
// application's offscreen image is). CPU time is the drawing thread's; llvmpipe rasterises on threads of its
// own, which the wall time includes.
#include "PlatformGlobals.h"
#include "gl2d/Frame2DOver3D.h"
#include "host/GlSurface.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "platform/ShellContext.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using javax::microedition::lcdui::Display;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;

host::GlSurface* benchSurface()
{
    static std::unique_ptr<host::GlSurface> surface = [] {
        std::string error;
        auto s = host::createGlSurface(kWidth, kHeight, error);
        if (s) {
            s->setPresentRate(0);
            platform::shellContext().surface = s.get();
            Display::screenWidth.store(kWidth);
            Display::screenHeight.store(kHeight);
            sizeChangedResetGLView.store(1);
        }
        return s;
    }();
    return surface.get();
}

void frames(benchmark::State& state, bool redrawImage)
{
    if (!benchSurface()) {
        state.SkipWithError("no headless GL surface");
        return;
    }
    JavaPtr<Graphics> screen = jnew<Graphics>();
    JavaPtr<Image> offscreen = Image::createImage(kWidth, kHeight);
    JavaPtr<Graphics> off = offscreen->getGraphics();
    int frame = 0;
    for (auto _ : state) {
        if (redrawImage) {
            off->setColor(0x102030 + frame % 64);
            off->fillRect(0, 0, kWidth, kHeight);
        }
        screen->drawImage(offscreen, 0, 0, 0);
        for (int i = 0; i < 100; ++i) {
            screen->setColor(0x400000 * (i % 4) + 0x2000 * i + frame % 256);
            screen->fillRect((i * 61 + frame) % (kWidth - 12), (i * 97) % (kHeight - 12), 12, 12);
        }
        gl2d::flushGraphics2DOver3D(*screen);
        ++frame;
    }
}

void BM_TwoDOverThreeDFrame_FullScreenImageAnd100Quads(benchmark::State& state) { frames(state, false); }
void BM_TwoDOverThreeDFrame_ChangedFullScreenImageAnd100Quads(benchmark::State& state) { frames(state, true); }

BENCHMARK(BM_TwoDOverThreeDFrame_FullScreenImageAnd100Quads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoDOverThreeDFrame_ChangedFullScreenImageAnd100Quads)->Unit(benchmark::kMillisecond);

} // namespace
