#pragma once
// Kill loops: a forked child runs a writer, says when it has started, and is killed at a random instant after
// that (the instant falls among its writes however slowly a child starts: a sanitizer build forks slowly).
// Fork only from a test without other threads: a child forked while another thread holds the allocator's lock
// would stop there.
#include <functional>
#include <random>
#include <string>

namespace testsupport {

// Runs startUp then writer (which never returns) in a child and kills it within maxDelayUs of the start-up.
// Empty on success, otherwise what went wrong.
std::string killWriterAtRandom(
    std::mt19937& random, int maxDelayUs, const std::function<void()>& startUp, const std::function<void()>& writer);

} // namespace testsupport
