#pragma once
// The lower layers' start-up and tear-down steps that the shell runs directly, gathered in one place.
#include <chrono>

namespace platform {

// System's class statics (its output streams among them).
void systemStaticInit();
void systemStaticDestroy();
// The tear-down steps of the language and class library: System::gc, Thread::tidyUpNormal,
// FileSystem::destroyFileSystem and mainThread := null, each at its place in the order.
void systemGc();
void threadTidyUp();
void destroyFileSystem();
void clearMainThread();

// Waits until every started runtime thread but the calling one has finished, up to the limit (noLimit: for as
// long as it takes). False when some thread still runs at the end. On the carrier of user threads it runs
// them meanwhile.
inline constexpr std::chrono::milliseconds noLimit = std::chrono::milliseconds::max();
bool waitForOtherRuntimeThreads(std::chrono::milliseconds limit);
// Whether any runtime thread (the caller's included) is still running.
bool anyRuntimeThreadRunning();
// The ticker tears the thread pool down while it runs itself: it records its own thread first, and main
// frees that once the ticker has ended.
void rememberTickerRecord();
// The ticker signals the end of the tear-down just before it returns; this waits for that return.
void waitForTickerEnd(std::chrono::milliseconds limit);
void releaseEndedTicker();

} // namespace platform
