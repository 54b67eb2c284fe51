/*
 * Splits script text into lines and words, and reads whole-word numbers and times. The number
 * parsers accept one leading '+' and fail unless from_chars consumes the entire word.
 */
#include "loop/TextParsing.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace host {

std::vector<std::string_view> splitWords(std::string_view line)
{
    // Example: "  wait 10 # note" keeps "  wait 10 ", which gives the words "wait" and "10".
    if (auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool parseInt64(std::string_view word, int64_t& value)
{
    if (!word.empty() && word[0] == '+')
        word.remove_prefix(1);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // An empty word, or a lone "+", fails here.
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

bool parseInt(std::string_view word, int& value)
{
    int64_t wide = 0;
    // Read in 64 bits and then range-checked, so "3000000000" fails instead of being narrowed.
    if (!parseInt64(word, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    value = int(wide);
    return true;
}

bool parseDouble(std::string_view word, double& value)
{
    if (!word.empty() && word[0] == '+')
        word.remove_prefix(1);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // isfinite refuses "inf" and "nan", which from_chars accepts as doubles.
    return ec == std::errc() && end == word.data() + word.size() && !word.empty() && std::isfinite(value);
}

TimeWord parseTimeMs(std::string_view word, int64_t& ms)
{
    int64_t value = 0;
    if (parseInt64(word, value) && value >= 0) {
        if (value > kLongestTimeMs)
            return TimeWord::TooLate;
        ms = value;
        return TimeWord::Ok;
    }
    // Digits past the range of 64 bits are a time too far, not a malformed one.
    std::string_view digits = !word.empty() && word[0] == '+' ? word.substr(1) : word;
    bool number = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    // Example: "99999999999999999999" overflows parseInt64 but is all digits, so it is TooLate.
    // "-5" parses but is negative and contains a '-', so it is NotATime.
    return number ? TimeWord::TooLate : TimeWord::NotATime;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A last line without '\n' is kept, and a final '\n' adds no empty line: "a\r\nb\n" gives
        // "a" and "b".
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace host
