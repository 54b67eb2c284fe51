// The program with each of its thread starts refused in turn, as a system out of processes refuses them
// (PLIMSETT_REFUSE_THREAD_START=N refuses the N-th start): every run ends at once with status 1 and one line
// naming the thread, never an abort, a hang on simulated time, or a game that goes on without its thread.
#include "../platform/PlatformTestSupport.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using platformtest::ChildProcess;
using platformtest::readLines;
using platformtest::TempDir;

constexpr int kThreadRefused = 1;

struct Play {
    int status;
    std::vector<std::string> lines;
};

// A short scripted play, headless on simulated time, with frame files (so the frame writer's threads start)
// and the dummy sound driver (so the audio threads start without a device).
Play playWithStartRefused(const TempDir& work, int n)
{
    std::string data = work.file("data"), frames = work.file("frames");
    for (const std::string& dir : { data, frames }) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ChildProcess child(PLIMSETT_PROGRAM,
        { "--headless", "--fixed-step", "--exit-after", "3000", "--device", "iphone", "--data-dir", data, "--frames",
            frames },
        // A refusal ends the program with its threads still standing; leaks are not the subject here.
        { "PLIMSETT_REFUSE_THREAD_START=" + std::to_string(n), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy" },
        work.file("stderr.txt"));
    EXPECT_TRUE(child.started());
    return { child.waitExit(std::chrono::milliseconds(120000)), readLines(work.file("stderr.txt")) };
}

} // namespace

TEST(RefusedThread, EveryStartOfAPlayEndsTheProgramWithStatus1AndOneLine)
{
    TempDir work("plimsett-refused-thread-");
    const std::regex line("plimsett: the system refused to start (.+) \\(Resource temporarily unavailable\\); "
                          "the program cannot go on");
    std::set<std::string> refused; // what each line named, runtime threads by the class they run
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE("start " + std::to_string(n) + " refused");
        Play run = playWithStartRefused(work, n);
        if (run.status == 0) {
            // Past the last start: the play ran whole.
            for (const std::string& l : run.lines)
                EXPECT_EQ(l.find("the system refused"), std::string::npos) << l;
            break;
        }
        ASSERT_EQ(run.status, kThreadRefused);
        ASSERT_EQ(run.lines.size(), 1u) << (run.lines.empty() ? "no line" : run.lines.back());
        std::smatch m;
        ASSERT_TRUE(std::regex_match(run.lines[0], m, line)) << run.lines[0];
        refused.insert(std::regex_replace(m[1].str(), std::regex("Thread-[0-9]+ "), ""));
        ASSERT_LT(n, 100) << "the play never ran whole";
    }
    for (const char* kind : { "a spare thread", "the signal watcher thread", "the GL surface thread",
             "thread (StubTicker)", "thread (MIDletStarter)", "thread (HookCanvas)", "thread (BundleCheck)",
             "a frame writer thread", "the audio device's opener thread", "the audio device's closer thread" })
        EXPECT_EQ(refused.count(kind), 1u) << kind << " was never refused in " << n - 1 << " starts";
}
