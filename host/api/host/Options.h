#pragma once

#include <cstdint>
#include <string>

namespace host {

// plimsett [--bundle DIR] [--data-dir DIR] [--device iphone|iphone-retina|ipod|ipad] [--headless]
//          [--script FILE] [--frames DIR] [--exit-after MS] [--fixed-step]
struct Options {
    std::string bundleDir; // empty = beside the executable
    std::string dataDir; // empty = the XDG data directory
    std::string device = "iphone-retina";
    bool headless = false;
    std::string scriptPath;
    std::string framesDir;
    int64_t exitAfterMs = -1;
    bool fixedStep = false; // headless, on simulated time: the script's and --exit-after's times are game time
    bool help = false;
};

// Accepts "--name VALUE" and "--name=VALUE". False with a message for anything else.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);
const char* usageText();

} // namespace host
