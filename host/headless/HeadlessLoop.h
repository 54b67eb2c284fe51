#pragma once

#include "headless/RunRecord.h"
#include "host/EventLoop.h"
#include "loop/LoopCore.h"

namespace host {

// The main loop without a window: the timed script stands in for the user, frames go to PNG files,
// SIGTERM and SIGINT terminate. Needs no display server.
class HeadlessLoop final : public EventLoop {
public:
    // Create on the main thread.
    HeadlessLoop(InputScript script, const LoopConfig& config);
    ~HeadlessLoop() override;
    int run(InputListener& listener) override;
    void requestQuit(int status) override { m_core.requestQuit(status); }
    MainThread& mainThread() override { return m_core.queue(); }
    FrameSink& frameSink() override { return m_record.sink(); }
    bool isHeadless() const override { return true; }
    const Clock& clock() const override { return m_core.clock(); }

private:
    LoopCore m_core;
    RunRecord m_record;
};

} // namespace host
