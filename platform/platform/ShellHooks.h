#pragma once
// Calls from the shell into the layers above it. The shell cannot link upwards, so each upper layer fills its
// own entries once at start-up, before xyzLauncher runs: a layer offers <Layer>ShellHooks.h at its include root
// (DisplayShellHooks.h, MediaShellHooks.h, ...) declaring register<Layer>ShellHooks(), and the program's main
// calls it. An entry left empty does nothing: the shell runs before those layers exist, and tests fill in
// fakes. Entries are written before any runtime thread starts and only read afterwards.
#include "host/PictureMemory.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Classes whose statics the shell creates and releases, in its own fixed orders (VZlibs.h, LCDUI statics).
enum class StaticsOf {
    HttpConnection,
    Display,
    Manager,
    PlayerListener,
    MetaDataControl,
    jEGL10,
    Condition,
    SensorInfo,
    SensorManager,
    LocationProvider,
    MessageConnection,
    AlertType,
    Alert,
    List,
    Count
};

struct StaticsHooks {
    void (*staticInit)() = nullptr;
    void (*staticDestroy)() = nullptr;
};

enum class PointerPhase { Pressed, Dragged, Released };

struct DisplayHooks {
    // Display::getDisplay with a null MIDlet; the result is dropped.
    void (*getDisplay)() = nullptr;
    // The screen Graphics into Display::masterGraphics and Canvas::myRealGraphicsPassThrough.
    void (*createMasterGraphics)() = nullptr;
    // BitmapFontSystem::init.
    bool (*bitmapFontInit)() = nullptr;
    // showNotify on the current canvas; false when no canvas is current.
    bool (*showNotifyCurrentCanvas)() = nullptr;
    // The current displayable's Graphics := Display::masterGraphics; false when nothing is current.
    bool (*giveMasterGraphicsToCurrent)() = nullptr;
    // Display::tickLCDUI.
    void (*tickLCDUI)(long long ms) = nullptr;
    // Tear-down: Display::tidyUp, the font and keyboard statics, Canvas::myRealGraphicsPassThrough := null.
    void (*tidyUp)() = nullptr;
    void (*bitmapFontStaticDestroy)() = nullptr;
    void (*onScreenKeyboardStaticDestroy)() = nullptr;
    void (*clearGraphicsPassThrough)() = nullptr;
    // Input on the main thread, to the current canvas; nothing when no canvas is current.
    void (*pointer)(PointerPhase phase, int x, int y) = nullptr;
    void (*keyPressed)(int code) = nullptr;
    void (*keyReleased)(int code) = nullptr;
    // A character typed on the desktop keyboard, for a focused text field.
    void (*characterTyped)(int ch) = nullptr;
    // Display::screenWidth/Height and the master Graphics take the size, then the current canvas's sizeChanged.
    void (*sizeChanged)(int width, int height) = nullptr;
    // Whether a canvas is current (touches are queued only then).
    bool (*canvasIsCurrent)() = nullptr;
    // The threaded-repaint option: Display::threadedRepaintSetup and Display::threadedRepaintTidyUp.
    void (*threadedRepaintSetup)() = nullptr;
    void (*threadedRepaintTidyUp)() = nullptr;
    // PNG bytes to width x height pixels R, G, B, A (the launch image); false for data that does not decode.
    bool (*decodePng)(const uint8_t* data, size_t length, int& width, int& height, host::PictureBuffer& rgba) = nullptr;
    // The launch image once shown, as decoded from the bundle picture `name`: the application's splash is the
    // same file and takes these pixels instead of decoding it again. rgba is taken.
    void (*keepLaunchPicture)(const std::string& name, int width, int height, host::PictureBuffer& rgba) = nullptr;
};

struct MediaHooks {
    void (*tick)() = nullptr; // Manager::tick
    void (*tidyUp)() = nullptr; // Manager::tidyUp
};

struct DeviceHooks {
    void (*sensorCheckListeners)() = nullptr; // SensorManager::checkListeners
    void (*locationCheckListeners)() = nullptr; // LocationProvider::checkListeners
    void (*setTilt)(float x, float y, float z) = nullptr;
    void (*locationFeedback)(double latitude, double longitude, double horizontalAccuracy, double altitude,
        double verticalAccuracy, double time, const char* description)
        = nullptr;
};

struct StorageHooks {
    void (*tidyUp)() = nullptr; // RecordStore::tidyUp
};

struct ShellHooks {
    StaticsHooks statics[static_cast<int>(StaticsOf::Count)];
    DisplayHooks display;
    MediaHooks media;
    DeviceHooks devices;
    StorageHooks storage;
};

ShellHooks& shellHooks();

inline void registerStatics(StaticsOf which, void (*staticInit)(), void (*staticDestroy)())
{
    shellHooks().statics[static_cast<int>(which)] = { staticInit, staticDestroy };
}

// Calls a hook when it is registered.
template <class Fn, class... Args> inline void callHook(Fn* fn, Args... args)
{
    if (fn)
        fn(args...);
}

} // namespace platform
