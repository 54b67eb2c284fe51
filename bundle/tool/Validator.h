#pragma once

#include <string>
#include <vector>

namespace bundle {

struct CheckReport {
    std::vector<std::string> faults; // "file: fault"
    std::vector<std::string> notes; // what was checked, for the summary
};

// Loads a bundle directory with the quiz engine's own readers (resource handler, image cache, bitmap fonts,
// line breaker, language table, the quiz's topics and database readers, the runtime's font parser) and reports
// every fault: every file against the builder's table of checksums, resource map and pack, fonts, every picture at both
// resolutions, thresholds, fade scripts, sounds, language table, topics and question databases, character coverage and
// fit of every text, splash and loading frames, and the runtime's font if present. Where a reader accepts what the quiz
// would show wrongly (a short pack read as zeros, bytes after the end, malformed UTF-8) the file itself is checked as
// well. Records dir as the application bundle while it runs and puts the previous one back; not for use while another
// thread reads bundle files.
CheckReport checkBundle(const std::string& dir);

} // namespace bundle
