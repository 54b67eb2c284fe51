// The --script reader over arbitrary text. It either keeps a script or names the first bad line, and a kept
// script is what the loop relies on: events in time order, every time within what the clocks hold, tilt
// values within bounds, a scene with a name. A failed read leaves the script as it was.
#include "host/InputScript.h"
#include "loop/TextParsing.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    host::InputScript script;
    script.clockStartMs = -7;
    std::string error;
    if (!host::parseInputScript(text, script, error)) {
        if (error.rfind("line ", 0) != 0 || script.clockStartMs != -7 || !script.events.empty())
            abort();
        return 0;
    }
    if (script.clockStartMs && *script.clockStartMs < 0)
        abort();
    int64_t previous = 0;
    for (const host::ScriptEvent& e : script.events) {
        if (e.atMs < previous || e.atMs > host::kLongestTimeMs)
            abort();
        previous = e.atMs;
        if (e.kind == host::ScriptEvent::Kind::Scene && e.text.empty())
            abort();
        if (e.kind == host::ScriptEvent::Kind::Tilt
            && (!(e.tiltX >= -1e6f && e.tiltX <= 1e6f) || !(e.tiltY >= -1e6f && e.tiltY <= 1e6f)
                || !(e.tiltZ >= -1e6f && e.tiltZ <= 1e6f)))
            abort();
    }
    return 0;
}
