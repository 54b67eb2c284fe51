#pragma once

#include "host/LocationSource.h"
#include "host/MainThread.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace host {

// Plays recorded fixes at their times after each start, delivering them on the main thread.
// With no fixes (no replay file) it never delivers anything.
class LocationReplay final : public LocationSource {
public:
    LocationReplay(MainThread& mainThread, std::vector<LocationFix> fixes);
    ~LocationReplay() override;
    void start(std::function<void(const LocationFix&)> onFix) override;
    void stop() override;

private:
    void play(std::function<void(const LocationFix&)> onFix);

    MainThread& m_mainThread;
    std::vector<LocationFix> m_fixes;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::thread m_player;
    // Bumped by stop, so fixes already posted but not yet run are dropped; shared with those posts.
    std::shared_ptr<std::atomic<unsigned>> m_generation = std::make_shared<std::atomic<unsigned>>(0);
};

} // namespace host
