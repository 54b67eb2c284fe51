// The headless demo that `make run` starts without a display (scripts/run), run on a build folder of its
// own that holds only a link to the program.
#include "../platform/PlatformTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

// scripts/run started with no display and its own HOME and XDG data folder; the extra arguments go to the
// program, the extra environment to both.
std::unique_ptr<ChildProcess> startDemo(
    const TempDir& work, const std::vector<std::string>& programArgs, const std::vector<std::string>& env = {})
{
    std::vector<std::string> args { "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "HOME=" + work.file("home"),
        "XDG_DATA_HOME=" + work.file("xdg"), "ASAN_OPTIONS=detect_leaks=0" };
    args.insert(args.end(), env.begin(), env.end());
    args.insert(args.end(),
        { "bash", "-c", "exec \"$@\" 1>&2", "run", PLIMSETT_SOURCE_DIR "/scripts/run", work.file("build") });
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    auto child
        = std::make_unique<ChildProcess>("/usr/bin/env", args, std::vector<std::string> {}, work.file("output.txt"));
    EXPECT_TRUE(child->started());
    return child;
}

DemoRun finishDemo(const TempDir& work, ChildProcess& child)
{
    DemoRun run;
    run.status = child.waitExit(std::chrono::minutes(4));
    run.lines = readLines(work.file("output.txt"));
    return run;
}

DemoRun runDemo(const TempDir& work, const std::vector<std::string>& programArgs)
{
    return finishDemo(work, *startDemo(work, programArgs));
}

// A build folder in the work folder that holds only a link to the program.
void makeBuildFolder(const TempDir& work)
{
    fs::create_directories(work.file("build"));
    fs::create_symlink(PLIMSETT_PROGRAM, work.file("build/plimsett"));
}

// The first group of pattern in each line that matches it.
std::vector<std::string> matches(const std::vector<std::string>& lines, const std::string& pattern)
{
    std::vector<std::string> found;
    std::regex re(pattern);
    std::smatch match;
    for (const std::string& line : lines)
        if (std::regex_match(line, match, re))
            found.push_back(match[1]);
    return found;
}

// A folder's frame files: name and a hash of the contents.
std::map<std::string, size_t> framesIn(const std::string& dir)
{
    std::map<std::string, size_t> frames;
    for (const std::string& name : namesIn(dir)) {
        if (name.rfind("frame-", 0) != 0)
            continue;
        // Read whole: a thousand frames read a character at a time take minutes in the sanitizer build.
        std::ifstream in(dir + "/" + name, std::ios::binary | std::ios::ate);
        std::streamoff size = in.tellg(); // -1 for a file that could not be opened
        std::string bytes(size_t(std::max<std::streamoff>(size, 0)), '\0');
        in.seekg(0);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        frames[name] = std::hash<std::string> {}(bytes);
    }
    return frames;
}

// The first frame file that is missing from one folder or differs between them; empty when none does.
std::string firstDifference(const std::map<std::string, size_t>& a, const std::map<std::string, size_t>& b)
{
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j)
        if (i->first != j->first || i->second != j->second)
            return std::min(i->first, j->first);
    if (i != a.end())
        return i->first;
    return j != b.end() ? j->first : std::string();
}

} // namespace

// The demo never plays on the player's saved progress: it gets a fresh data folder that is gone afterwards.
// Its frames go to one folder that the next run replaces, it names each scene as it reaches it, counts the
// frames it wrote and leaves a contact sheet of the scenes beside them. No audio library chatter.
TEST(DemoRun, PlaysOnItsOwnDataAndLeavesOneFramesFolderWithAContactSheet)
{
    TempDir work;
    makeBuildFolder(work);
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

// The demo's taps are placed for the device: on the small screen and on the iPad it reaches every scene it
// names, through the same screens with the same sounds, so its captions hold on each. On its fixed clock a
// second run writes the very same frame files, byte for byte, though the three runs share the machine.
TEST(DemoRun, EveryDeviceShowsTheSameScreensAndASecondRunTheSameFrames)
{
    const char* devices[] = { "iphone", "ipad", "iphone" };
    TempDir work[3];
    std::unique_ptr<ChildProcess> children[3];
    for (int i = 0; i < 3; ++i) {
        makeBuildFolder(work[i]);
        children[i]
            = startDemo(work[i], { "--bundle", PLIMSETT_BUNDLE_DIR, "--device", devices[i] }, { "PLIMSETT_TRACE=1" });
    }
    std::ifstream script(PLIMSETT_SOURCE_DIR "/scripts/demo.script");
    std::vector<std::string> scriptLines;
    for (std::string line; std::getline(script, line);)
        scriptLines.push_back(line);
    const std::vector<std::string> named = matches(scriptLines, "at [0-9]+ scene (.*)");
    ASSERT_GE(named.size(), 10u);

    std::vector<std::string> states[3], sounds[3];
    std::map<std::string, size_t> frames[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(devices[i]);
        DemoRun run = finishDemo(work[i], *children[i]);
        ASSERT_EQ(run.status, 0) << joined(run.lines);
        EXPECT_EQ(matches(run.lines, "plimsett: scene [0-9]+: (.*) \\(frame [0-9]+\\)"), named) << joined(run.lines);
        states[i] = matches(run.lines, "trace: state ([0-9]+)");
        sounds[i] = matches(run.lines, "trace: sound ([0-9]+)");
        frames[i] = framesIn(work[i].file("build/demo-frames"));
    }
    // The question, the explanation, the level screen, the statistics and both Practice lists.
    for (const char* state : { "2", "11", "6", "4", "12", "13" })
        EXPECT_NE(std::find(states[0].begin(), states[0].end(), state), states[0].end()) << "state " << state;
    EXPECT_EQ(states[1], states[0]);
    EXPECT_EQ(sounds[1], sounds[0]);
    EXPECT_GT(frames[0].size(), 100u);
    EXPECT_EQ(states[2], states[0]);
    EXPECT_EQ(sounds[2], sounds[0]);
    EXPECT_TRUE(frames[2] == frames[0]) << frames[0].size() << " frames, then " << frames[2].size()
                                        << "; the first to differ: " << firstDifference(frames[0], frames[2]);
}
