#include "java/lang/SpareThreads.h"
#include "java/lang/ThreadInternals.h"
#include "java/lang/ThreadStarts.h"
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>

namespace java::lang {

namespace {

    // Long enough for the start-up it serves, short enough that an unused spare is soon gone.
    constexpr std::chrono::seconds idleLimit { 2 };

    struct Job {
        void* (*start)(void*);
        void* arg;
    };

    std::mutex spareMutex;
    std::condition_variable jobsChanged;
    // Spares that will still take a job or end: each job handed out counts one down, as does each spare that
    // ends without one.
    int waiting = 0;
    std::deque<Job> jobs;

    void* spareMain(void*)
    {
        Job job;
        {
            std::unique_lock lock(spareMutex);
            if (!jobsChanged.wait_for(lock, idleLimit, [] { return !jobs.empty(); })) {
                --waiting;
                return nullptr;
            }
            job = jobs.front();
            jobs.pop_front();
        }
        return job.start(job.arg);
    }

} // namespace

void startSpareThreads(int count)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, threadinternals::stackBytes());
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    for (int i = 0; i < count; ++i) {
        // Counted first: a spare that finds no job counts itself out.
        {
            std::lock_guard lock(spareMutex);
            ++waiting;
        }
        pthread_t thread;
        if (int error = createSystemThread(&thread, &attributes, &spareMain, nullptr))
            threadStartRefused("a spare thread", error);
    }
    pthread_attr_destroy(&attributes);
}

bool runOnSpareThread(void* (*start)(void*), void* arg)
{
    {
        std::lock_guard lock(spareMutex);
        if (waiting == 0)
            return false;
        --waiting;
        jobs.push_back({ start, arg });
    }
    jobsChanged.notify_one();
    return true;
}

} // namespace java::lang
