#pragma once
// The host objects the shell's C services reach: set by the launch on the main thread before any runtime
// thread starts (the GL surface by the launch's own thread that makes it, before surfaceMade is ready),
// cleared only after the last one has ended.
#include "host/DeviceProfile.h"
#include "host/EventLoop.h"
#include "host/GlSurface.h"
#include "host/PanelView.h"
#include "host/RootViewController.h"
#include <future>
#include <memory>
#include <string>

namespace platform {

struct ShellContext {
    // The device the program pretends to be; the default profile until the launch sets one.
    const host::DeviceProfile* profile = nullptr;
    host::EventLoop* loop = nullptr; // null in tests that run without a main loop
    host::GlSurface* surface = nullptr; // null when no GL surface exists: the surface functions do nothing
    // Ready once the launch has made the surface; not valid where nothing makes one.
    std::shared_future<void> surfaceMade;
    host::FrameSink* frameSink = nullptr; // where the software frames and the launch image go; null = nowhere
    std::string dataDir;
    // Where the output lies on the device's screen; identity unless the device shows it scaled.
    host::PanelView panel;
    // The root view controller, holding the views and presenting the composer; only in a build that uses one,
    // from the launch to the clean-up.
    std::unique_ptr<host::RootViewController> uiViewControllerHolder;
};

ShellContext& shellContext();
const host::DeviceProfile& currentProfile();

} // namespace platform
