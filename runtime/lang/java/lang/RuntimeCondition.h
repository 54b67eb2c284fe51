#pragma once
// A condition that runtime threads wait on. An operating-system thread blocks on the condition variable; a
// cooperative user thread must never block its carrier, so it gives the processor to the next user thread
// and is not scheduled again until notified (or its time runs out). A blocked operating-system thread lends
// its counts meanwhile (RefCount.h); a user thread cannot, since its carrier goes on counting for the others.
#include "BuildConstants.h"
#include "java/lang/RefCount.h"
#include "java/lang/ThreadImp.h"
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace java::lang {

class RuntimeCondition {
public:
    // The caller changed what waiters wait for; it may hold the waiters' mutex or not.
    void notify_all()
    {
        m_condition.notify_all();
        if (USES_USER_THREADING)
            ThreadImp::wakeUserThreads(this);
    }

    template <class Predicate> void wait(std::unique_lock<std::mutex>& lock, Predicate ready)
    {
        if (USES_USER_THREADING && ThreadImp::onUserThread()) {
            while (!ready())
                ThreadImp::blockUserThread(this, -1, lock);
            return;
        }
        waitLendingCounts(lock, [&] { m_condition.wait(lock, ready); });
    }

    // False when the time ran out with the predicate still false: never before the deadline, by the clock that
    // set it, since others judge by that clock whether this wait is over (a timed monitor wait, say).
    template <class Predicate>
    bool wait_until(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline, Predicate ready)
    {
        if (USES_USER_THREADING && ThreadImp::onUserThread()) {
            // The scheduler wakes sleepers by the whole millisecond: the one after the deadline, not the one it
            // falls in.
            long long until = std::chrono::ceil<std::chrono::milliseconds>(deadline.time_since_epoch()).count();
            while (!ready()) {
                if (std::chrono::steady_clock::now() >= deadline)
                    return ready();
                ThreadImp::blockUserThread(this, until, lock);
            }
            return true;
        }
        return waitLendingCounts(lock, [&] { return m_condition.wait_until(lock, deadline, ready); });
    }

    template <class Rep, class Period, class Predicate>
    bool wait_for(std::unique_lock<std::mutex>& lock, std::chrono::duration<Rep, Period> limit, Predicate ready)
    {
        return wait_until(lock, std::chrono::steady_clock::now() + limit, ready);
    }

private:
    std::condition_variable m_condition;
};

} // namespace java::lang
