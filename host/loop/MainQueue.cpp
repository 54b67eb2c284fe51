/*
 * Runs work on the thread that built the queue. Other threads append items under one mutex, and
 * the main thread drains them with runPending, sleeping in waitForWork between rounds. runOnMain
 * attaches a shared Waiter that runPending marks done, and the caller sleeps on the same condition
 * variable until that happens or until end.
 */
#include "loop/MainQueue.h"

namespace host {

struct MainQueue::Waiter {
    bool done = false;
};

MainQueue::MainQueue()
    : m_mainId(std::this_thread::get_id())
{
}

MainQueue::~MainQueue() { end(); }

bool MainQueue::isMainThread() const { return std::this_thread::get_id() == m_mainId; }

void MainQueue::setWakeHook(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_wakeHook = std::move(hook);
}

void MainQueue::notifyLocked()
{
    m_woken = true;
    m_changed.notify_all();
}

// The wake hook is copied under the lock and called after the lock is released, since a hook that
// calls back into the queue would otherwise block on the non-recursive mutex.
bool MainQueue::postToMain(std::function<void()> work)
{
    std::function<void()> hook;
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return false;
        m_items.push_back(Item { std::move(work), nullptr });
        notifyLocked();
        hook = m_wakeHook;
    }
    if (hook)
        hook();
    return true;
}

bool MainQueue::runOnMain(std::function<void()> work)
{
    // On the main thread the work runs inline, because queuing it and then waiting would block the
    // only thread that could run it.
    if (isMainThread()) {
        if (ended())
            return false;
        work();
        return true;
    }
    auto waiter = std::make_shared<Waiter>();
    std::function<void()> hook;
    std::unique_lock lock(m_mutex);
    if (m_ended)
        return false;
    m_items.push_back(Item { std::move(work), waiter });
    notifyLocked();
    hook = m_wakeHook;
    if (hook) {
        lock.unlock();
        hook();
        lock.lock();
    }
    m_changed.wait(lock, [&] { return waiter->done || m_ended; });
    // False when end released the wait before the item ran.
    return waiter->done;
}

int MainQueue::runPending()
{
    std::deque<Item> items;
    {
        std::lock_guard lock(m_mutex);
        // Swapping takes only what is queued now: work posted by these items waits for the next
        // call. The items run without the lock, so they may post.
        items.swap(m_items);
    }
    int count = 0;
    for (auto& item : items) {
        item.work();
        ++count;
        if (item.waiter) {
            std::lock_guard lock(m_mutex);
            item.waiter->done = true;
            m_changed.notify_all();
        }
    }
    return count;
}

void MainQueue::waitForWork(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] { return m_woken || !m_items.empty() || m_ended; });
    // m_woken is cleared after the wait, so a wake() made before this call makes it return at once
    // and is used up by it.
    m_woken = false;
}

void MainQueue::wake()
{
    std::function<void()> hook;
    {
        std::lock_guard lock(m_mutex);
        notifyLocked();
        hook = m_wakeHook;
    }
    if (hook)
        hook();
}

void MainQueue::end()
{
    // Declared before the lock, so the dropped items are destroyed only after the lock is
    // released.
    std::deque<Item> dropped;
    std::lock_guard lock(m_mutex);
    m_ended = true;
    dropped.swap(m_items);
    m_changed.notify_all();
}

size_t MainQueue::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

bool MainQueue::ended() const
{
    std::lock_guard lock(m_mutex);
    return m_ended;
}

} // namespace host
