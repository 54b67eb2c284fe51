#include "headless/HeadlessLoop.h"

#include "host/StopSignals.h"

namespace host {

HeadlessLoop::HeadlessLoop(InputScript script, const LoopConfig& config)
    : m_core(std::move(script), config.exitAfterMs, config.fixedStep)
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
        // A stop that came before the loop ran, even before it was made, is seen at its first pass.
        if (stopSignalled())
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
