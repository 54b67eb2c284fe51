// The location-replay reader over arbitrary text. It either keeps every fix or names the first bad line and
// keeps none; kept fixes are in time order, within what the clocks hold, on the globe, and finite.
#include "host/LocationSource.h"
#include "loop/TextParsing.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::LocationFix> fixes(1);
    std::string error;
    if (!host::parseLocationReplay(text, fixes, error)) {
        if (error.rfind("line ", 0) != 0 || fixes.size() != 1)
            abort();
        return 0;
    }
    int64_t previous = 0;
    for (const host::LocationFix& fix : fixes) {
        if (fix.atMs < previous || fix.atMs > host::kLongestTimeMs)
            abort();
        previous = fix.atMs;
        if (!(fix.latitude >= -90 && fix.latitude <= 90 && fix.longitude >= -180 && fix.longitude <= 180))
            abort();
        if (!std::isfinite(fix.horizontalAccuracy) || !std::isfinite(fix.altitude)
            || !std::isfinite(fix.verticalAccuracy))
            abort();
        if (!fix.description.empty()
            && (fix.description.front() == ' ' || fix.description.back() == ' ' || fix.description.back() == '\t'))
            abort();
    }
    return 0;
}
