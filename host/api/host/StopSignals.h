#pragma once
// SIGTERM and SIGINT ask the program to stop. They are caught from the program's start to its very end and
// never handed back to their default action: once a stop has begun, more of them change nothing, however
// late they come, and none ends the process by the signal.
#include <functional>
#include <memory>

namespace host {

// Installs the handlers for the rest of the process; later calls do nothing. No thread is started.
void catchStopSignals();
// Whether SIGTERM or SIGINT has come since the handlers were installed.
bool stopSignalled();
// Readable from the first stop on and never drained, so any number of waiters may poll it; -1 before
// catchStopSignals or when no pipe could be made (stopSignalled still answers).
int stopSignalFd();
// Tests: forgets the stops seen so far, so one process can run several loops.
void forgetStopSignals();

// Calls `wake` (on a thread of its own) once a stop has come, so a loop that sleeps elsewhere sees it at once.
// Installs the handlers first.
class StopSignalWaker {
public:
    explicit StopSignalWaker(std::function<void()> wake);
    ~StopSignalWaker();
    StopSignalWaker(const StopSignalWaker&) = delete;
    StopSignalWaker& operator=(const StopSignalWaker&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace host
