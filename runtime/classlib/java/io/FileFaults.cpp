/*
 * Keeps per-operation call counts and failure plans in static atomic arrays indexed by Op. arm and
 * disarm reset them, failAt and failFrom set a plan, and countAndTest counts each call and decides
 * its fate.
 */
#include "java/io/FileFaults.h"
#include <cerrno>

namespace java::io {

std::atomic<bool> FileFaults::s_armed { false };

static std::atomic<int> s_calls[FileFaults::OpCount];
static std::atomic<int> s_failAt[FileFaults::OpCount];
static std::atomic<bool> s_failOn[FileFaults::OpCount];

void FileFaults::arm()
{
    for (int i = 0; i < OpCount; ++i) {
        s_calls[i].store(0);
        s_failAt[i].store(0);
        s_failOn[i].store(false);
    }
    s_armed.store(true);
}

void FileFaults::failAt(Op op, int n)
{
    s_failOn[op].store(false);
    s_failAt[op].store(n);
    s_armed.store(true);
}

void FileFaults::failFrom(Op op, int n)
{
    s_failAt[op].store(n);
    // With n < 1, failOn stays false, and counts start at 1, so no call ever fails.
    s_failOn[op].store(n >= 1);
    s_armed.store(true);
}

void FileFaults::disarm()
{
    s_armed.store(false);
    for (int i = 0; i < OpCount; ++i) {
        s_calls[i].store(0);
        s_failAt[i].store(0);
        s_failOn[i].store(false);
    }
}

int FileFaults::calls(Op op) { return s_calls[op].load(); }

bool FileFaults::countAndTest(Op op)
{
    int n = s_calls[op].fetch_add(1) + 1;
    int at = s_failAt[op].load();
    // Example: failFrom(Write, 3) lets calls 1 and 2 pass and fails call 3 and every later one;
    // failAt(Write, 3) fails call 3 alone.
    if (n != at && !(s_failOn[op].load() && n > at))
        return false;
    errno = op == Write ? ENOSPC : EIO;
    return true;
}

} // namespace java::io
