#pragma once
// Fixed constants of the build. Each selects between complete code paths that are all compiled; the code tests
// the constant at run time. Widths follow the values' use: byte flags, int sizes, 64-bit millisecond times.
#include <cstdint>

// 1: cooperative user threads switched by a scheduler; 0: operating-system threads (the only path built here).
inline constexpr int8_t USES_USER_THREADING = 0;
// Stack bytes of every runtime thread.
inline constexpr int32_t THREAD_STACK_SIZE = 524288;
// 1: shut-down waits until no runtime thread runs; 0: no wait.
inline constexpr int8_t THREAD_TERMINATION_WAIT = 0;
// Pauses of the polling monitor. Monitors here block on a condition variable instead, so nothing reads them.
inline constexpr int64_t SYNC_LOCK_SLEEP_TIME_MS = 0;
inline constexpr int64_t OBJECT_WAIT_SLEEP_TIME_MS = 5;
