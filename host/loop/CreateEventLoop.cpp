/*
 * Builds the event loop from the config. It first loads the input script and checks that its
 * presses lie on the screen, then creates the frames folder. It tries a windowed SDL loop when a
 * display is present and otherwise runs headless.
 */
#include "headless/HeadlessLoop.h"
#include "host/EventLoop.h"
#include "sdl/SdlLoop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace host {

std::unique_ptr<EventLoop> createEventLoop(const LoopConfig& config, std::string& error)
{
    InputScript script;
    if (!config.scriptPath.empty()) {
        if (!loadInputScript(config.scriptPath, script, error))
            return nullptr;
        // A touch screen reports no press beside itself; such a line is a mistake in the script.
        if (!checkPressesOnScreen(script, config.outputWidth, config.outputHeight, error)) {
            error = config.scriptPath + ": " + error;
            return nullptr;
        }
    }
    if (!config.framesDir.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(config.framesDir, failed);
        if (failed) {
            error = config.framesDir + ": " + failed.message();
            return nullptr;
        }
    }
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && value[0];
    };
    // A window is tried only when neither headless nor fixed-step mode is asked for and DISPLAY or
    // WAYLAND_DISPLAY is set to a non-empty value.
    if (!config.headless && !config.fixedStep && (set("DISPLAY") || set("WAYLAND_DISPLAY"))) {
        std::string windowError;
        if (auto loop = SdlLoop::create(script, config, windowError))
            return loop;
        // A window that fails to open is not an error: the reason goes to stderr and the headless
        // loop runs with the same script.
        std::fprintf(stderr, "plimsett: no window (%s); running headless\n", windowError.c_str());
    }
    return std::make_unique<HeadlessLoop>(std::move(script), config);
}

} // namespace host
