#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct LocationFix {
    int64_t atMs = 0; // after the start of updates
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;
    double altitude = 0;
    double verticalAccuracy = 0;
    std::string description; // may be empty
};

// Position fixes delivered on the main thread while updates run.
class LocationSource {
public:
    virtual ~LocationSource() = default;
    virtual void start(std::function<void(const LocationFix&)> onFix) = 0;
    virtual void stop() = 0;
};

// Replay file: one fix per line, "at MS LAT LON HACC ALT VACC [DESCRIPTION...]"; blank lines and
// lines starting with '#' are skipped. False with "line N: ..." for a bad line.
bool parseLocationReplay(const std::string& text, std::vector<LocationFix>& fixes, std::string& error);

} // namespace host
