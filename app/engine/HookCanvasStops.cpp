// How the game ends when it cannot start: one line on stderr, then the program ends with its status. (A thread
// the system refuses ends the program where it is started, java/lang/ThreadStarts.h.)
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

} // namespace

void (*HookCanvas::m_startUpFailed)(const std::string& message) = &stopStartUp;
