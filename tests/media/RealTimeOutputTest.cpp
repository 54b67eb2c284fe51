// The back end on real SDL drivers, where sound takes its real time. Each case runs in a fresh process,
// because the process-wide output keeps the driver it opened first.
#include "MediaTestSupport.h"
#include "host/AudioOutput.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace mediatest;

namespace {

// Polls as the ticker does until the sound ends, giving up after a generous bound.
bool playToTheEnd(const std::vector<uint8_t>& sound)
{
    initStatics();
    JavaPtr<PlayerImpl> p = createPlayer(sound);
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->start();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (heard->last() != "endOfMedia" && std::chrono::steady_clock::now() < giveUp) {
        Manager::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool ended = heard->last() == "endOfMedia";
    Manager::tidyUp();
    return ended;
}

TEST(RealTimeOutput, ASoundEndsOnTheSilentDriver)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::exit(playToTheEnd(constantWav(4410, 16384)) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RealTimeOutput, TheDiskDriverCapturesTheSound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::filesystem::path capture
                = std::filesystem::temp_directory_path() / ("media-capture-" + std::to_string(getpid()) + ".raw");
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
            if (!playToTheEnd(constantWav(4410, 16384))) {
                std::filesystem::remove(capture);
                std::exit(1);
            }
            // Closing the device flushes the file.
            host::audioOutput().useManualClock();
            std::ifstream in(capture, std::ios::binary);
            std::vector<float> samples;
            float s;
            while (in.read(reinterpret_cast<char*>(&s), sizeof s))
                samples.push_back(s);
            size_t loud = 0;
            for (float v : samples)
                loud += v == 0.5f;
            std::filesystem::remove(capture);
            std::fprintf(stderr, "captured %zu samples, %zu of the sound\n", samples.size(), loud);
            std::exit(loud >= 4410 * 2 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
