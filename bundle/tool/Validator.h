#pragma once

#include <string>
#include <vector>

namespace bundle {

struct CheckReport {
    std::vector<std::string> faults; // "file: fault"
    std::vector<std::string> notes; // what was checked, for the summary
};

// Loads a bundle directory as the quiz would and reports every fault: resource map and pack, fonts, every
// picture at both resolutions, thresholds, fade scripts, sounds, language table, topics and question databases,
// character coverage and fit of every text, splash and loading frames, and the runtime's font if present.
CheckReport checkBundle(const std::string& dir);

} // namespace bundle
