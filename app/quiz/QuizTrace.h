#pragma once
// A trace for tests and demos: one line on stderr per event (state entered, touch seen), only when the
// environment variable PLIMSETT_TRACE is set.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quiz {

inline bool traceOn()
{
    static const bool on = std::getenv("PLIMSETT_TRACE") != nullptr;
    return on;
}

inline void trace(const std::string& line)
{
    if (!traceOn())
        return;
    std::fprintf(stderr, "trace: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace quiz
