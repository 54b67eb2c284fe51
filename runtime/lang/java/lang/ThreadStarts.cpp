/*
 * Counts every thread start in one shared counter and refuses the start whose number matches the
 * armed target, so createSystemThread fails with EAGAIN as the system would. A refusal then goes
 * to threadStartRefused, which prints one line and ends the process without static destructors.
 */
#include "java/lang/ThreadStarts.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace java::lang {

namespace {

    long refusedFromEnvironment()
    {
        const char* text = std::getenv("PLIMSETT_REFUSE_THREAD_START");
        // Unset, unparsable, zero or negative text all give 0, which matches no start because
        // counting begins at 1.
        long n = text ? std::strtol(text, nullptr, 10) : 0;
        return n > 0 ? n : 0;
    }

    std::atomic<long> startsMade { 0 };
    // The number of the start to refuse, counted from the first; 0 for none.
    std::atomic<long> refusedStart { refusedFromEnvironment() };
    std::atomic<void (*)()> beforeRefusedEnd { nullptr };

} // namespace

bool threadStartSeamRefuses()
{
    long made = startsMade.fetch_add(1) + 1;
    return made == refusedStart.load();
}

void setBeforeRefusedEnd(void (*undo)()) { beforeRefusedEnd.store(undo); }

// The target is relative to the starts made so far: after 5 starts, n = 2 arms start 7.
void refuseThreadStartAt(int n) { refusedStart.store(n > 0 ? startsMade.load() + n : 0); }

int createSystemThread(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* arg)
{
    if (threadStartSeamRefuses())
        return EAGAIN;
    return pthread_create(thread, attributes, start, arg);
}

void threadStartRefused(const std::string& what, int error)
{
    static std::atomic<bool> ending { false };
    // The first refusal to arrive claims the end; any later one parks forever, so the line is
    // printed and _exit runs only once.
    if (ending.exchange(true))
        for (;;)
            pause();
    std::fprintf(stderr, "%s: the system refused to start %s (%s); the program cannot go on\n",
        program_invocation_short_name, what.c_str(), std::strerror(error));
    std::fflush(stdout);
    std::fflush(stderr);
    if (auto undo = beforeRefusedEnd.load())
        undo();
    // Not exit(): other threads still run, and the static destructors would pull their objects away.
    _exit(THREAD_REFUSED_STATUS);
}

} // namespace java::lang
