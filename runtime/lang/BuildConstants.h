#pragma once
// Fixed constants of the build. Each selects between complete code paths that are all compiled; the code tests
// the constant at run time. Widths follow the values' use: byte flags, int sizes, 64-bit millisecond times.
//
// The product keeps the values below. A test-only configuration (CMake option PLIMSETT_OTHER_PATHS) compiles
// the layers that read a constant a second time with its other value, given as PLIMSETT_<NAME>, so that the
// other paths are built and tested too.
#include <cstdint>

#ifndef PLIMSETT_USES_USER_THREADING
#define PLIMSETT_USES_USER_THREADING 0
#endif
#ifndef PLIMSETT_THREAD_TERMINATION_WAIT
#define PLIMSETT_THREAD_TERMINATION_WAIT 0
#endif

// 1: cooperative user threads switched by a scheduler on one carrier thread; 0: operating-system threads.
inline constexpr int8_t USES_USER_THREADING = PLIMSETT_USES_USER_THREADING;
// Stack bytes of every runtime thread.
inline constexpr int32_t THREAD_STACK_SIZE = 524288;
// 1: shut-down waits until no other runtime thread runs; 0: it waits for them a bounded time only.
inline constexpr int8_t THREAD_TERMINATION_WAIT = PLIMSETT_THREAD_TERMINATION_WAIT;
// Pauses of the polling monitor. Monitors here block on a condition variable instead, so nothing reads them.
inline constexpr int64_t SYNC_LOCK_SLEEP_TIME_MS = 0;
inline constexpr int64_t OBJECT_WAIT_SLEEP_TIME_MS = 5;
