#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Whitespace-separated words of one line, with a '#' comment removed.
std::vector<std::string_view> splitWords(std::string_view line);
// Whole-word numbers; false for anything else (trailing characters, out of range, not finite).
bool parseInt64(std::string_view word, int64_t& value);
bool parseInt(std::string_view word, int& value);
bool parseDouble(std::string_view word, double& value);

// Times in scripts and replays are milliseconds after the start. The clocks count nanoseconds in 64 bits,
// which run out after about 292 years, so a time stays within 100 years, well clear of that.
constexpr int64_t kLongestTimeMs = 100LL * 365 * 24 * 3600 * 1000;
enum class TimeWord { Ok, NotATime, TooLate };
// A time word: whole milliseconds from 0 to kLongestTimeMs.
TimeWord parseTimeMs(std::string_view word, int64_t& ms);
// Lines of a text, without their line ends (LF or CRLF).
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace host
