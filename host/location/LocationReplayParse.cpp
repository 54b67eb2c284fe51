/*
 * Parses replay text into location fixes, one for each "at" line, skipping blank lines and lines
 * whose first non-blank is '#'. Each line needs a time and five numbers, with an optional
 * description after them. The first bad line fails the whole parse with its line number and leaves
 * fixes untouched. The fixes come out sorted by time, and lines with equal times keep their order.
 */
#include "host/LocationSource.h"

#include "loop/TextParsing.h"

#include <algorithm>

namespace host {

bool parseLocationReplay(const std::string& text, std::vector<LocationFix>& fixes, std::string& error)
{
    std::vector<LocationFix> parsed;
    int lineNumber = 0;
    for (std::string_view line : splitLines(text)) {
        ++lineNumber;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos || line[start] == '#')
            continue;
        // The description is the rest of the line and may hold '#', so the comment rule applies to whole lines only.
        std::vector<std::string_view> words;
        size_t position = start;
        // Only the first seven words are split off; position is then left just past the seventh
        // word's delimiter, where the description starts.
        while (words.size() < 7 && position < line.size()) {
            size_t end = line.find_first_of(" \t", position);
            if (end == std::string_view::npos)
                end = line.size();
            if (end > position)
                words.push_back(line.substr(position, end - position));
            // At the line's end this steps one past size, which the description check below treats
            // as no description.
            position = end + 1;
        }
        LocationFix fix;
        double* values[]
            = { &fix.latitude, &fix.longitude, &fix.horizontalAccuracy, &fix.altitude, &fix.verticalAccuracy };
        std::string message;
        // Fewer than seven words, or a first word other than "at", is reported before the time or
        // the numbers are looked at.
        if (words.size() < 7 || words[0] != "at")
            message = "expected \"at MS LAT LON HACC ALT VACC [DESCRIPTION]\"";
        else if (TimeWord read = parseTimeMs(words[1], fix.atMs); read == TimeWord::NotATime)
            message = "bad time";
        else if (read == TimeWord::TooLate)
            message = "time \"" + std::string(words[1]) + "\" is beyond 100 years";
        for (int i = 0; message.empty() && i < 5; ++i) {
            if (!parseDouble(words[size_t(2 + i)], *values[i]))
                message = "bad number \"" + std::string(words[size_t(2 + i)]) + "\"";
        }
        // Only latitude and longitude are range-checked; the accuracies and the altitude are taken
        // as parsed.
        if (message.empty() && (fix.latitude < -90 || fix.latitude > 90 || fix.longitude < -180 || fix.longitude > 180))
            message = "latitude or longitude out of range";
        if (!message.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + message;
            return false;
        }
        if (position < line.size()) {
            std::string_view description = line.substr(position);
            size_t first = description.find_first_not_of(" \t");
            size_t last = description.find_last_not_of(" \t");
            if (first != std::string_view::npos)
                fix.description = std::string(description.substr(first, last - first + 1));
        }
        parsed.push_back(std::move(fix));
    }
    std::stable_sort(
        parsed.begin(), parsed.end(), [](const LocationFix& a, const LocationFix& b) { return a.atMs < b.atMs; });
    fixes = std::move(parsed);
    return true;
}

} // namespace host
