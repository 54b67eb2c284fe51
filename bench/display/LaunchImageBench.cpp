// Start-up to the first picture the window shows: the launch image (read from the bundle, decoded and fitted
// to a 640 x 960 retina output) against the first GL frame (the GL surface made, set up and one frame drawn
// and presented), both timed from the moment the window exists, as the launch runs them.
#include "DisplayShellHooks.h"
#include "host/DeviceProfile.h"
#include "host/FrameSink.h"
#include "host/GlSurface.h"
#include "host/ImageCodecs.h"
#include "java/io/FilePaths.h"
#include "platform/Launch.h"
#include "platform/LaunchImage.h"
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;

class DroppingSink : public host::FrameSink {
public:
    void frameReady(const host::FrameView&) override { }
};

// A launch picture with some detail, so the PNG is not trivially small.
bool writeLaunchImage(const std::string& path)
{
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / kWidth);
            p[1] = uint8_t(y * 255 / kHeight);
            p[2] = uint8_t((x ^ y) & 0xFF);
            p[3] = 255;
        }
    }
    std::string error;
    return host::writePng(path, kWidth, kHeight, rgba.data(), error);
}

void BM_StartupFirstPicture(benchmark::State& state)
{
    char dir[] = "/tmp/plimsett-bench-launch-XXXXXX";
    if (!mkdtemp(dir) || !writeLaunchImage(std::string(dir) + "/Default@2x_png")) {
        state.SkipWithError("no bundle for the launch image");
        return;
    }
    setAppPathIs(dir);
    registerDisplayShellHooks();
    const host::DeviceProfile& profile = *host::findDeviceProfile("iphone-retina");
    DroppingSink sink;
    using clock = std::chrono::steady_clock;
    double visibleMs = 0, glMs = 0;
    bool failed = false;
    for (auto _ : state) {
        auto windowMade = clock::now();
        bool shown = platform::presentLaunchImage(sink, profile, false, kWidth, kHeight, 0);
        auto launchImageShown = clock::now();
        std::string error;
        std::unique_ptr<host::GlSurface> surface = platform::createLaunchSurface(kWidth, kHeight, sink, error);
        if (!shown || !surface) {
            failed = true;
            break;
        }
        surface->setPresentRate(0);
        surface->makeCurrent();
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        surface->present();
        surface->release();
        auto firstGlFrame = clock::now();
        surface.reset();
        visibleMs += std::chrono::duration<double, std::milli>(launchImageShown - windowMade).count();
        glMs += std::chrono::duration<double, std::milli>(firstGlFrame - windowMade).count();
    }
    std::remove((std::string(dir) + "/Default@2x_png").c_str());
    std::remove(dir);
    if (failed) {
        state.SkipWithError("the launch image or the GL surface could not be made");
        return;
    }
    double n = double(state.iterations());
    state.counters["first_visible_ms"] = visibleMs / n;
    state.counters["first_gl_frame_ms"] = glMs / n;
}

} // namespace

BENCHMARK(BM_StartupFirstPicture)->Unit(benchmark::kMillisecond);
