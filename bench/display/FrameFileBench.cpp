// Writing a headless run's frame file: a 640 x 960 screen deflated on the drawing thread alone (0 helpers) and
// in strips with the three helper threads a frame sink keeps.
#include "png/PngWriter.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;

// An interface-like screen: flat panels with gradients and some text-like noise across them.
std::vector<uint8_t> screenPicture()
{
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
            bool panel = (y / 120) % 2 == 0 && x > 40 && x < 600;
            bool glyph = panel && (y % 120) > 40 && (y % 120) < 70 && ((x * 7 + y * 3) % 11) < 4;
            p[0] = glyph ? 255 : uint8_t(panel ? 60 : 20 + y / 8);
            p[1] = glyph ? 255 : uint8_t(panel ? 70 : 30 + y / 10);
            p[2] = glyph ? 255 : uint8_t(panel ? 140 : 60 + y / 12);
            p[3] = 255;
        }
    }
    return rgba;
}

void writeFrames(benchmark::State& state, int helpers)
{
    char dir[] = "/tmp/plimsett-bench-frame-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no folder for the frame");
        return;
    }
    const std::string path = std::string(dir) + "/frame.png";
    const std::vector<uint8_t> picture = screenPicture();
    host::PngWriter writer(helpers);
    std::string error;
    for (auto _ : state) {
        if (!writer.write(path, kWidth, kHeight, picture.data(), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::remove(path.c_str());
    std::remove(dir);
}

void BM_FrameFileWrite_DrawingThreadAlone(benchmark::State& state) { writeFrames(state, 0); }
void BM_FrameFileWrite_WithThreeHelpers(benchmark::State& state) { writeFrames(state, 3); }

} // namespace

BENCHMARK(BM_FrameFileWrite_DrawingThreadAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFileWrite_WithThreeHelpers)->Unit(benchmark::kMillisecond);
