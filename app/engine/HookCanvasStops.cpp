// How the game ends when it cannot start or go on: one line on stderr, then the program ends with a status
// that says which.
#include "HookCanvas.h"
#include "platform/Program.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

void stopProgram(const std::string& message, int status)
{
    // The bundle check and the game's own readers may find the same damage at once: the first line is the
    // one, and a later caller waits here for the end instead of going on with what it found damaged.
    static std::atomic<bool> stopping { false };
    if (stopping.exchange(true))
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    std::fprintf(stderr, "%s\n", message.c_str());
    platform::exitProgram(status);
}

void stopStartUp(const std::string& message) { stopProgram(message, HookCanvas::START_UP_FAILED_STATUS); }

void stopRun(const std::string& message) { stopProgram(message, HookCanvas::RUN_FAILED_STATUS); }

} // namespace

void (*HookCanvas::m_startUpFailed)(const std::string& message) = &stopStartUp;
void (*HookCanvas::m_cannotGoOn)(const std::string& message) = &stopRun;
