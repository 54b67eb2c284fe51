#pragma once
// Test seam of the file layer: makes the n-th write, fsync or rename fail, so tests can prove that every
// failure on the durable-write path is reported and leaves the old file intact. Off unless a test arms it;
// when off, a check is one relaxed atomic load.
#include <atomic>

namespace java::io {

class FileFaults {
public:
    enum Op { Write, Fsync, Rename, OpCount };

    // Starts counting every operation from zero, with no failure planned.
    static void arm();
    // Arms the seam (keeping the counts) and makes the n-th call of op, counted since arm(), fail. n < 1 plans none.
    static void failAt(Op op, int n);
    // Like failAt, but every call of op from the n-th on fails, as on a full disk, until disarm().
    static void failFrom(Op op, int n);
    // Turns the seam off and forgets counts and plans.
    static void disarm();
    // Calls of op seen since arm().
    static int calls(Op op);

    // Asked by the file layer before each real operation: true when this call must fail. Sets errno to the
    // error the failure imitates (ENOSPC for a write, EIO for an fsync or a rename).
    static bool fails(Op op) { return s_armed.load(std::memory_order_relaxed) && countAndTest(op); }

private:
    static bool countAndTest(Op op);
    static std::atomic<bool> s_armed;
};

} // namespace java::io
