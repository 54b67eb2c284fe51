// The headless demo that `make run` starts without a display (scripts/run), run on a build folder of its
// own that holds only a link to the program.
#include "../platform/PlatformTestSupport.h"

#include <filesystem>
#include <fstream>
#include <regex>

using namespace platformtest;
namespace fs = std::filesystem;

namespace {

// The names in a folder, sorted; empty when it does not exist.
std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool anyMatches(const std::vector<std::string>& lines, const std::string& pattern)
{
    std::regex re(pattern);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return std::regex_match(line, re); });
}

// The first four bytes of a file ("" when it cannot be read).
std::string startOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(4, '\0');
    in.read(bytes.data(), 4);
    return in ? bytes : std::string();
}

struct DemoRun {
    int status = -1;
    std::vector<std::string> lines;
};

// scripts/run with no display and its own HOME and XDG data folder; the extra arguments go to the program.
DemoRun runDemo(const TempDir& work, const std::vector<std::string>& programArgs)
{
    std::vector<std::string> args { "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "HOME=" + work.file("home"),
        "XDG_DATA_HOME=" + work.file("xdg"), "ASAN_OPTIONS=detect_leaks=0", "bash", "-c", "exec \"$@\" 1>&2", "run",
        PLIMSETT_SOURCE_DIR "/scripts/run", work.file("build") };
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    ChildProcess child("/usr/bin/env", args, {}, work.file("output.txt"));
    DemoRun run;
    EXPECT_TRUE(child.started());
    run.status = child.waitExit(std::chrono::minutes(2));
    run.lines = readLines(work.file("output.txt"));
    return run;
}

} // namespace

// The demo never plays on the player's saved progress: it gets a fresh data folder that is gone afterwards.
// Its frames go to one folder that the next run replaces, it names each scene as it reaches it, counts the
// frames it wrote and leaves a contact sheet of the scenes beside them. No audio library chatter.
TEST(DemoRun, PlaysOnItsOwnDataAndLeavesOneFramesFolderWithAContactSheet)
{
    TempDir work;
    fs::create_directories(work.file("build"));
    fs::create_symlink(PLIMSETT_PROGRAM, work.file("build/plimsett"));
    // The player's saved data, which the demo must leave alone.
    fs::create_directories(work.file("xdg/plimsett"));
    writeFile(work.file("xdg/plimsett/keep"), "the player's progress");
    // What an earlier demo left.
    const std::string frames = work.file("build/demo-frames");
    fs::create_directories(frames);
    writeFile(frames + "/frame-000001.png", "stale");

    writeFile(work.file("demo.script"), "at 4000 scene First look\nat 6000 scene Second look\n");
    DemoRun run = runDemo(
        work, { "--bundle", PLIMSETT_BUNDLE_DIR, "--script", work.file("demo.script"), "--exit-after", "7000" });
    ASSERT_EQ(run.status, 0) << joined(run.lines);

    EXPECT_EQ(namesIn(work.file("xdg/plimsett")), std::vector<std::string> { "keep" });
    EXPECT_FALSE(fs::exists(work.file("home/.local"))) << joined(run.lines);

    std::smatch match;
    std::string dataDir;
    int written = -1;
    for (const std::string& line : run.lines) {
        EXPECT_EQ(line.rfind("ALSA lib", 0), std::string::npos) << line;
        const std::string opening = "fresh data folder (";
        if (size_t at = line.find(opening); at != std::string::npos)
            dataDir = line.substr(at + opening.size(), line.find(',', at) - at - opening.size());
        if (std::regex_search(line, match, std::regex("^run: ([0-9]+) frames written to (.*)$"))) {
            written = std::stoi(match[1]);
            EXPECT_EQ(fs::canonical(match[2].str()), fs::canonical(frames));
        }
    }
    ASSERT_FALSE(dataDir.empty()) << joined(run.lines);
    EXPECT_FALSE(fs::exists(dataDir));
    EXPECT_NE(dataDir.find("plimsett-demo-data"), std::string::npos) << dataDir;

    EXPECT_TRUE(anyMatches(run.lines, "plimsett: scene 1: First look \\(frame [1-9][0-9]*\\)")) << joined(run.lines);
    EXPECT_TRUE(anyMatches(run.lines, "plimsett: scene 2: Second look \\(frame [1-9][0-9]*\\)")) << joined(run.lines);

    // This run's frames and its sheet, and nothing of the earlier run.
    std::vector<std::string> names = namesIn(frames);
    int frameFiles = int(
        std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("frame-", 0) == 0; }));
    EXPECT_GT(frameFiles, 0);
    EXPECT_EQ(frameFiles, written) << joined(run.lines);
    EXPECT_NE(startOf(frames + "/frame-000001.png"), "stal");
    EXPECT_EQ(startOf(frames + "/contact-sheet.png"), "\x89PNG") << joined(run.lines);
    EXPECT_GE(indexOf(run.lines, "run: contact sheet " + fs::canonical(frames).string() + "/contact-sheet.png"), 0)
        << joined(run.lines);
}
