/*
 * Drives the headless event loop built from an input script. Each test parses a script, runs the
 * loop with a recording listener and checks which events arrived, on which thread and in what
 * order. The listener's onTerminate hook decides when the loop ends by calling requestQuit, whose
 * argument becomes run's return value. Other cases cover work posted from other threads, stop
 * signals before and after the loop, the script's fixed clock, frames saved as numbered PNG files,
 * and createEventLoop choosing headless mode and reporting script and folder errors.
 */
#include "headless/HeadlessLoop.h"
#include "GoldenImage.h"
#include "HostTestSupport.h"
#include "RecordingListener.h"
#include "headless/PngFrameSink.h"
#include "host/EventLoop.h"
#include "host/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <thread>

using host::EventLoop;
using host::InputScript;
using host::LoopConfig;

namespace {

// A parse failure is reported as a test failure, but a loop is still built from whatever the
// script holds.
std::unique_ptr<EventLoop> headlessLoop(
    const std::string& scriptText, const std::string& framesDir = {}, int64_t exitAfterMs = -1)
{
    InputScript script;
    std::string error;
    EXPECT_TRUE(host::parseInputScript(scriptText, script, error)) << error;
    LoopConfig config;
    config.headless = true;
    config.framesDir = framesDir;
    config.exitAfterMs = exitAfterMs;
    return std::make_unique<host::HeadlessLoop>(std::move(script), config);
}

} // namespace

TEST(HeadlessLoop, PlaysTheScriptOnTheMainThreadAndQuitsWhenAsked)
{
    // The pause at 95 follows the terminate at 90. Because onTerminate requests the quit, that
    // pause must never reach the listener.
    auto loop = headlessLoop("at 0 down 10 20\n"
                             "at 5 drag 11 21\n"
                             "at 10 tilt 0.5 0 -0.5\n"
                             "at 10 up 12 22\n"
                             "at 15 key -5\n"
                             "at 20 pause\n"
                             "at 25 resume\n"
                             "at 90 terminate\n"
                             "at 95 pause\n");
    hosttest::RecordingListener listener;
    auto mainId = std::this_thread::get_id();
    bool terminateOnMain = false;
    listener.onTerminate = [&] {
        terminateOnMain = std::this_thread::get_id() == mainId;
        // Quitting from inside the terminate handler is what makes run return 7.
        loop->requestQuit(7);
    };
    EXPECT_EQ(loop->run(listener), 7);
    EXPECT_TRUE(terminateOnMain);
    // Nothing after the quit request is delivered.
    EXPECT_EQ(listener.log,
        (std::vector<std::string> {
            "down 10 20", "drag 11 21", "up 12 22", "keydown -5", "keyup -5", "pause", "resume", "terminate" }));
    // Tilt samples are counted apart from the log, and the tilt set at 10 stays the last sample
    // seen.
    EXPECT_GE(listener.tiltSamples, 1);
    EXPECT_FLOAT_EQ(listener.lastTilt[0], 0.5f);
    EXPECT_FLOAT_EQ(listener.lastTilt[2], -0.5f);
}

TEST(HeadlessLoop, TiltDefaultsToFaceUp)
{
    auto loop = headlessLoop("at 60 terminate\n");
    hosttest::RecordingListener listener;
    // With no tilt line in the script, the listener's last sample must be (0, 0, -1).
    listener.onTerminate = [&] { loop->requestQuit(0); };
    loop->run(listener);
    ASSERT_GE(listener.tiltSamples, 1);
    EXPECT_EQ(listener.lastTilt[0], 0.0f);
    EXPECT_EQ(listener.lastTilt[1], 0.0f);
    EXPECT_EQ(listener.lastTilt[2], -1.0f);
}

TEST(HeadlessLoop, ExitAfterTerminatesOnceAndWorkFromOtherThreadsRuns)
{
    // The script has no events, so the exitAfterMs of 30 is what makes the loop deliver terminate.
    auto loop = headlessLoop("", {}, 30);
    hosttest::RecordingListener listener;
    std::thread worker;
    listener.onTerminate = [&] {
        // Quit the way the platform does after its tear-down: from another thread, through posted work.
        worker = std::thread([&] {
            // runOnMain blocks until the main thread has run the work, so "posted" follows
            // "terminate" in the log. worker is joined only after run returns.
            bool ran = loop->mainThread().runOnMain([&] { listener.log.push_back("posted"); });
            EXPECT_TRUE(ran);
            loop->requestQuit(0);
        });
    };
    EXPECT_EQ(loop->run(listener), 0);
    worker.join();
    EXPECT_EQ(listener.log, (std::vector<std::string> { "terminate", "posted" }));
    // After the loop, blocking posts return at once instead of waiting for ever.
    std::thread late([&] { EXPECT_FALSE(loop->mainThread().runOnMain([] {})); });
    late.join();
}

// SIGTERM and SIGINT terminate once, whether they come while the loop runs or before it was made; once caught,
// they stay caught after the loop has gone, so a late one does not end this process by its default action.
TEST(HeadlessLoop, SigtermAndSigintTerminateOnceAndStayCaughtAfterTheLoop)
{
    // For each signal there are two loops: one that receives it while running and one built after
    // it was already raised.
    for (int signal : { SIGTERM, SIGINT }) {
        SCOPED_TRACE(strsignal(signal));
        {
            auto loop = headlessLoop("");
            hosttest::RecordingListener listener;
            listener.onTerminate = [&] {
                // The second raise inside onTerminate must not bring a second terminate, so the
                // log holds exactly one entry.
                raise(signal);
                loop->requestQuit(0);
            };
            // The posted work raises the signal on the main thread once the loop is running.
            loop->mainThread().postToMain([signal] { raise(signal); });
            EXPECT_EQ(loop->run(listener), 0);
            EXPECT_EQ(listener.log, (std::vector<std::string> { "terminate" }));
        }
        // Both signals, raised after the first loop is gone, are caught instead of ending the
        // process, and they leave stopSignalled true.
        raise(SIGTERM);
        raise(SIGINT);
        EXPECT_TRUE(host::stopSignalled());
        {
            // A stop before the loop's making is seen at its first pass.
            auto loop = headlessLoop("at 60000 key -5\n");
            hosttest::RecordingListener listener;
            listener.onTerminate = [&] { loop->requestQuit(0); };
            EXPECT_EQ(loop->run(listener), 0);
            EXPECT_EQ(listener.log, (std::vector<std::string> { "terminate" }));
        }
        host::forgetStopSignals();
    }
}

TEST(HeadlessLoop, FixedClockFromTheScript)
{
    // Wall time starts from the script's clock value and must stay within an hour of it. Without a
    // clock line it reads above 1600000000000.
    auto loop = headlessLoop("clock 1000000\n");
    EXPECT_GE(loop->clock().wallMillis(), 1000000);
    EXPECT_LT(loop->clock().wallMillis(), 1000000 + 60 * 60 * 1000);
    auto plain = headlessLoop("");
    EXPECT_GT(plain->clock().wallMillis(), int64_t(1600000000000));
}

TEST(HeadlessLoop, FramesBecomeNumberedPngFiles)
{
    hosttest::TempDir dir;
    auto loop = headlessLoop("", dir.path());
    const uint8_t first[2 * 1 * 4] = { 255, 0, 0, 255, 0, 0, 255, 128 };
    const uint8_t second[2 * 1 * 4] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    // Each frame is written as it arrives, numbered from 1 with six digits. The PNG must hold the
    // same RGBA bytes, including the alpha of 128 and the arbitrary values of the second frame.
    loop->frameSink().frameReady(host::FrameView { 2, 1, first });
    loop->frameSink().frameReady(host::FrameView { 2, 1, second });
    golden::Picture image;
    std::string error;
    ASSERT_TRUE(golden::readPng(dir.file("frame-000001.png"), image, error)) << error;
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(first, first + 8));
    ASSERT_TRUE(golden::readPng(dir.file("frame-000002.png"), image, error)) << error;
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(second, second + 8));
}

TEST(CreateEventLoop, HeadlessWithoutADisplayAndScriptErrorsReported)
{
    // With both display variables unset, createEventLoop has no display and must pick the headless
    // loop.
    hosttest::ScopedEnv noX("DISPLAY", nullptr);
    hosttest::ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    LoopConfig config;
    std::string error;
    auto loop = host::createEventLoop(config, error);
    ASSERT_TRUE(loop) << error;
    EXPECT_TRUE(loop->isHeadless());

    hosttest::TempDir dir;
    hosttest::writeFile(dir.file("bad.txt"), "at 1 fly\n");
    config.scriptPath = dir.file("bad.txt");
    EXPECT_FALSE(host::createEventLoop(config, error));
    // An unknown command is reported with its line number and its quoted name.
    EXPECT_NE(error.find("line 1: unknown command \"fly\""), std::string::npos) << error;

    // The frames folder is made when missing; a file in its way is an error.
    config.scriptPath.clear();
    config.framesDir = dir.file("frames/run1");
    EXPECT_TRUE(host::createEventLoop(config, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(config.framesDir));
    // bad.txt is a regular file, so no folder can be made beneath it and creation fails.
    config.framesDir = dir.file("bad.txt/frames");
    EXPECT_FALSE(host::createEventLoop(config, error));
}
