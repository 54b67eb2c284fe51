#include "headless/HeadlessLoop.h"

#include "java/lang/ThreadStarts.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace host {

namespace {

    std::atomic<bool> signalled { false };
    static_assert(std::atomic<bool>::is_always_lock_free);
    // The write end of the pipe that wakes the loop from the signal handler; -1 when none.
    std::atomic<int> wakeFd { -1 };
    static_assert(std::atomic<int>::is_always_lock_free);

    void onTerminateSignal(int)
    {
        signalled.store(true);
        int saved = errno;
        int fd = wakeFd.load();
        char byte = 1;
        if (fd >= 0 && write(fd, &byte, 1) < 0) { } // a full pipe has a wake-up waiting already
        errno = saved;
    }

} // namespace

// Installs the terminate handlers for the life of the loop, restoring the previous ones after. A handler
// cannot wake the queue itself, so it writes to a pipe that a thread of its own turns into a wake-up: the
// loop sleeps as long as nothing falls due and still sees a signal at once.
class HeadlessSignals {
public:
    explicit HeadlessSignals(MainQueue& queue)
    {
        signalled.store(false);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) {
            // Never blocking in the handler: a write to a full pipe fails, and a wake-up is waiting then anyway.
            fcntl(fds[1], F_SETFL, O_NONBLOCK);
            m_readFd = fds[0];
            m_writeFd = fds[1];
            m_previousFd = wakeFd.exchange(m_writeFd);
            m_waker = java::lang::startThread("the signal watcher thread", [this, &queue] {
                char byte;
                for (;;) {
                    ssize_t n = read(m_readFd, &byte, 1);
                    if (n > 0)
                        queue.wake();
                    else if (n == 0 || errno != EINTR)
                        break;
                }
            });
        }
        struct sigaction action = {};
        action.sa_handler = onTerminateSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &m_oldTerm);
        sigaction(SIGINT, &action, &m_oldInt);
    }
    ~HeadlessSignals()
    {
        sigaction(SIGTERM, &m_oldTerm, nullptr);
        sigaction(SIGINT, &m_oldInt, nullptr);
        wakeFd.store(m_previousFd);
        if (m_writeFd >= 0)
            close(m_writeFd); // the waker reads the end of the pipe and stops
        if (m_waker.joinable())
            m_waker.join();
        if (m_readFd >= 0)
            close(m_readFd);
    }

private:
    struct sigaction m_oldTerm = {};
    struct sigaction m_oldInt = {};
    int m_readFd = -1;
    int m_writeFd = -1;
    int m_previousFd = -1;
    std::thread m_waker;
};

HeadlessLoop::HeadlessLoop(InputScript script, const LoopConfig& config)
    : m_core(std::move(script), config.exitAfterMs, config.fixedStep)
    , m_signals(std::make_unique<HeadlessSignals>(m_core.queue()))
    , m_record(config.framesDir)
{
    m_core.setSceneHook([this](const std::string& name) { m_record.scene(name); });
}

HeadlessLoop::~HeadlessLoop() = default;

int HeadlessLoop::run(InputListener& listener)
{
    m_core.start();
    while (!m_core.quitRequested()) {
        auto sleep = m_core.service(listener);
        if (signalled.load())
            m_core.terminateOnce(listener);
        if (m_core.quitRequested())
            break;
        m_core.queue().waitForWork(sleep);
    }
    m_core.finish();
    m_record.report();
    return m_core.quitStatus();
}

} // namespace host
