/*
 * Reads command-line options into a fresh Options and copies it out only when every argument is
 * valid, so on failure the caller's Options is unchanged and error says why. Each option is either
 * a flag or takes one value, given as "--name=value" or as the next argument.
 */
#include "host/Options.h"

#include "host/DeviceProfile.h"
#include "loop/TextParsing.h"

#include <cstring>
#include <string_view>

namespace host {

const char* usageText()
{
    return "usage: plimsett [--bundle DIR] [--data-dir DIR] [--device iphone|iphone-retina|ipod|ipad]\n"
           "                [--headless] [--script FILE] [--frames DIR] [--exit-after MS] [--fixed-step]\n";
}

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error)
{
    Options parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::string value;
        bool hasValue = false;
        // Only arguments starting with "--" split at '='. "--device=ipad" gives the name
        // "--device" and the value "ipad", while "-h=1" stays one name and is reported as unknown.
        if (auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = std::string(arg.substr(equals + 1));
            hasValue = true;
        }
        if (name == "--headless" || name == "--fixed-step" || name == "--help" || name == "-h") {
            if (hasValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            (name == "--headless" ? parsed.headless : name == "--fixed-step" ? parsed.fixedStep : parsed.help) = true;
            continue;
        }
        std::string* target = name == "--bundle" ? &parsed.bundleDir
            : name == "--data-dir"               ? &parsed.dataDir
            : name == "--device"                 ? &parsed.device
            : name == "--script"                 ? &parsed.scriptPath
            : name == "--frames"                 ? &parsed.framesDir
                                                 : nullptr;
        bool isExitAfter = name == "--exit-after";
        if (!target && !isExitAfter) {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
        if (!hasValue) {
            // A value-taking option given last, such as a trailing "--frames", is reported as
            // needing a value instead of reading past argv.
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        // An empty value, as in "--bundle=" or an empty next argument, is refused the same way.
        if (value.empty()) {
            error = std::string(name) + " needs a value";
            return false;
        }
        if (isExitAfter) {
            // parseTimeMs writes exitAfterMs only on Ok; any failure discards the parsed copy
            // anyway.
            switch (parseTimeMs(value, parsed.exitAfterMs)) {
            case TimeWord::Ok:
                break;
            case TimeWord::NotATime:
                error = "--exit-after needs a number of milliseconds";
                return false;
            case TimeWord::TooLate:
                error = "--exit-after " + value + " is beyond 100 years";
                return false;
            }
            continue;
        }
        if (name == "--device" && !findDeviceProfile(value)) {
            error = "unknown device \"" + value + "\" (iphone, iphone-retina, ipod or ipad)";
            return false;
        }
        *target = value;
    }
    options = std::move(parsed);
    return true;
}

} // namespace host
