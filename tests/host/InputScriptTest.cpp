#include "host/InputScript.h"
#include "HostTestSupport.h"

#include "host/StopSignals.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using host::InputScript;
using host::ScriptEvent;

TEST(InputScript, ParsesEveryCommandAndSortsByTime)
{
    const char* text = "# demo\n"
                       "clock 1262304000000\n"
                       "\n"
                       "at 300 up 5 6   # lift\r\n"
                       "at 100 down 1 2\n"
                       "at 200 drag -3 +4\n"
                       "at 200 tilt 0.5 -0.25 -1\n"
                       "at 400 key -5\n"
                       "  at 500 pause\n"
                       "at 600 resume\n"
                       "at 700 terminate";
    InputScript script;
    std::string error;
    ASSERT_TRUE(host::parseInputScript(text, script, error)) << error;
    ASSERT_EQ(script.clockStartMs, 1262304000000);
    ASSERT_EQ(script.events.size(), 8u);
    const auto& e = script.events;
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(e[0].atMs, 100);
    EXPECT_EQ(e[0].x, 1);
    EXPECT_EQ(e[0].y, 2);
    // Same time: file order is kept.
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::Drag);
    EXPECT_EQ(e[1].x, -3);
    EXPECT_EQ(e[1].y, 4);
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Tilt);
    EXPECT_FLOAT_EQ(e[2].tiltX, 0.5f);
    EXPECT_FLOAT_EQ(e[2].tiltY, -0.25f);
    EXPECT_FLOAT_EQ(e[2].tiltZ, -1.0f);
    EXPECT_EQ(e[3].kind, ScriptEvent::Kind::Up);
    EXPECT_EQ(e[4].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(e[4].code, -5);
    EXPECT_EQ(e[5].kind, ScriptEvent::Kind::Pause);
    EXPECT_EQ(e[6].kind, ScriptEvent::Kind::Resume);
    EXPECT_EQ(e[7].kind, ScriptEvent::Kind::Terminate);
}

TEST(InputScript, RejectsBadLinesNamingTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        { "at 10 down 1", "line 1: \"down\" takes 2 values" },
        { "at 10 down 1 2 3", "line 1: \"down\" takes 2 values" },
        { "at -5 up 1 2", "line 1: bad time \"-5\"" },
        { "at 10ms up 1 2", "line 1: bad time \"10ms\"" },
        // Times a clock cannot hold: past 64 bits of nanoseconds (292 years), and past 64 bits altogether.
        { "at 1 pause\nat 9300000000000000 up 1 2", "line 2: time \"9300000000000000\" is beyond 100 years" },
        { "at 3153600000001 pause", "line 1: time \"3153600000001\" is beyond 100 years" },
        { "at 99999999999999999999 pause", "line 1: time \"99999999999999999999\" is beyond 100 years" },
        { "at 10 up x 2", "line 1: bad position" },
        { "at 10 up 1 99999999999", "line 1: bad position" },
        { "at 10 tilt 0 nan 1", "line 1: bad tilt value \"nan\"" },
        { "at 10 tilt 0 1", "line 1: \"tilt\" takes 3 values" },
        { "at 10 key fire", "line 1: bad key code" },
        { "at 10 pause now", "line 1: \"pause\" takes 0 values" },
        { "at 10 jump", "line 1: unknown command \"jump\"" },
        { "at 10 scene  # no name", "line 1: \"scene\" needs a name" },
        { "\n\ndown 1 2", "line 3: unknown line \"down\"" },
        { "at 10", "line 1: expected \"at MS COMMAND ...\"" },
        { "clock soon", "line 1: expected \"clock EPOCH_MS\"" },
        { "at 1 pause\nclock 5", "line 2: \"clock\" must come once, before the first event" },
    };
    for (const Case& c : cases) {
        InputScript script;
        script.clockStartMs = 1;
        std::string error;
        EXPECT_FALSE(host::parseInputScript(c.text, script, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(script.clockStartMs, 1) << "a failed parse leaves the script alone";
    }
}

TEST(InputScript, ASceneKeepsItsWholeNameWithSingleSpaces)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("at 900 scene Main  menu, saved\t# after MENU\n", script, error)) << error;
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].kind, ScriptEvent::Kind::Scene);
    EXPECT_EQ(script.events[0].atMs, 900);
    EXPECT_EQ(script.events[0].text, "Main menu, saved");
}

TEST(InputScript, APressOffTheScreenIsRefusedNamingItsLine)
{
    struct Case {
        const char* text;
        const char* error; // empty: on the screen
    };
    const Case cases[] = {
        { "at 1 down 0 0\nat 2 up 0 0\nat 3 down 319 479\nat 4 up 319 479", "" },
        // A finger may leave the screen's edge once down.
        { "at 1 down 10 10\nat 2 drag 700 -5\nat 3 up -1 480", "" },
        { "at 100 down 5000 -20", "line 1: a press at (5000, -20) is off the 320 x 480 screen" },
        { "at 1 tilt 0 0 -1\nat 2 down 320 10", "line 2: a press at (320, 10) is off the 320 x 480 screen" },
        { "at 2 down 10 480", "line 1: a press at (10, 480) is off the 320 x 480 screen" },
        { "at 2 down -1 0", "line 1: a press at (-1, 0) is off the 320 x 480 screen" },
        // The first such line of the text, though a later one comes first in time.
        { "at 50 down 0 -1\nat 10 down 400 0", "line 1: a press at (0, -1) is off the 320 x 480 screen" },
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(host::parseInputScript(c.text, script, error)) << error;
        EXPECT_EQ(host::checkPressesOnScreen(script, 320, 480, error), !*c.error) << c.text;
        if (*c.error) {
            EXPECT_EQ(error, c.error) << c.text;
        }
    }
}

// The script and the location replay are read through the same reader: a path that is no readable file is an
// error naming it, never an empty text.
TEST(InputScript, AMissingFileOrAFolderIsAnError)
{
    hosttest::TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        { "/nonexistent/script.txt", "/nonexistent/script.txt: No such file or directory" },
        { dir.file("folder"), dir.file("folder") + ": Is a directory" },
        { dir.path(), dir.path() + ": Is a directory" },
        // Devices that would be read for good or block.
        { "/dev/zero", "/dev/zero: is a character device, not a file or a pipe" },
        { "/dev/null", "/dev/null: is a character device, not a file or a pipe" },
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(host::loadInputScript(c.path, script, error)) << c.path;
        EXPECT_EQ(error, c.says);
        std::string text = "untouched";
        error.clear();
        EXPECT_FALSE(host::readTextFile(c.path, text, error)) << c.path;
        EXPECT_EQ(error, c.says);
        EXPECT_EQ(text, "untouched");
    }
}

// A file of more than 16 MiB is refused once that much is read, not read to its end (a sparse file of gigabytes
// here); a file just within the bound is read whole.
TEST(InputScript, AFileLargerThanAnyScriptIsRefused)
{
    hosttest::TempDir dir;
    const std::string huge = dir.file("huge.txt");
    const std::string fits = dir.file("fits.txt");
    for (const auto& [path, size] : { std::pair { huge, 8LL << 30 }, std::pair { fits, 16LL << 20 } }) {
        std::ofstream { path };
        ASSERT_EQ(truncate(path.c_str(), size), 0) << path;
    }
    std::string text, error;
    EXPECT_FALSE(host::readTextFile(huge, text, error));
    EXPECT_EQ(error, huge + ": more than 16 MiB, far more than a script or a replay holds");
    EXPECT_TRUE(host::readTextFile(fits, text, error)) << error;
    EXPECT_EQ(text.size(), size_t(16) << 20);
}

// A script from a pipe is read as its writer writes it, however late the writer comes, up to the writer's close.
// A stop ends the wait for the writer: the read fails, naming the file, and nothing waits on.
TEST(InputScript, AFifoIsReadUntilItsWriterClosesItAndAStopEndsTheWait)
{
    hosttest::TempDir dir;
    const std::string fifo = dir.file("script");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
        // Waits for the reader; writes in two parts, the second after a pause.
        int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(write(fd, "at 10 down 1 2\n", 15), 15);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(write(fd, "at 20 up 1 2\n", 13), 13);
        close(fd);
    });
    InputScript script;
    std::string error;
    EXPECT_TRUE(host::loadInputScript(fifo, script, error)) << error;
    writer.join();
    EXPECT_EQ(script.events.size(), 2u);

    host::catchStopSignals();
    raise(SIGTERM);
    std::string text = "untouched";
    EXPECT_FALSE(host::readTextFile(fifo, text, error));
    EXPECT_EQ(error, fifo + ": a stop came while waiting for its writer");
    EXPECT_EQ(text, "untouched");
    host::forgetStopSignals();
}

TEST(InputScript, KeepsTimesUpToAHundredYears)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("at 3153600000000 terminate\nat +0 pause", script, error)) << error;
    ASSERT_EQ(script.events.size(), 2u);
    EXPECT_EQ(script.events[1].atMs, 3153600000000);
}
