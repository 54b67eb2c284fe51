/*
 * Stands in for a real application during platform tests. It registers display, media, device and
 * storage hooks and per-kind static init and destroy callbacks, and each of them appends a line to
 * one mutex-guarded event log that tests read back to check order and thread. FakeAppMidlet's
 * startApp marks the canvas current and, when gameThreadEnabled is set, starts a game thread that
 * draws frames until the fire key, -5, or destroyApp sets stopGame. Pointer and key hooks drop
 * input while canvasCurrent is false. An optional FIFO path makes one extra thread wait in open
 * until destroyApp joins it.
 */
#include "FakeApplication.h"
#include "EGLSurfaceControl.h"
#include "PlatformGlobals.h"
#include "StaticProxy.h"
#include "java/lang/Thread.h"
#include "java/lang/ThreadImp.h"
#include "platform/BuildConstants.h"
#include "platform/ShellHooks.h"
#include <GLES/gl.h>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

namespace fakeapp {

// tracePolling gates the lines from hooks called on every tick, so logs stay short unless a test
// asks for them.
std::atomic<bool> tracePolling { false };
std::atomic<bool> gameThreadEnabled { false };
std::atomic<bool> canvasCurrent { false };
std::atomic<int> tiltSamples { 0 };
// -1 means no family has been reported yet.
std::atomic<int> deviceFamily { -1 };
std::atomic<bool> stopAgain { false };

void raiseStopsAgain(const char* when)
{
    // The line is logged before the signals are raised, so it is recorded even if a handler ends
    // the process.
    events().add(std::string("stops raised again ") + when);
    raise(SIGTERM);
    raise(SIGINT);
}

void EventLog::add(const std::string& line)
{
    // One lock covers both the list and the mirror file, so the file gets lines in the same order
    // as memory. The file is opened in append mode and closed for each line, so it holds every
    // line by the time add returns.
    std::lock_guard lock(m_mutex);
    m_lines.push_back(line);
    if (!m_mirror.empty()) {
        if (FILE* file = std::fopen(m_mirror.c_str(), "a")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
}

std::vector<std::string> EventLog::lines() const
{
    std::lock_guard lock(m_mutex);
    // A copy is returned so callers can walk it without holding the lock.
    return m_lines;
}

void EventLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void EventLog::mirrorTo(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_mirror = path;
}

EventLog& events()
{
    // A function-local static is built on first use, and its initialization is thread-safe in
    // C++11.
    static EventLog log;
    return log;
}

std::string currentThreadKind()
{
    java::lang::Thread* thread = java::lang::ThreadImp::currentOwner();
    // Without an owner thread the answer is "main"; an owner without an imp or target gives
    // "runtime thread"; otherwise it is the class type name of the thread's Runnable target.
    if (!thread || !thread->imp || !thread->imp->target)
        return thread ? "runtime thread" : "main";
    return thread->imp->target.smart->getClassTypeName();
}

namespace {

    std::atomic<bool> fireKeyPressed { false };
    std::atomic<bool> stopGame { false };
    std::atomic<FakeAppMidlet*> runningMidlet { nullptr };
    // This is written by setBlockingFifo and read by startApp and the blocked thread without any
    // lock.
    std::string blockingFifo; // set before the program starts
    std::mutex blockedLock;
    JavaPtr<java::lang::Thread, true> blockedThread; // under blockedLock

    // Opens the FIFO and stays in the open: nothing writes it.
    class BlockedInTheSystem : public java::lang::Object, public java::lang::Runnable {
    public:
        TOLV_CLASS(BlockedInTheSystem, "BlockedInTheSystem", Object, Runnable)
        void run() override
        {
            events().add("blocked thread opens the FIFO");
            // A descriptor that opens is closed at once; a failed open returns straight away.
            int fd = open(blockingFifo.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0)
                close(fd);
        }
    };

    // One red frame: over GL, or into the software frame buffer of a build that draws 2D in software. A build
    // that draws 2D in software and also uses GL turns to GL from its fourth frame on, drawing green there.
    void drawRedFrame(int frame)
    {
        // frame counts from 0, so frames 0 to 2 go through the software buffer and frame 3 on is
        // cleared green over GL.
        if (!ATTEMPTS_2D_OVER_3D && USES_3D_GRAPHICS && frame >= 3) {
            EGLWaitNative();
            glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            EGLWaitGL();
            return;
        }
        if (!ATTEMPTS_2D_OVER_3D) {
            // Checking frameBufferPixels in the loop condition makes a missing buffer skip the
            // fill, but frameBufferUpdate is still called.
            for (size_t i = 0; frameBufferPixels && i < size_t(outputWidth) * size_t(outputHeight); ++i)
                frameBufferPixels[i] = 0xFF0000FFu;
            frameBufferUpdate();
            return;
        }
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EGLWaitGL();
        EGLWaitNative();
    }

    // The application's game thread: draws red frames until the fire key quits the application or the
    // program destroys it. It ends a little after being told to, as a thread finishing its update would.
    class GameLoop : public java::lang::Object, public java::lang::Runnable {
    public:
        TOLV_CLASS(GameLoop, "GameLoop", Object, Runnable)
        void run() override
        {
            // Only builds that draw 2D over GL start EGL on this thread.
            if (ATTEMPTS_2D_OVER_3D)
                EGLstart();
            int frame = 0;
            while (!stopGame.load()) {
                // exchange consumes the press so it acts once. runningMidlet is nulled by the
                // midlet's destructor, so a destroyed midlet is not called.
                if (fireKeyPressed.exchange(false)) {
                    if (FakeAppMidlet* midlet = runningMidlet.load())
                        midlet->destroyApp(true);
                    break;
                }
                drawRedFrame(frame++);
                // Drawn through the surface, so the program's loop runs, or is about to.
                if (frame == 1)
                    events().add("first frame drawn");
                java::lang::Thread::sleep(5);
            }
            java::lang::Thread::sleep(100);
            events().add("game thread ended");
        }
    };

    const char* staticsName(platform::StaticsOf which)
    {
        static const char* const names[] = { "HttpConnection", "Display", "Manager", "PlayerListener",
            "MetaDataControl", "jEGL10", "Condition", "SensorInfo", "SensorManager", "LocationProvider",
            "MessageConnection", "AlertType", "Alert", "List" };
        // Indexed by the enum's value, so this list must keep StaticsOf's order.
        return names[static_cast<int>(which)];
    }

    template <platform::StaticsOf Which> void staticInit()
    {
        events().add(std::string("staticInit ") + staticsName(Which));
    }

    template <platform::StaticsOf Which> void staticDestroy()
    {
        events().add(std::string("staticDestroy ") + staticsName(Which));
    }

    // A comma fold registers each StaticsOf value from 0 to Count - 1 with its own init and
    // destroy instantiation, so each log line names its kind.
    template <size_t... I> void registerAllStatics(std::index_sequence<I...>)
    {
        (platform::registerStatics(
             platform::StaticsOf(I), &staticInit<platform::StaticsOf(I)>, &staticDestroy<platform::StaticsOf(I)>),
            ...);
    }

    void logged(const char* what) { events().add(what); }

    // The display's PNG decoding, for the launch image: libpng's simplified reader stands in for it.
    bool decodePng(const uint8_t* data, size_t length, int& width, int& height, host::PictureBuffer& rgba)
    {
        png_image image {};
        // The version must be set before reading begins. With PNG_FORMAT_RGBA, PNG_IMAGE_SIZE is
        // width * height * 4 bytes, and a row stride of 0 lets libpng use the natural stride.
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, data, length))
            return false;
        image.format = PNG_FORMAT_RGBA;
        rgba = host::PictureBuffer(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
            png_image_free(&image);
            return false;
        }
        width = int(image.width);
        height = int(image.height);
        logged("launch image decoded");
        return true;
    }

    void pointer(platform::PointerPhase phase, int x, int y)
    {
        if (!canvasCurrent.load())
            return;
        // Any phase other than Pressed or Dragged is logged as a release.
        const char* name = phase == platform::PointerPhase::Pressed ? "pointerPressed"
            : phase == platform::PointerPhase::Dragged              ? "pointerDragged"
                                                                    : "pointerReleased";
        events().add(std::string(name) + " " + std::to_string(x) + " " + std::to_string(y));
    }

} // namespace

FakeAppMidlet::~FakeAppMidlet()
{
    FakeAppMidlet* self = this;
    // The slot is cleared only if it still holds this midlet, so a newer running midlet is left
    // alone.
    runningMidlet.compare_exchange_strong(self, nullptr);
    events().add("AppMidlet destroyed");
}

void setBlockingFifo(const std::string& path) { blockingFifo = path; }

void FakeAppMidlet::startApp()
{
    events().add("startApp on " + currentThreadKind());
    if (!blockingFifo.empty()) {
        // The check runs under the lock, so at most one blocked thread is started however often
        // startApp runs.
        std::lock_guard lock(blockedLock);
        if (!blockedThread) {
            blockedThread = jnew<java::lang::Thread>(JavaPtr<java::lang::Runnable, true>(jnew<BlockedInTheSystem>()));
            blockedThread->start();
        }
    }
    // exchange always makes the canvas current. A repeated startApp, such as a resume after
    // pauseApp, or one without gameThreadEnabled, returns before a game thread is started.
    if (canvasCurrent.exchange(true) || !gameThreadEnabled.load())
        return;
    runningMidlet.store(this);
    JavaPtr<java::lang::Thread, true> thread
        = jnew<java::lang::Thread>(JavaPtr<java::lang::Runnable, true>(jnew<GameLoop>()));
    thread->start();
}

void FakeAppMidlet::pauseApp() { events().add("pauseApp on " + currentThreadKind()); }

void FakeAppMidlet::destroyApp(bool unconditional)
{
    events().add(std::string("destroyApp(") + (unconditional ? "true" : "false") + ") on " + currentThreadKind());
    // stopGame is set first so the game loop leaves its next iteration.
    stopGame.store(true);
    if (stopAgain.load())
        raiseStopsAgain("while the application is destroyed");
    JavaPtr<java::lang::Thread, true> blocked;
    {
        std::lock_guard lock(blockedLock);
        // The pointer is copied under the lock and joined outside it, so the lock is not held
        // while waiting. notifyDestroyed only runs once the blocked thread has returned.
        blocked = blockedThread;
    }
    if (blocked)
        blocked->join();
    notifyDestroyed();
}

void registerFakeHooks()
{
    registerAllStatics(std::make_index_sequence<size_t(platform::StaticsOf::Count)>());
    auto& hooks = platform::shellHooks();
    auto& display = hooks.display;
    display.getDisplay = [] { logged("getDisplay"); };
    display.createMasterGraphics = [] { logged("createMasterGraphics"); };
    display.bitmapFontInit = [] {
        logged("BitmapFontSystem::init");
        return true;
    };
    display.showNotifyCurrentCanvas = [] {
        // A function-local flag logs the ticker's thread on the first pass only, once per process.
        static std::atomic<bool> firstPass { true };
        if (firstPass.exchange(false))
            events().add("ticker running on " + currentThreadKind());
        if (!canvasCurrent.load())
            return false;
        events().add("showNotify on " + currentThreadKind());
        return true;
    };
    display.giveMasterGraphicsToCurrent = [] {
        if (!canvasCurrent.load())
            return false;
        logged("giveMasterGraphics");
        return true;
    };
    display.tickLCDUI = [](long long ms) {
        if (tracePolling.load())
            events().add("tickLCDUI " + std::to_string(ms));
    };
    display.tidyUp = [] { logged("Display::tidyUp"); };
    display.bitmapFontStaticDestroy = [] { logged("BitmapFontSystem_staticDestroy"); };
    display.onScreenKeyboardStaticDestroy = [] { logged("OnScreenKeyboard_staticDestroy"); };
    display.clearGraphicsPassThrough = [] { logged("myRealGraphicsPassThrough := null"); };
    display.pointer = &pointer;
    display.keyPressed = [](int code) {
        if (!canvasCurrent.load())
            return;
        events().add("keyPressed " + std::to_string(code));
        // -5 is the fire key; the game loop reads the flag and destroys the midlet.
        if (code == -5)
            fireKeyPressed.store(true);
    };
    display.keyReleased = [](int code) {
        if (canvasCurrent.load())
            events().add("keyReleased " + std::to_string(code));
    };
    display.sizeChanged = [](int width, int height) {
        events().add("sizeChanged " + std::to_string(width) + " " + std::to_string(height));
    };
    display.canvasIsCurrent = [] { return canvasCurrent.load(); };
    display.decodePng = &decodePng;
    display.threadedRepaintSetup = [] { logged("Display::threadedRepaintSetup"); };
    display.threadedRepaintTidyUp = [] { logged("Display::threadedRepaintTidyUp"); };
    hooks.media.tick = [] {
        if (tracePolling.load())
            logged("Manager::tick");
    };
    hooks.media.tidyUp = [] { logged("Manager::tidyUp"); };
    hooks.devices.sensorCheckListeners = [] {
        if (tracePolling.load())
            logged("SensorManager::checkListeners");
    };
    hooks.devices.locationCheckListeners = [] {
        if (tracePolling.load())
            logged("LocationProvider::checkListeners");
    };
    // Tilt values are only counted, never logged.
    hooks.devices.setTilt = [](float, float, float) { tiltSamples.fetch_add(1); };
    hooks.storage.tidyUp = [] { logged("RecordStore::tidyUp"); };
}

} // namespace fakeapp

// The static proxy's calls only log, so tests can check when the runtime makes them.
void StaticProxy::initialiseAllStatics() { fakeapp::events().add("StaticProxy::initialiseAllStatics"); }
void StaticProxy::destroyAllStatics() { fakeapp::events().add("StaticProxy::destroyAllStatics"); }

javax::microedition::midlet::MIDlet* StaticProxy::newAppMidlet()
{
    // The midlet is created with new and returned as a raw pointer; its destructor logs "AppMidlet
    // destroyed".
    fakeapp::events().add("new AppMidlet on " + fakeapp::currentThreadKind());
    auto* midlet = new fakeapp::FakeAppMidlet();
    midlet->TOLVinvokeconstructor();
    return midlet;
}

// Records what getDeviceDetails reports, for the profile test to read.
void StaticProxy::setDeviceFamily(int family) { fakeapp::deviceFamily.store(family); }
