#pragma once

#include "host/Clock.h"
#include "host/FrameSink.h"
#include "host/InputListener.h"
#include "host/MainThread.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

// The main thread's loop: input and lifecycle events, posted work, the tilt sample every 20 ms,
// and frames presented on the screen (windowed) or to files (headless).
class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Runs on the main thread until requestQuit; returns the status given to it.
    virtual int run(InputListener& listener) = 0;
    // Ends the loop from any thread.
    virtual void requestQuit(int status) = 0;
    virtual MainThread& mainThread() = 0;
    // Where the drawing thread hands its frames.
    virtual FrameSink& frameSink() = 0;
    virtual bool isHeadless() const = 0;
    // The wall clock of this run: fixed when the script asks for it, else the system's; with a fixed step it
    // moves with the simulated time.
    virtual const Clock& clock() const = 0;
};

struct LoopConfig {
    int outputWidth = 640;
    int outputHeight = 960;
    int shiftScale = 1; // touches are quantised to device points: (pixel >> shift) << shift
    std::string title = "plimsett";
    bool headless = false;
    std::string scriptPath; // timed input script; empty = none
    std::string framesDir; // headless: numbered PNG files go here; empty = frames dropped
    int64_t exitAfterMs = -1; // terminate after this long; negative = never
    bool fixedStep = false; // headless on simulated time (LoopCore)
};

// Call on the main thread, which it becomes. Windowed unless headless or a fixed step was asked for or no
// display answers;
// null with a message when the script cannot be read or presses beside the screen, or the frames folder
// cannot be made.
std::unique_ptr<EventLoop> createEventLoop(const LoopConfig& config, std::string& error);

} // namespace host
