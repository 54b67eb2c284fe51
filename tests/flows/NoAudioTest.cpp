// A machine without SDL plays the quiz's sounds silently and says why once, not once for every sound.
#include "FlowSupport.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using platformtest::ChildProcess;
using platformtest::readLines;
using platformtest::TempDir;

TEST(NoAudio, WithoutSdlTheProgramSaysOnceThatItHasNoAudioOutput)
{
    TempDir work;
    // Found first on the library path, and no library at all.
    platformtest::writeFile(work.file("libSDL2-2.0.so.0"), "not a library");
    ChildProcess child(PLIMSETT_PROGRAM,
        { "--headless", "--fixed-step", "--bundle", PLIMSETT_BUNDLE_DIR, "--data-dir", work.file("data"), "--device",
            "iphone", "--exit-after", "4000" },
        { "LD_LIBRARY_PATH=" + work.path() }, work.file("stderr.txt"));
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.waitExit(60s), 0);
    std::vector<std::string> lines = readLines(work.file("stderr.txt"));
    auto count = [&](const std::string& text) {
        return std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // The start-up readies some twenty sounds, and each tries to open the output again.
    EXPECT_EQ(count("plimsett: no audio output: libSDL2 cannot be loaded"), 1) << platformtest::joined(lines);
}

} // namespace
