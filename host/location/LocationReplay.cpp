/*
 * Runs a player thread that sleeps until each fix's time after start and then posts the fix to the
 * main thread. Stop sets a flag under the mutex, wakes the sleeping player and joins it. It also
 * bumps a generation counter shared with the posts, so fixes already queued before the stop are
 * dropped.
 */
#include "location/LocationReplay.h"

#include "java/lang/ThreadStarts.h"
#include <chrono>

namespace host {

LocationReplay::LocationReplay(MainThread& mainThread, std::vector<LocationFix> fixes)
    : m_mainThread(mainThread)
    , m_fixes(std::move(fixes))
{
}

LocationReplay::~LocationReplay() { stop(); }

void LocationReplay::start(std::function<void(const LocationFix&)> onFix)
{
    // A restart ends and joins any earlier player before a new one begins.
    stop();
    if (m_fixes.empty() || !onFix)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_player = java::lang::startThread(
        "the location replay thread", [this, onFix = std::move(onFix)]() mutable { play(std::move(onFix)); });
}

void LocationReplay::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_generation->fetch_add(1);
    m_stopped.notify_all();
    // A thread cannot join itself, so the join is skipped when stop runs on the player thread.
    if (m_player.joinable() && m_player.get_id() != std::this_thread::get_id())
        m_player.join();
}

void LocationReplay::play(std::function<void(const LocationFix&)> onFix)
{
    auto begin = std::chrono::steady_clock::now();
    auto shared = std::make_shared<std::function<void(const LocationFix&)>>(std::move(onFix));
    // The shared pointer is copied into each post, so the counter outlives this object for posts
    // still queued.
    auto generation = m_generation;
    unsigned current = generation->load();
    for (const LocationFix& fix : m_fixes) {
        std::unique_lock lock(m_mutex);
        // The wait returns true at once when m_stopping is set, cutting the sleep short, and
        // returns false when the fix's time comes.
        if (m_stopped.wait_until(lock, begin + std::chrono::milliseconds(fix.atMs), [&] { return m_stopping; }))
            return;
        lock.unlock();
        bool posted = m_mainThread.postToMain([shared, fix, generation, current] {
            if (generation->load() == current)
                (*shared)(fix);
        });
        if (!posted)
            return;
    }
}

} // namespace host
