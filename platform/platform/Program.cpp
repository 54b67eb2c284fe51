#include "platform/Program.h"
#include "FrameBufferPath.h"
#include "PlatformGlobals.h"
#include "StubTicker.h"
#include "host/Options.h"
#include "host/PanelView.h"
#include "host/Paths.h"
#include "host/StopSignals.h"
#include "java/io/FilePaths.h"
#include "java/lang/SpareThreads.h"
#include "java/lang/ThreadStarts.h"
#include "platform/BuildConstants.h"
#include "platform/DataFolder.h"
#include "platform/DriverThreads.h"
#include "platform/Launch.h"
#include "platform/LaunchImage.h"
#include "platform/Orientation.h"
#include "platform/RuntimeStatics.h"
#include "platform/ShellContext.h"
#include "platform/ShellInput.h"
#include "xyz.h"
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

    // Bad options, or a file they name that cannot be used.
    constexpr int statusUsage = 2;
    // The program cannot start: its data folder is in use, or no GL surface here; the application stops with it on
    // a damaged bundle.
    constexpr int statusStartFailed = 3;
    constexpr int kThreadsStartedWhileTheDriverLoads = 4;

    // The ticker reports the end of the tear-down from its own thread, possibly while main is leaving.
    std::mutex activeInputMutex;
    ShellInput* activeInput = nullptr;

    void setActiveInput(ShellInput* input)
    {
        std::lock_guard lock(activeInputMutex);
        activeInput = input;
    }

    void onTearDownDone()
    {
        std::lock_guard lock(activeInputMutex);
        if (activeInput)
            activeInput->tearDownDone();
    }

    // Whether the GL view is made, and whether it is on screen from the launch on.
    bool glViewMade() { return USES_3D_GRAPHICS != 0 || ATTEMPTS_2D_OVER_3D != 0; }
    bool glViewShownAtLaunch() { return glViewMade() && (!USES_2D_GRAPHICS || ATTEMPTS_2D_OVER_3D != 0); }

    // A build that draws only 2D, in software: its image view is turned onto the screen in landscape.
    bool softwareOnly() { return !USES_3D_GRAPHICS && !ATTEMPTS_2D_OVER_3D; }

    // The window's picture: the GL view has the screen's bounds (the device held upright, so a landscape
    // output lies across it), and so has the turned image view of a software-only build; the software picture
    // of a build that also uses GL is the output itself.
    struct ScreenSize {
        int width;
        int height;
    };
    ScreenSize windowPicture(bool landscape)
    {
        if ((glViewShownAtLaunch() || softwareOnly()) && landscape)
            return { outputHeight, outputWidth };
        return { outputWidth, outputHeight };
    }

    // A launch whose GL surface cannot be made ends the program, from whichever thread finds out.
    [[noreturn]] void noSurface(const std::string& error)
    {
        std::fprintf(stderr, "plimsett: no OpenGL ES surface: %s\n", error.c_str());
        std::fflush(stdout);
        std::fflush(stderr);
        removeMadeDataFolders();
        _exit(statusStartFailed);
    }

    // The launch, on the main thread, in its fixed order.
    //
    // The GL surface is made on a thread of its own (maker) while the launch image shows and the application
    // starts: loading the GL driver is the longest step of the launch, and the application has much to do
    // before its first frame. Every surface function waits until the surface is made.
    //
    // A window shows as soon as it is made, and its loop must then run: a click on a window whose loop is not
    // yet serving it can be lost. So with a window (overlap false) the launch waits for the surface before the
    // application starts; headless, the application starts at once and the loop waits for the surface.
    void launch(host::FrameSink& sink, std::unique_ptr<host::GlSurface>& surface, std::thread& maker, bool landscape,
        bool overlap)
    {
        // The output was measured and the window made with the loop. The launch image is the window's picture
        // from here until the first frame.
        ShellContext& context = shellContext();
        context.frameSink = &sink;
        allocateFrameBuffers();
        in2dmode.store(1);
        ScreenSize screen = windowPicture(landscape);
        if (glViewMade()) {
            // Loading the driver holds the dynamic loader's lock, which starting a thread needs: the threads
            // the application starts meanwhile (the ticker, the MIDlet's starter, its game and loading threads)
            // are started now, before the load, and wait to be used.
            if (overlap)
                java::lang::startSpareThreads(kThreadsStartedWhileTheDriverLoads);
            std::promise<void> made;
            context.surfaceMade = made.get_future().share();
            maker = java::lang::startThread(
                "the GL surface thread", [&surface, &sink, screen, made = std::move(made)]() mutable {
                    std::string error;
                    surface = createLaunchSurface(screen.width, screen.height, sink, error);
                    if (!surface)
                        noSurface(error);
                    shellContext().surface = surface.get();
                    made.set_value();
                });
        }
        if (USES_2D_GRAPHICS)
            presentLaunchImage(
                sink, currentProfile(), landscape, screen.width, screen.height, landscapeModeOrientationCache);
        if (glViewMade()) {
            if (!overlap)
                context.surfaceMade.wait();
            glViewState.store(0);
            if (glViewShownAtLaunch())
                in2dmode.store(0);
        }
        // The loop samples the tilt every 20 ms from here on.
        sendInputsPlease.store(1);
        xyzLauncher();
    }

} // namespace

int runProgram(int argc, char** argv)
{
    // A stop is caught from here to the process's end: whenever it comes, the program ends with status 0, and
    // no later one ends it by the signal.
    host::catchStopSignals();
    host::Options options;
    std::string error;
    if (!host::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "plimsett: %s\n%s", error.c_str(), host::usageText());
        return statusUsage;
    }
    if (options.help) {
        std::fputs(host::usageText(), stdout);
        return 0;
    }
    const host::DeviceProfile* profile = host::findDeviceProfile(options.device);
    if (!profile) {
        std::fprintf(stderr, "plimsett: unknown device \"%s\"\n%s", options.device.c_str(), host::usageText());
        return statusUsage;
    }

    // Before any thread, the driver's included.
    fitDriverThreadsToProcessLimit();

    // Every file path starts from these two directories, so they come first.
    std::string bundleDir = options.bundleDir.empty() ? host::defaultBundleDir() : options.bundleDir;
    std::string dataDir = options.dataDir.empty() ? host::defaultDataDir() : options.dataDir;
    setAppPathIs(bundleDir.c_str());
    setSavePathIs(dataDir.c_str());
    // A start that ends with a failure from here on leaves no folder it made.
    java::lang::setBeforeRefusedEnd(&removeMadeDataFolders);
    // Another program on the same folder would save over this one's answers: it is held before anything is read,
    // and every file of the program's goes into the folder it holds, wherever that is moved meanwhile.
    int heldFd = -1;
    switch (prepareDataFolder(dataDir, !options.dataDir.empty(), heldFd)) {
    case DataFolder::Unusable:
        return statusUsage;
    case DataFolder::InUse:
        return statusStartFailed;
    case DataFolder::Ready:
        setSavePathIs(dataDir.c_str(), heldFd);
        break;
    case DataFolder::Unsaved:
        break;
    }

    ShellContext& context = shellContext();
    context.profile = profile;
    context.dataDir = dataDir;
    // The launch proper: the hook, the orientation, the measure and the window, then the rest in launch().
    hookStartUp();
    landscapeModeOrientationCache = LANDSCAPE_MODE_ORIENTATION;
    bool landscape = LANDSCAPE_MODE;
    if (ADAPT_TO_ORIENTATION_CHANGES)
        landscape = orientationStartUp(hostDeviceOrientation());
    OutputMeasure measure = measureOutput(*profile, landscape);
    outputWidth = measure.width;
    outputHeight = measure.height;
    shiftScale = measure.shiftScale;

    host::LoopConfig config;
    ScreenSize screen = windowPicture(landscape);
    // The window and the frame files show the device's whole screen; the picture lies on it as the device
    // places it, and touches on the screen are mapped back onto the picture.
    bool across = screen.width > screen.height;
    context.panel = host::panelViewFor(screen.width, screen.height, across ? profile->panelHeight : profile->panelWidth,
        across ? profile->panelWidth : profile->panelHeight);
    config.outputWidth = context.panel.panelWidth;
    config.outputHeight = context.panel.panelHeight;
    config.shiftScale = shiftScale;
    config.headless = options.headless;
    config.scriptPath = options.scriptPath;
    config.framesDir = options.framesDir;
    config.exitAfterMs = options.exitAfterMs;
    config.fixedStep = options.fixedStep;
    // The loop fails only on what the options name: the script and the frames folder.
    std::unique_ptr<host::EventLoop> loop = host::createEventLoop(config, error);
    // A stop before the launch (while a script's FIFO waited for its writer, say) ends a start that has not
    // played: as a refused start, it leaves no folder it made.
    if (host::stopSignalled()) {
        loop.reset();
        removeMadeDataFolders();
        return 0;
    }
    if (!loop) {
        std::fprintf(stderr, "plimsett: %s\n", error.c_str());
        return statusUsage;
    }
    context.loop = loop.get();

    std::unique_ptr<host::FrameSink> panelSink;
    if (!context.panel.isIdentity())
        panelSink = std::make_unique<host::PanelFrameSink>(context.panel, loop->frameSink());
    std::unique_ptr<host::GlSurface> surface;
    std::thread maker;
    int status = 0;
    {
        ShellInput input;
        setActiveInput(&input);
        setTearDownDoneHandler(&onTearDownDone);
        launch(panelSink ? *panelSink : loop->frameSink(), surface, maker, landscape, loop->isHeadless());
        // The views hang under the root view controller, which keeps them until the clean-up; the GL view
        // once it is made.
        if (USE_VIEW_CONTROLLER) {
            context.uiViewControllerHolder = std::make_unique<host::RootViewController>();
            context.uiViewControllerHolder->holdImageView(std::move(panelSink));
        }
        // The loop, whose script and deadline count from its start, starts once the surface exists, as it
        // did when the launch waited for it; the application meanwhile does its start-up work. The loop's
        // signal handlers are in place from its making, so a SIGTERM now is seen when it starts.
        if (context.surfaceMade.valid())
            context.surfaceMade.wait();
        // Its one job done, the surface thread is joined before the loop: a stop that must end the program
        // while this thread is held (ShellInput) then leaves no finished thread unjoined.
        if (maker.joinable())
            maker.join();
        status = loop->run(input);
        setActiveInput(nullptr);
    }
    if (USE_VIEW_CONTROLLER && context.uiViewControllerHolder)
        context.uiViewControllerHolder->holdGlView(std::move(surface));
    waitForTickerEnd(std::chrono::seconds(1));
    // A drawing thread that is still running may still use the surface: it then stays, and so does the
    // loop, until the process ends.
    if (!anyRuntimeThreadRunning()) {
        releaseEndedTicker();
        context.surface = nullptr;
        context.surfaceMade = {};
        context.frameSink = nullptr;
        freeFrameBuffers();
        context.uiViewControllerHolder.reset();
        surface.reset();
        panelSink.reset();
        context.loop = nullptr;
        loop.reset();
    } else {
        (void)context.uiViewControllerHolder.release();
        surface.release();
        panelSink.release();
        loop.release();
    }
    return status;
}

void exitProgram(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (status != 0)
        removeMadeDataFolders();
    if (anyRuntimeThreadRunning())
        _exit(status);
    std::exit(status);
}

} // namespace platform
