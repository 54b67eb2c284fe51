#include "headless/HeadlessLoop.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace host {

namespace {

    std::atomic<bool> signalled { false };
    static_assert(std::atomic<bool>::is_always_lock_free);

    void onTerminateSignal(int) { signalled.store(true); }

    // Installs the terminate handlers for the life of the loop, restoring the previous ones after.
    class SignalScope {
    public:
        SignalScope()
        {
            signalled.store(false);
            struct sigaction action = {};
            action.sa_handler = onTerminateSignal;
            sigemptyset(&action.sa_mask);
            sigaction(SIGTERM, &action, &m_oldTerm);
            sigaction(SIGINT, &action, &m_oldInt);
        }
        ~SignalScope()
        {
            sigaction(SIGTERM, &m_oldTerm, nullptr);
            sigaction(SIGINT, &m_oldInt, nullptr);
        }

    private:
        struct sigaction m_oldTerm = {};
        struct sigaction m_oldInt = {};
    };

} // namespace

HeadlessLoop::HeadlessLoop(InputScript script, const LoopConfig& config)
    : m_core(std::move(script), config.exitAfterMs, config.fixedStep)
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

int HeadlessLoop::run(InputListener& listener)
{
    SignalScope signals;
    m_core.start();
    while (!m_core.quitRequested()) {
        auto sleep = m_core.service(listener);
        if (signalled.load())
            m_core.terminateOnce(listener);
        if (m_core.quitRequested())
            break;
        // The signal handler cannot wake the queue; the 20 ms tilt period bounds how late it is seen.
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
            std::fprintf(stderr, "plimsett: contact sheet of %d scenes: %s\n", m_frames->scenesMarked(), sheet.c_str());
    } else
        std::fprintf(stderr, "plimsett: %d frames presented\n", m_dropped.framesPresented());
    return m_core.quitStatus();
}

} // namespace host
