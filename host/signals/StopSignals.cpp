#include "host/StopSignals.h"

#include "java/lang/ThreadStarts.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace host {

namespace {

    std::atomic<bool> signalled { false };
    static_assert(std::atomic<bool>::is_always_lock_free);
    // The pipe the handler writes one byte to per stop; both ends never block.
    std::atomic<int> readFd { -1 };
    std::atomic<int> writeFd { -1 };
    static_assert(std::atomic<int>::is_always_lock_free);
    std::once_flag installed;

    void onStopSignal(int)
    {
        int saved = errno;
        signalled.store(true);
        int fd = writeFd.load();
        char byte = 1;
        if (fd >= 0 && write(fd, &byte, 1) < 0) { } // a full pipe is readable already
        errno = saved;
    }

} // namespace

void catchStopSignals()
{
    std::call_once(installed, [] {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            readFd.store(fds[0]);
            writeFd.store(fds[1]);
        }
        // Not restarted: a wait in the system (opening a script's FIFO) returns to look at the stop.
        struct sigaction action = {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    });
}

bool stopSignalled() { return signalled.load(); }

int stopSignalFd() { return readFd.load(); }

void forgetStopSignals()
{
    signalled.store(false);
    char buffer[256];
    int fd = readFd.load();
    while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) { }
}

struct StopSignalWaker::Watch {
    int quitRead = -1;
    int quitWrite = -1;
    std::thread thread;
};

StopSignalWaker::StopSignalWaker(std::function<void()> wake)
    : m_watch(std::make_unique<Watch>())
{
    catchStopSignals();
    int stopFd = stopSignalFd();
    int fds[2];
    if (stopFd < 0 || pipe2(fds, O_CLOEXEC) != 0)
        return;
    m_watch->quitRead = fds[0];
    m_watch->quitWrite = fds[1];
    m_watch->thread = java::lang::startThread("the signal watcher thread", [stopFd, quit = fds[0], wake] {
        pollfd watched[2] = { { stopFd, POLLIN, 0 }, { quit, POLLIN, 0 } };
        for (;;) {
            int n = poll(watched, 2, -1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 || watched[1].revents)
                break;
            // A stop stays a stop: one wake-up is all the loop needs, and the pipe stays readable, so it is
            // watched no more. The watcher then waits only for its end: a program that a stop's watchdog ends
            // with the loop still held leaves it waiting, not finished and never joined.
            if (watched[0].revents) {
                if ((watched[0].revents & POLLIN) && stopSignalled())
                    wake();
                watched[0].fd = -1;
            }
        }
    });
}

StopSignalWaker::~StopSignalWaker()
{
    if (m_watch->quitWrite >= 0)
        close(m_watch->quitWrite); // the watcher sees the end of its pipe and stops
    if (m_watch->thread.joinable())
        m_watch->thread.join();
    if (m_watch->quitRead >= 0)
        close(m_watch->quitRead);
}

} // namespace host
