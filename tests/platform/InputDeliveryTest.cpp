// Input from the main loop to the shell's entry points: touches and tilt only while delivery is on.
#include "FakeApplication.h"
#include "PlatformGlobals.h"
#include "PlatformTestSupport.h"
#include "ProxyMIDlet.h"
#include "host/EventLoop.h"
#include "platform/ShellContext.h"
#include "platform/ShellInput.h"
#include "xyz.h"

using platformtest::TempDir;

namespace {

// The fixture turns delivery on (sendInputsPlease 1) with a current canvas and the logging fakes
// registered, and empties the shared event log so each test sees only its own lines; TearDown puts
// both flags back to off so a later test never starts with delivery on.
class InputDelivery : public testing::Test {
protected:
    void SetUp() override
    {
        fakeapp::registerFakeHooks();
        fakeapp::canvasCurrent.store(true);
        sendInputsPlease.store(1);
        displayableIsInterrupted.store(0);
        fakeapp::events().clear();
    }
    void TearDown() override
    {
        fakeapp::canvasCurrent.store(false);
        sendInputsPlease.store(0);
        displayableIsInterrupted.store(0);
    }
};

// Counts the tilt samples delivered up to the moment the loop pauses.
class PauseSnapshot final : public host::InputListener {
public:
    // Forwards every listener call to the ShellInput unchanged; only pause does more, which lets
    // the tilt test see how many samples arrived while delivery was still on.
    explicit PauseSnapshot(platform::ShellInput& input)
        : m_input(input)
    {
    }
    void pointerPressed(int x, int y) override { m_input.pointerPressed(x, y); }
    void pointerDragged(int x, int y) override { m_input.pointerDragged(x, y); }
    void pointerReleased(int x, int y) override { m_input.pointerReleased(x, y); }
    void keyPressed(int code) override { m_input.keyPressed(code); }
    void keyReleased(int code) override { m_input.keyReleased(code); }
    void tilt(float x, float y, float z) override { m_input.tilt(x, y, z); }
    void pause() override
    {
        // Read before m_input.pause() turns delivery off, so the snapshot counts every sample
        // delivered up to that moment and none after.
        samplesAtPause = fakeapp::tiltSamples.load();
        m_input.pause();
    }
    void resume() override { m_input.resume(); }
    void terminate() override { m_input.terminate(); }
    // -1 stays when the loop never paused, which then fails the lower bound of 5.
    int samplesAtPause = -1;

private:
    // Held by reference: the ShellInput must outlive the listener, as both locals in the tilt test
    // do.
    platform::ShellInput& m_input;
};

} // namespace

// Trace: the four presses, drags, releases and keys before the pause are logged with their
// coordinates as given, even -4 and 2000; pause sets the flag to 0, so the press at (1, 1) and key
// -1 are dropped; after resume the press at (5, 6) is logged.
TEST_F(InputDelivery, TouchesAndKeysReachTheCanvasOnlyWhileDeliveryIsOn)
{
    platform::ShellInput input;
    input.pointerPressed(10, 20);
    input.pointerDragged(-4, 2000);
    input.pointerReleased(30, 40);
    input.keyPressed(-3);
    input.pause();
    EXPECT_EQ(sendInputsPlease.load(), 0);
    input.pointerPressed(1, 1);
    input.keyPressed(-1);
    input.resume();
    input.pointerPressed(5, 6);
    // Delivery is on again, but with no current canvas the release at (5, 6) is dropped too.
    fakeapp::canvasCurrent.store(false);
    input.pointerReleased(5, 6);
    EXPECT_EQ(fakeapp::events().lines(),
        (std::vector<std::string> { "pointerPressed 10 20", "pointerDragged -4 2000", "pointerReleased 30 40",
            "keyPressed -3", "pointerPressed 5 6" }));
}

TEST_F(InputDelivery, SizeChangeHandsTheOutputSizeToTheDisplay)
{
    // xyzSizeChanged takes the size from these globals, giving the one line "sizeChanged 480 320".
    outputWidth = 480;
    outputHeight = 320;
    xyzSizeChanged();
    EXPECT_EQ(fakeapp::events().lines(), std::vector<std::string> { "sizeChanged 480 320" });
}

TEST_F(InputDelivery, TiltSamplesArriveFromTheLoopOnlyWhileDeliveryIsOn)
{
    TempDir dir;
    // The loop pauses at 400 ms and terminates at 700 ms; at one sample per 20 ms about 20 samples
    // arrive before the pause, and the bounds leave room either side.
    platformtest::writeFile(dir.file("script.txt"), "at 400 pause\nat 700 terminate\n");
    host::LoopConfig config;
    config.headless = true;
    config.scriptPath = dir.file("script.txt");
    std::string error;
    std::unique_ptr<host::EventLoop> loop = host::createEventLoop(config, error);
    ASSERT_TRUE(loop) << error;

    platform::ShellInput input;
    // No MIDlet runs here, so there is no tear-down to wait for when the script terminates.
    input.tearDownDone();
    // The shell reaches the loop through its context during the run; it is cleared after run so no
    // pointer to the destroyed loop is left for later tests.
    platform::shellContext().loop = loop.get();
    PauseSnapshot listener(input);
    // The fake's counter is shared by every test in the process, so it is reset before the run.
    fakeapp::tiltSamples.store(0);
    EXPECT_EQ(loop->run(listener), 0);
    platform::shellContext().loop = nullptr;

    // One sample per 20 ms while delivery is on (a loaded machine may skip some), none after the pause.
    EXPECT_GE(listener.samplesAtPause, 5);
    EXPECT_LE(listener.samplesAtPause, 21);
    // Equal counts mean no sample arrived between the pause at 400 ms and the end at 700 ms.
    EXPECT_EQ(fakeapp::tiltSamples.load(), listener.samplesAtPause);
}
