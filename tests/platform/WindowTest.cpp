// The program in a window: needs a display server (run under xvfb-run) and xdotool, else skipped.
#include "GoldenImage.h"
#include "LaunchPicture.h"
#include "PlatformTestSupport.h"

#include <cstdio>
#include <sys/stat.h>

using namespace platformtest;
using namespace std::chrono_literals;

namespace {

std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

bool haveWindowTools()
{
    const char* display = std::getenv("DISPLAY");
    return display && display[0] && system("command -v xdotool >/dev/null 2>&1") == 0;
}

struct WindowCase {
    const char* device;
    int outputWidth;
    int shift;
};

// The fake application started in a window on a device profile, its events logged in the folder.
ChildProcess startInWindow(const TempDir& dir, const char* device, std::vector<std::string> env = {})
{
    env.insert(env.end(),
        { "PLIMSETT_FAKE_LOG=" + dir.file("events.log"),
            "LSAN_OPTIONS=suppressions=" PLIMSETT_SOURCE_DIR "/tests/platform/lsan-window.supp" });
    return ChildProcess(
        PLIMSETT_FAKE_APP, { "--device", device, "--data-dir", dir.file("data") }, env, dir.file("stderr.txt"));
}

// The child's window once its canvas is showing; empty when none appears.
std::string windowOnceShowing(const TempDir& dir, const ChildProcess& child)
{
    if (!eventually([&] { return indexOf(readLines(dir.file("events.log")), "showNotify on StubTicker") >= 0; }, 20s))
        return {};
    return commandOutput("xdotool search --sync --onlyvisible --pid " + std::to_string(child.pid()) + " | head -n 1");
}

// One run in a window: a click at window point (100, 200), then SIGTERM.
void clickThenTerminate(const WindowCase& c)
{
    SCOPED_TRACE(c.device);
    TempDir dir;
    std::string log = dir.file("events.log");
    ChildProcess child = startInWindow(dir, c.device);
    std::string window = windowOnceShowing(dir, child);
    ASSERT_FALSE(window.empty());
    int width
        = std::atoi(commandOutput("xdotool getwindowgeometry --shell " + window + " | sed -n 's/^WIDTH=//p'").c_str());
    ASSERT_GT(width, 0);
    // On top, so a window of another test cannot take the click.
    system(("xdotool windowraise " + window + " mousemove --window " + window + " 100 200 click 1").c_str());

    // The window shows the whole output scaled to fit; a point covers 2x2 pixels on a retina screen.
    double scale = double(c.outputWidth) / width;
    int x = (int(100 * scale) >> c.shift) << c.shift;
    int y = (int(200 * scale) >> c.shift) << c.shift;
    std::string pressed = "pointerPressed " + std::to_string(x) + " " + std::to_string(y);
    EXPECT_TRUE(eventually([&] { return indexOf(readLines(log), pressed) >= 0; }, 10s)) << pressed << "\n"
                                                                                        << joined(readLines(log));
    child.signal(SIGTERM);
    EXPECT_EQ(child.waitExit(20s), 0) << joined(readLines(dir.file("stderr.txt")));
    EXPECT_GE(indexOf(readLines(log), "destroyApp(false) on main"), 0);
}

} // namespace

// The profiles run one after the other: the windows open at the same place, and a click must find its own.
TEST(ProgramWindow, AClickReachesTheCanvasInOutputPixelsAndSigtermClosesCleanly)
{
    if (!haveWindowTools())
        GTEST_SKIP() << "no display server or no xdotool";
    clickThenTerminate({ "iphone", 320, 0 });
    clickThenTerminate({ "iphone-retina", 640, 1 });
}

// In a window too, stops that come again while the program ends change nothing: the fake application raises
// SIGTERM and SIGINT while it is destroyed and once the run is over, after the window has gone.
TEST(ProgramWindow, StopsThatComeAgainWhileTheWindowedProgramEndsChangeNothing)
{
    if (!haveWindowTools())
        GTEST_SKIP() << "no display server or no xdotool";
    TempDir dir;
    ChildProcess child = startInWindow(dir, "iphone", { "PLIMSETT_FAKE_STOP_AGAIN=1" });
    ASSERT_FALSE(windowOnceShowing(dir, child).empty());
    child.signal(SIGTERM);
    EXPECT_EQ(child.waitExit(20s), 0) << joined(readLines(dir.file("stderr.txt")));
    const std::vector<std::string> log = readLines(dir.file("events.log"));
    EXPECT_GE(indexOf(log, "stops raised again while the application is destroyed"), 0) << joined(log);
    EXPECT_GE(indexOf(log, "stops raised again after the run"), 0) << joined(log);
}

// Another program destroying the window (a window manager's kill, xdotool windowclose) ends the program as
// the close button does: terminate reaches the MIDlet and the status is 0, not Xlib's BadWindow exit.
TEST(ProgramWindow, AWindowDestroyedFromOutsideEndsTheProgramAsACloseDoes)
{
    if (!haveWindowTools())
        GTEST_SKIP() << "no display server or no xdotool";
    TempDir dir;
    std::string log = dir.file("events.log");
    ChildProcess child = startInWindow(dir, "iphone");
    std::string window = windowOnceShowing(dir, child);
    ASSERT_FALSE(window.empty());

    ASSERT_EQ(system(("xdotool windowclose " + window).c_str()), 0);

    EXPECT_EQ(child.waitExit(20s), 0) << joined(readLines(dir.file("stderr.txt")));
    EXPECT_GE(indexOf(readLines(log), "destroyApp(false) on main"), 0) << joined(readLines(log));
    for (const std::string& line : readLines(dir.file("stderr.txt")))
        EXPECT_EQ(line.find("X Error"), std::string::npos) << line;
}

// Closing the window ends the program as a signal does, though the application's end waits for good for a
// thread of its start blocked in the system (opening a FIFO that nothing writes): one line says so.
TEST(ProgramWindow, AWindowClosedEndsTheProgramThoughItsApplicationIsBlockedInTheSystem)
{
    if (!haveWindowTools())
        GTEST_SKIP() << "no display server or no xdotool";
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ChildProcess child = startInWindow(dir, "iphone", { "PLIMSETT_FAKE_BLOCK=" + dir.file("fifo") });
    std::string window = windowOnceShowing(dir, child);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(
        eventually([&] { return indexOf(readLines(dir.file("events.log")), "blocked thread opens the FIFO") >= 0; }));

    ASSERT_EQ(system(("xdotool windowclose " + window).c_str()), 0);

    EXPECT_EQ(child.waitExit(10s), 0) << joined(readLines(dir.file("stderr.txt")));
    std::vector<std::string> said;
    for (const std::string& line : readLines(dir.file("stderr.txt")))
        if (line.rfind("plimsett: ", 0) == 0)
            said.push_back(line);
    ASSERT_EQ(said.size(), 1u) << joined(said);
    EXPECT_NE(said[0].find("the application had not ended "), std::string::npos) << said[0];
}

// SDL is loaded only when a window is wanted, so a machine without it still runs the program: it says why it
// has no window and runs headless, as it does without a display server.
TEST(ProgramWindow, WithoutSdlTheProgramSaysWhyAndRunsHeadless)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0])
        GTEST_SKIP() << "no display server";
    TempDir dir;
    // Found first on the library path, and no library at all.
    writeFile(dir.file("libSDL2-2.0.so.0"), "not a library");
    ChildProcess child(PLIMSETT_FAKE_APP,
        { "--device", "iphone", "--data-dir", dir.file("data"), "--exit-after", "500" },
        { "LD_LIBRARY_PATH=" + dir.path(), "PLIMSETT_FAKE_LOG=" + dir.file("events.log") }, dir.file("stderr.txt"));

    EXPECT_EQ(child.waitExit(20s), 0) << joined(readLines(dir.file("stderr.txt")));
    std::string stderrText = joined(readLines(dir.file("stderr.txt")));
    EXPECT_NE(stderrText.find("plimsett: no window (libSDL2 cannot be loaded: "), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("running headless"), std::string::npos) << stderrText;
    EXPECT_GE(indexOf(readLines(dir.file("events.log")), "showNotify on StubTicker"), 0);
}

// --frames and the script's scenes keep a window's pictures as they keep a headless run's: the frames that
// changed as files, and the scenes on a contact sheet.
TEST(ProgramWindow, FramesAndScenesAreKeptAsHeadless)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0])
        GTEST_SKIP() << "no display server";
    // The launch picture is the first frame, shown before the script starts.
    TempDir dir, bundle;
    std::string error;
    ASSERT_TRUE(writeLaunchPicture(bundle, error)) << error;
    writeFile(dir.file("script.txt"), "at 200 scene First look\n");
    ChildProcess child(PLIMSETT_FAKE_APP,
        { "--device", "iphone", "--bundle", bundle.path(), "--data-dir", dir.file("data"), "--script",
            dir.file("script.txt"), "--frames", dir.file("frames"), "--exit-after", "400" },
        { "PLIMSETT_FAKE_LOG=" + dir.file("events.log"),
            "LSAN_OPTIONS=suppressions=" PLIMSETT_SOURCE_DIR "/tests/platform/lsan-window.supp" },
        dir.file("stderr.txt"));

    EXPECT_EQ(child.waitExit(20s), 0) << joined(readLines(dir.file("stderr.txt")));
    std::string stderrText = joined(readLines(dir.file("stderr.txt")));
    EXPECT_EQ(stderrText.find("running headless"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("plimsett: scene 1: First look (frame "), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("contact sheet of 1 scene: " + dir.file("frames/contact-sheet.png")), std::string::npos)
        << stderrText;
    golden::Picture first;
    ASSERT_TRUE(golden::readPng(dir.file("frames/frame-000001.png"), first, error)) << error;
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.height, 480);
    golden::Picture sheet;
    EXPECT_TRUE(golden::readPng(dir.file("frames/contact-sheet.png"), sheet, error)) << error;
}
