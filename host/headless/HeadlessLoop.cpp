#include "headless/HeadlessLoop.h"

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
            m_waker = std::thread([this, &queue] {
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
{
    if (!config.framesDir.empty())
        m_frames = std::make_unique<PngFrameSink>(config.framesDir);
    // A line as each scene is reached, so a long run shows its progress; with frames, its picture is kept.
    m_core.setSceneHook([this](const std::string& name) {
        ++m_scenes;
        if (m_frames)
            std::fprintf(
                stderr, "plimsett: scene %d: %s (frame %d)\n", m_scenes, name.c_str(), m_frames->markScene(name));
        else
            std::fprintf(stderr, "plimsett: scene %d: %s\n", m_scenes, name.c_str());
    });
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
    // How much was drawn, and with --frames how much of it changed the picture and was written.
    if (m_frames) {
        std::fprintf(stderr, "plimsett: %d frames presented, %d written to %s\n", m_frames->framesPresented(),
            m_frames->framesWritten(), m_frames->dir().c_str());
        std::string sheet;
        std::string error;
        if (!m_frames->writeContactSheet(sheet, error))
            std::fprintf(stderr, "plimsett: cannot write the contact sheet: %s\n", error.c_str());
        else if (!sheet.empty())
            std::fprintf(stderr, "plimsett: contact sheet of %d scene%s: %s\n", m_frames->scenesMarked(),
                m_frames->scenesMarked() == 1 ? "" : "s", sheet.c_str());
    } else
        std::fprintf(stderr, "plimsett: %d frames presented\n", m_dropped.framesPresented());
    return m_core.quitStatus();
}

} // namespace host
