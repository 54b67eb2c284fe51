#pragma once
// The quiz's log line for faults of its data (a damaged bundle file or progress record): one line on stderr.
#include <cstdio>
#include <string>

namespace quiz {

inline void log(const std::string& message)
{
    std::fprintf(stderr, "plimsett: %s\n", message.c_str());
    std::fflush(stderr);
}

} // namespace quiz
