#pragma once

namespace platform {

// The software GL driver (Mesa's llvmpipe) starts two threads per processor when it loads, and a driver
// refused some of them waits for ever for the work of those it lacks. Where the user's process limit
// (RLIMIT_NPROC, as `ulimit -u` sets it) leaves too little room for them beside the program's own threads,
// the driver is asked for as many as fit (LP_NUM_THREADS; none: it draws on the calling thread), so a low
// limit ends the program through a refusal of its own threads, said in one line, never in a hang. A count the
// user set is kept. Call before any thread starts: it may change the environment.
void fitDriverThreadsToProcessLimit();

} // namespace platform
