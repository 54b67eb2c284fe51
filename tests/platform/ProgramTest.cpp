// The whole program, run as a child process with the fake application: launch order, lifecycle events,
// tear-down order and exit status.
#include "GoldenImage.h"
#include "LaunchPicture.h"
#include "PlatformTestSupport.h"
#include "platform/BuildConstants.h"

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platformtest;
using namespace std::chrono_literals;

namespace {

class ProgramRun {
public:
    explicit ProgramRun(
        std::vector<std::string> args, const std::string& script = "", std::vector<std::string> env = {})
    {
        if (!script.empty()) {
            writeFile(m_dir.file("script.txt"), script);
            args.insert(args.end(), { "--script", m_dir.file("script.txt") });
        }
        args.insert(args.end(), { "--data-dir", dataDir() });
        env.push_back("PLIMSETT_FAKE_LOG=" + logPath());
        m_child = std::make_unique<ChildProcess>(PLIMSETT_FAKE_APP, args, env, stderrPath());
    }
    std::string dataDir() const { return m_dir.path() + "/data/nested"; }
    std::string logPath() const { return m_dir.file("events.log"); }
    std::string stderrPath() const { return m_dir.file("stderr.txt"); }
    std::string dir(const std::string& name) const { return m_dir.file(name); }
    std::vector<std::string> log() const { return readLines(logPath()); }
    std::string stderrText() const { return joined(readLines(stderrPath())); }
    bool waitForLine(const std::string& line, std::chrono::milliseconds limit = 20s) const
    {
        return eventually([&] { return indexOf(log(), line) >= 0; }, limit);
    }
    ChildProcess& child() { return *m_child; }

private:
    TempDir m_dir;
    std::unique_ptr<ChildProcess> m_child;
};

// Every line of `expected` appears in the log, in this order.
void expectInOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected)
{
    int last = -1;
    for (const std::string& line : expected) {
        int at = -1;
        for (size_t i = size_t(last + 1); i < log.size(); ++i) {
            if (log[i] == line) {
                at = int(i);
                break;
            }
        }
        ASSERT_GE(at, 0) << "missing after line " << last << ": " << line << "\nlog:\n" << joined(log);
        last = at;
    }
}

const std::vector<std::string> startUpOrder = {
    "getDisplay",
    "createMasterGraphics",
    "staticInit HttpConnection",
    "staticInit Manager",
    "staticInit PlayerListener",
    "staticInit MetaDataControl",
    "staticInit jEGL10",
    "staticInit Condition",
    "staticInit SensorInfo",
    "staticInit SensorManager",
    "staticInit LocationProvider",
    "staticInit MessageConnection",
    "staticInit AlertType",
    "staticInit Alert",
    "staticInit List",
    "StaticProxy::initialiseAllStatics",
    "BitmapFontSystem::init",
    "new AppMidlet on MIDletStarter",
    "startApp on MIDletStarter",
    "showNotify on StubTicker",
};

const std::vector<std::string> tearDownOrder = {
    "Manager::tidyUp",
    "AppMidlet destroyed",
    "Display::tidyUp",
    "StaticProxy::destroyAllStatics",
    "RecordStore::tidyUp",
    "BitmapFontSystem_staticDestroy",
    "OnScreenKeyboard_staticDestroy",
    "staticDestroy HttpConnection",
    "staticDestroy Display",
    "staticDestroy Manager",
    "staticDestroy PlayerListener",
    "staticDestroy MetaDataControl",
    "staticDestroy Condition",
    "staticDestroy SensorInfo",
    "staticDestroy SensorManager",
    "staticDestroy LocationProvider",
    "staticDestroy MessageConnection",
    "myRealGraphicsPassThrough := null",
};

} // namespace

TEST(Program, StartsInOrderAndEndsWithStatusZeroOnceTheApplicationQuits)
{
    TempDir frames;
    ProgramRun run({ "--headless", "--device", "iphone", "--frames", frames.path() + "/new" }, "at 600 key -5\n");
    ASSERT_TRUE(run.child().started());
    ASSERT_TRUE(run.waitForLine("destroyApp(true) on GameLoop")) << joined(run.log()) << run.stderrText();
    // The tear-down waits a while for application threads; this one's end at once, so none is left running.
    EXPECT_EQ(run.child().waitExit(20s), 0) << run.stderrText();
    EXPECT_EQ(run.stderrText().find("application threads still running"), std::string::npos) << run.stderrText();

    std::vector<std::string> log = run.log();
    expectInOrder(log, startUpOrder);
    expectInOrder(log, tearDownOrder);
    EXPECT_EQ(countOf(log, "showNotify on StubTicker"), 1);
    // The ticker runs before the MIDlet is started; its first pass finds no canvas yet or finds the new one.
    expectInOrder(log, { "BitmapFontSystem::init", "ticker running on StubTicker", "showNotify on StubTicker" });
    // The game thread presented frames, and they were written where asked.
    EXPECT_TRUE(std::filesystem::exists(frames.path() + "/new/frame-000001.png"));
    // The application's thread ended before the libraries it uses went away.
    int gameEnded = indexOf(log, "game thread ended");
    ASSERT_GE(gameEnded, 0);
    EXPECT_LT(gameEnded, indexOf(log, "Display::tidyUp"));
    EXPECT_EQ(countOf(log, "destroyApp(false) on main"), 0);

    struct stat info { };
    ASSERT_EQ(stat(run.dataDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(Program, PausingTwiceThenResumingPausesOnceAndStartsOnceMore)
{
    ProgramRun run({ "--headless" },
        "at 500 pause\nat 600 pause\nat 650 down 10 10\nat 700 up 10 10\nat 800 resume\nat 900 down 12 14\n"
        "at 950 up 12 14\nat 1100 key -5\n");
    EXPECT_EQ(run.child().waitExit(20s), 0) << run.stderrText();
    std::vector<std::string> log = run.log();
    EXPECT_EQ(countOf(log, "pauseApp on main"), 1) << joined(log);
    EXPECT_EQ(countOf(log, "startApp on main"), 1) << joined(log);
    EXPECT_EQ(countOf(log, "startApp on MIDletStarter"), 1);
    expectInOrder(log, { "pauseApp on main", "startApp on main" });
    // Touches while paused are dropped, not queued.
    EXPECT_EQ(countOf(log, "pointerPressed 10 10"), 0);
    EXPECT_EQ(countOf(log, "pointerPressed 12 14"), 1);
}

TEST(Program, SigtermDestroysTheApplicationAndExitsWithStatusZero)
{
    ProgramRun run({ "--headless" });
    ASSERT_TRUE(run.waitForLine("showNotify on StubTicker")) << run.stderrText();
    run.child().signal(SIGTERM);
    EXPECT_EQ(run.child().waitExit(20s), 0) << run.stderrText();
    std::vector<std::string> log = run.log();
    expectInOrder(log, { "destroyApp(false) on main" });
    expectInOrder(log, tearDownOrder);
}

// Once a stop has begun, more stops change nothing, up to the program's last instant: the program ends with
// status 0, never by the signal's default action. In the program, the fake application raises SIGTERM and SIGINT
// again while it is destroyed and once the run is over, just before the process ends, after a stop begun by the
// script, by SIGTERM and by SIGINT. From outside, each signal comes every 3 ms from the stop's start until the
// program has ended, into four programs side by side.
TEST(Program, StopsThatComeAgainWhileTheProgramEndsChangeNothing)
{
    const struct {
        const char* what;
        int signal;
        const char* script;
    } begins[] = {
        { "the script's terminate", 0, "at 300 terminate\n" },
        { "SIGTERM", SIGTERM, "" },
        { "SIGINT", SIGINT, "" },
    };
    for (const auto& b : begins) {
        SCOPED_TRACE(b.what);
        ProgramRun run({ "--headless", "--device", "iphone" }, b.script, { "PLIMSETT_FAKE_STOP_AGAIN=1" });
        if (b.signal) {
            ASSERT_TRUE(run.waitForLine("showNotify on StubTicker")) << run.stderrText();
            run.child().signal(b.signal);
        }
        EXPECT_EQ(run.child().waitExit(20s), 0) << run.stderrText();
        expectInOrder(run.log(),
            { "destroyApp(false) on main", "stops raised again while the application is destroyed",
                "stops raised again after the run" });
    }

    struct Burst {
        int signal;
        std::unique_ptr<ProgramRun> run;
        int status = -1;
    };
    Burst bursts[] = { { SIGTERM, nullptr }, { SIGINT, nullptr }, { SIGTERM, nullptr }, { SIGINT, nullptr } };
    for (Burst& b : bursts)
        b.run = std::make_unique<ProgramRun>(std::vector<std::string> { "--headless", "--device", "iphone" });
    for (Burst& b : bursts)
        ASSERT_TRUE(b.run->waitForLine("showNotify on StubTicker")) << b.run->stderrText();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (bool running = true; running && std::chrono::steady_clock::now() < deadline;) {
        running = false;
        for (Burst& b : bursts) {
            if (b.run->child().reaped())
                continue;
            b.run->child().signal(b.signal);
            b.status = b.run->child().waitExit(0ms);
            running = running || !b.run->child().reaped();
        }
        std::this_thread::sleep_for(3ms);
    }
    for (Burst& b : bursts) {
        SCOPED_TRACE(strsignal(b.signal));
        EXPECT_TRUE(b.run->child().reaped());
        EXPECT_EQ(b.status, 0) << b.run->stderrText();
        expectInOrder(b.run->log(), tearDownOrder);
    }
}

// A script read from a pipe is read as its writer writes it, and the program plays it. While the program waits
// for the writer, a stop ends it at once with status 0 and nothing said, before the application starts, and it
// leaves no folder it made for its data folder.
#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer's runtime defers a signal that lands inside its own bookkeeping, and one that lands as the
// program starts may then never reach the program's handler at all; the next one does. Elsewhere one stop
// must do.
constexpr bool kSignalsMayBeHeldBack = true;
#else
constexpr bool kSignalsMayBeHeldBack = false;
#endif

TEST(Program, AStopWhileTheScriptsFifoWaitsForItsWriterEndsTheStartWithStatusZero)
{
    for (int signal : { SIGTERM, SIGINT, 0 }) {
        SCOPED_TRACE(signal ? strsignal(signal) : "a writer");
        TempDir dir, out;
        const std::string fifo = dir.file("script");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string data = dir.file("new/data");
        ChildProcess child(PLIMSETT_FAKE_APP,
            { "--headless", "--device", "iphone", "--script", fifo, "--data-dir", data },
            { "PLIMSETT_FAKE_LOG=" + out.file("events.log") }, out.file("stderr.txt"));
        // The data folder is held before the script is read.
        ASSERT_TRUE(eventually([&] { return std::filesystem::exists(data); }, 20s));
        if (signal) {
            child.signal(signal);
            int status = child.waitExit(kSignalsMayBeHeldBack ? 1s : 10s);
            for (int again = 0; kSignalsMayBeHeldBack && !child.reaped() && again < 10; ++again) {
                child.signal(signal);
                status = child.waitExit(1s);
            }
            EXPECT_EQ(status, 0) << joined(readLines(out.file("stderr.txt")));
            EXPECT_EQ(readLines(out.file("stderr.txt")), std::vector<std::string> {});
            EXPECT_LT(indexOf(readLines(out.file("events.log")), "getDisplay"), 0);
            std::vector<std::string> left;
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                left.push_back(entry.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string> { "script" });
            continue;
        }
        // A writer that comes late: the script it writes is played. Keys, not touches: a landscape build turns
        // touches, and this test runs there too.
        int writer = -1;
        ASSERT_TRUE(eventually([&] { return (writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; }));
        const std::string script = "at 300 key -7\nat 600 key -5\n";
        ASSERT_EQ(write(writer, script.data(), script.size()), ssize_t(script.size()));
        close(writer);
        EXPECT_EQ(child.waitExit(20s), 0) << joined(readLines(out.file("stderr.txt")));
        expectInOrder(
            readLines(out.file("events.log")), { "keyPressed -7", "keyPressed -5", "destroyApp(true) on GameLoop" });
    }
}

TEST(Program, TheLaunchImageIsTheWindowsPictureBeforeTheFirstFrame)
{
    // A 32 x 48 picture, green above and blue below, read through the bundle's "x.png" -> "x_png" mapping and
    // scaled to the 320 x 480 output.
    TempDir bundle, frames;
    std::string error;
    ASSERT_TRUE(writeLaunchPicture(bundle, error)) << error;
    ProgramRun run({ "--headless", "--device", "iphone", "--bundle", bundle.path(), "--frames", frames.path() },
        "at 600 key -5\n");
    EXPECT_EQ(run.child().waitExit(20s), 0) << run.stderrText();
    expectInOrder(run.log(), { "launch image decoded", "getDisplay", "new AppMidlet on MIDletStarter" });

    golden::Picture first, second;
    ASSERT_TRUE(golden::readPng(frames.file("frame-000001.png"), first, error)) << error;
    ASSERT_TRUE(golden::readPng(frames.file("frame-000002.png"), second, error)) << error;
    ASSERT_EQ(first.width, 320);
    ASSERT_EQ(first.height, 480);
    auto rgb = [](const golden::Picture& p, int x, int y) {
        const uint8_t* q = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
        return uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
    };
    EXPECT_EQ(rgb(first, 0, 0), 0x00FF00u);
    EXPECT_EQ(rgb(first, 319, 239), 0x00FF00u);
    EXPECT_EQ(rgb(first, 0, 240), 0x0000FFu);
    EXPECT_EQ(rgb(first, 319, 479), 0x0000FFu);
    // Then the application's first frame (red) replaces it.
    EXPECT_EQ(rgb(second, 160, 240), 0xFF0000u);
}

class ProgramPointer : public testing::TestWithParam<const char*> { };

TEST_P(ProgramPointer, ScriptedTouchesReachTheCanvasInOutputPixels)
{
    ProgramRun run({ "--headless", "--device", GetParam() },
        "at 400 down 11 21\nat 420 drag 31 41\nat 440 drag 700 -5\nat 460 up 51 61\nat 600 key -5\n");
    EXPECT_EQ(run.child().waitExit(20s), 0) << run.stderrText();
    expectInOrder(run.log(),
        { "pointerPressed 11 21", "pointerDragged 31 41", "pointerDragged 700 -5", "pointerReleased 51 61" });
}

INSTANTIATE_TEST_SUITE_P(Devices, ProgramPointer, testing::Values("iphone", "iphone-retina"));

TEST(Program, AnIpadShowsThePhonesScreenTwiceAsLargeInTheMiddleOfItsOwn)
{
    // The launch picture, green above and blue below, fills the 320 x 480 output; the frame files show the
    // iPad's 768 x 1024 screen with the output doubled at (64, 32) and black round it. Touches on the iPad's
    // screen reach the canvas in output pixels; one that lands on the black goes nowhere.
    TempDir bundle, frames;
    std::string error;
    ASSERT_TRUE(writeLaunchPicture(bundle, error)) << error;
    ProgramRun run({ "--headless", "--device", "ipad", "--bundle", bundle.path(), "--frames", frames.path() },
        "at 300 down 10 500\nat 320 up 10 500\n"
        "at 400 down 64 33\nat 420 drag 703 991\nat 440 drag 5 5\nat 460 up 385 513\nat 600 key -5\n");
    EXPECT_EQ(run.child().waitExit(20s), 0) << run.stderrText();
    expectInOrder(run.log(),
        { "pointerPressed 0 0", "pointerDragged 319 479", "pointerDragged -30 -14", "pointerReleased 160 240" });
    EXPECT_LT(indexOf(run.log(), "pointerPressed 0 234"), 0) << "a touch on the black bar reached the canvas";

    golden::Picture first;
    ASSERT_TRUE(golden::readPng(frames.file("frame-000001.png"), first, error)) << error;
    ASSERT_EQ(first.width, 768);
    ASSERT_EQ(first.height, 1024);
    auto rgb = [&](int x, int y) {
        const uint8_t* q = &first.rgba[(size_t(y) * size_t(first.width) + size_t(x)) * 4];
        return uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
    };
    EXPECT_EQ(rgb(64, 32), 0x00FF00u);
    EXPECT_EQ(rgb(703, 511), 0x00FF00u);
    EXPECT_EQ(rgb(64, 512), 0x0000FFu);
    EXPECT_EQ(rgb(703, 991), 0x0000FFu);
    for (auto [x, y] : { std::pair { 63, 500 }, { 704, 500 }, { 300, 31 }, { 300, 992 }, { 0, 0 }, { 767, 1023 } })
        EXPECT_EQ(rgb(x, y), 0x000000u) << x << "," << y;
}

TEST(Program, RefusesBadOptionsAndTheFilesTheyNameWithStatusTwo)
{
    TempDir dir;
    writeFile(dir.file("file"), "not a folder");
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
    writeFile(dir.file("off.txt"), "at 10 down 639 959\nat 20 drag 700 -5\nat 30 up 700 -5\nat 40 down 5000 -20\n");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        { { "--device", "nokia" }, "unknown device \"nokia\"" },
        { { "--no-such-option" }, "unknown option \"--no-such-option\"" },
        { { "--headless", "--script", dir.file("missing.txt") }, dir.file("missing.txt") + ": No such file" },
        { { "--headless", "--script", dir.path() }, dir.path() + ": Is a directory" },
        { { "--headless", "--frames", dir.file("file") }, dir.file("file") },
        { { "--headless", "--script", dir.file("off.txt") },
            dir.file("off.txt") + ": line 4: a press at (5000, -20) is off the 640 x 960 screen" },
        { { "--headless", "--data-dir", dir.file("file") },
            "the data folder " + dir.file("file") + ": not a directory" },
        { { "--headless", "--data-dir", dir.file("file") + "/data" },
            "the data folder " + dir.file("file") + "/data: Not a directory" },
        { { "--headless", "--data-dir", dir.file("dangling") },
            "the data folder " + dir.file("dangling") + ": a symbolic link to " + dir.file("nowhere")
                + ", which does not exist" },
    };
    for (const Case& c : cases) {
        // The default data folder of these runs is the test's own, never the user's.
        ChildProcess child(PLIMSETT_FAKE_APP, c.args, { "XDG_DATA_HOME=" + dir.file("xdg") }, dir.file("stderr.txt"));
        EXPECT_EQ(child.waitExit(20s), 2) << c.args.back();
        std::vector<std::string> lines = readLines(dir.file("stderr.txt"));
        ASSERT_FALSE(lines.empty()) << c.args.back();
        EXPECT_NE(lines[0].find("plimsett: " + c.says), std::string::npos) << lines[0];
    }
    // A bad option's line is followed by the usage, as the README says.
    ChildProcess child(PLIMSETT_FAKE_APP, { "--no-such-option" }, {}, dir.file("stderr.txt"));
    EXPECT_EQ(child.waitExit(20s), 2);
    std::vector<std::string> lines = readLines(dir.file("stderr.txt"));
    ASSERT_EQ(lines.size(), 3u) << joined(lines);
    EXPECT_EQ(lines[1].rfind("usage: plimsett [--bundle DIR]", 0), 0u) << lines[1];
}

// A stop ends the program within a couple of seconds, with status 0, whatever a thread is doing: here the
// application's start left a thread blocked in the system (opening a FIFO that nothing writes) and its end
// waits for that thread for good. The program ends all the same and says in one line that it did so without
// the application. SIGTERM and SIGINT run side by side.
TEST(Program, AStopEndsAProgramWhoseApplicationIsBlockedInTheSystem)
{
    struct Run {
        int signal;
        TempDir dir;
        std::unique_ptr<ChildProcess> child;
    };
    Run runs[2];
    runs[0].signal = SIGTERM;
    runs[1].signal = SIGINT;
    for (Run& r : runs) {
        ASSERT_EQ(mkfifo(r.dir.file("fifo").c_str(), 0600), 0);
        r.child = std::make_unique<ChildProcess>(PLIMSETT_FAKE_APP,
            std::vector<std::string> { "--headless", "--device", "iphone", "--data-dir", r.dir.file("data") },
            std::vector<std::string> {
                "PLIMSETT_FAKE_BLOCK=" + r.dir.file("fifo"), "PLIMSETT_FAKE_LOG=" + r.dir.file("events.log") },
            r.dir.file("stderr.txt"));
    }
    // Signalled once its loop runs: a stop met while the GL surface is still being made is seen when it is made,
    // which a slow machine may take seconds for. A build without a GL view has nothing to wait for.
    const bool surfaceFirst = USES_3D_GRAPHICS || ATTEMPTS_2D_OVER_3D;
    for (Run& r : runs) {
        ASSERT_TRUE(eventually([&] {
            const std::vector<std::string> log = readLines(r.dir.file("events.log"));
            return indexOf(log, "blocked thread opens the FIFO") >= 0
                && (!surfaceFirst || indexOf(log, "first frame drawn") >= 0);
        })) << joined(readLines(r.dir.file("stderr.txt")));
        r.child->signal(r.signal);
    }
    for (Run& r : runs) {
        SCOPED_TRACE(strsignal(r.signal));
        EXPECT_EQ(r.child->waitExit(10s), 0);
        // The program's own lines (a sanitizer may add its own).
        std::vector<std::string> said;
        for (const std::string& line : readLines(r.dir.file("stderr.txt")))
            if (line.rfind("plimsett: ", 0) == 0)
                said.push_back(line);
        ASSERT_EQ(said.size(), 1u) << joined(said);
        EXPECT_NE(said[0].find("the application had not ended "), std::string::npos) << said[0];
        EXPECT_GE(indexOf(readLines(r.dir.file("events.log")), "destroyApp(false) on main"), 0);
    }
}

// A start that fails or is refused, once it has made folders for its data folder, leaves none of them: a folder
// named through one that did not exist, a name too long to make whole, a start refused its script or a thread.
TEST(Program, AStartThatFailsLeavesNoFolderItMade)
{
    TempDir dir;
    const std::string held = dir.file("held");
    ASSERT_EQ(mkdir(held.c_str(), 0700), 0);
    int holder = open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0) << "another program holds it";
    std::string tooLong = dir.file("long");
    while (tooLong.size() < 5000)
        tooLong += "/" + std::string(100, 'n');
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        int status;
        std::string says;
    };
    const Case cases[] = {
        { "a folder in use named through a new one", { "--data-dir", dir.file("nothere/../held") }, {}, 3,
            "is in use by another plimsett" },
        { "a name too long", { "--data-dir", tooLong }, {}, 2, "File name too long" },
        { "a missing script", { "--data-dir", dir.file("new/data"), "--script", dir.file("missing.txt") }, {}, 2,
            "missing.txt: No such file" },
        { "a refused thread", { "--data-dir", dir.file("new/data") }, { "PLIMSETT_REFUSE_THREAD_START=1" }, 1,
            "the system refused to start" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args { "--headless", "--device", "iphone" };
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> env = c.env;
        env.push_back("XDG_DATA_HOME=" + held);
        ChildProcess child(PLIMSETT_FAKE_APP, args, env, dir.file("stderr.txt"));
        EXPECT_EQ(child.waitExit(20s), c.status);
        std::vector<std::string> lines = readLines(dir.file("stderr.txt"));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        std::remove(dir.file("stderr.txt").c_str());
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string> { "held" });
    }
    close(holder);
}

namespace {

constexpr uid_t kNobody = 65534;

// What a second program started on a folder that a first one holds is to find. The first plays from the start
// of `meanwhile` to its end, then the second starts; as nobody where marked, else as this process's user.
struct HeldFolderCase {
    const char* name;
    mode_t folderMode; // 0: the first program makes the folder
    bool firstAsNobody;
    bool secondAsNobody;
    std::function<void(const std::string& folder, ChildProcess& first)> meanwhile;
    int status; // the second's exit status: 3 when refused, 0 when it played
    std::function<std::string(const std::string& folder)> line; // all a refused second says on stderr
};

std::string inUse(const std::string& folder)
{
    return "plimsett: the data folder " + folder + " is in use by another plimsett";
}

// The fake application on the folder, through setpriv as nobody where asked.
std::unique_ptr<ChildProcess> programOn(const std::string& folder, bool asNobody, std::vector<std::string> env,
    const std::string& stderrPath, const std::string& script)
{
    std::vector<std::string> args { "--headless", "--device", "iphone", "--data-dir", folder };
    if (!script.empty())
        args.insert(args.end(), { "--script", script });
    env.push_back("MESA_SHADER_CACHE_DISABLE=true");
    if (!asNobody)
        return std::make_unique<ChildProcess>(PLIMSETT_FAKE_APP, args, env, stderrPath);
    std::vector<std::string> drop { "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
        "--clear-groups", "--", PLIMSETT_FAKE_APP };
    args.insert(args.begin(), drop.begin(), drop.end());
    return std::make_unique<ChildProcess>("/usr/bin/setpriv", args, env, stderrPath);
}

void runHeldFolderCases(const std::vector<HeldFolderCase>& cases)
{
    for (const HeldFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        // Every user may reach the folder's parent, and the first, whoever it runs as, may write its log there.
        chmod(work.path().c_str(), 0777);
        const std::string folder = work.file("data");
        if (c.folderMode) {
            ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
            chmod(folder.c_str(), c.folderMode);
        }
        const std::string log = work.file("first.log");
        auto first = programOn(folder, c.firstAsNobody, { "PLIMSETT_FAKE_LOG=" + log }, work.file("first.txt"), "");
        ASSERT_TRUE(first->started());
        ASSERT_TRUE(eventually([&] { return indexOf(readLines(log), "startApp on MIDletStarter") >= 0; }, 20s))
            << joined(readLines(work.file("first.txt")));
        c.meanwhile(folder, *first);

        writeFile(work.file("quit.txt"), "at 600 key -5\n");
        auto second = programOn(folder, c.secondAsNobody, {}, work.file("second.txt"), work.file("quit.txt"));
        ASSERT_TRUE(second->started());
        EXPECT_EQ(second->waitExit(20s), c.status);
        const std::vector<std::string> said = readLines(work.file("second.txt"));
        if (c.status == 0) {
            for (const std::string& line : said)
                EXPECT_EQ(line.find("the data folder"), std::string::npos) << line;
        } else {
            EXPECT_EQ(said, std::vector<std::string> { c.line(folder) });
            // The first plays on until it is ended.
            first->signal(SIGTERM);
            EXPECT_EQ(first->waitExit(20s), 0) << joined(readLines(work.file("first.txt")));
        }
        chmod(folder.c_str(), 0700);
    }
}

void removeLockFile(const std::string& folder, ChildProcess&) { std::filesystem::remove(folder + "/plimsett.lock"); }

} // namespace

// A second program on a folder that a first one holds ends at once with status 3 and one line, whatever becomes
// of a name inside the folder while the first plays; the kernel frees the hold of a first killed outright.
TEST(Program, ASecondProgramOnAHeldFolderIsRefusedWhateverBecomesOfANameInIt)
{
    runHeldFolderCases({
        { "as it was", 0, false, false, [](const std::string&, ChildProcess&) {}, 3, inUse },
        { "the lock file's name removed", 0, false, false, removeLockFile, 3, inUse },
        { "a directory in the lock file's place", 0, false, false,
            [](const std::string& folder, ChildProcess& first) {
                removeLockFile(folder, first);
                std::filesystem::create_directory(folder + "/plimsett.lock");
            },
            3, inUse },
        { "the first killed", 0, false, false,
            [](const std::string&, ChildProcess& first) {
                first.signal(SIGKILL);
                first.waitExit(20s);
            },
            0, nullptr },
    });
}

// Whoever runs the second program, it contends for the same hold: in a folder every user may write, in a
// read-only one, and in one its user cannot open, where it is told so and not let in.
TEST(Program, AnotherUsersProgramOnAHeldFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a program as another user";
    const auto nothing = [](const std::string&, ChildProcess&) {};
    runHeldFolderCases({
        { "a folder every user may write", 01777, false, true, nothing, 3, inUse },
        { "a read-only folder", 0555, true, true, nothing, 3, inUse },
        { "a folder the other user cannot open", 0700, false, true, nothing, 3,
            [](const std::string& folder) {
                return "plimsett: the data folder " + folder + " cannot be held for this plimsett: Permission denied";
            } },
    });
}
