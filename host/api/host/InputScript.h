#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// A timed input script, one command per line; '#' starts a comment, blank lines are skipped:
//   clock EPOCH_MS          wall clock starts at this instant (at most once, before any "at" line)
//   at MS down X Y          pointer press at output pixel (X, Y); likewise drag and up
//   at MS tilt X Y Z        accelerometer sample from now on, in g
//   at MS key CODE          key press and release of a device key code (-1 up ... -8 delete)
//   at MS pause | resume | terminate
//   at MS scene TEXT        the run has reached a scene worth showing (a headless run keeps its picture)
// MS counts from the start of the loop; lines may come in any order and run by time, then by line.
struct ScriptEvent {
    enum class Kind { Down, Drag, Up, Tilt, Key, Pause, Resume, Terminate, Scene };
    int64_t atMs = 0;
    Kind kind = Kind::Down;
    int x = 0;
    int y = 0;
    float tiltX = 0;
    float tiltY = 0;
    float tiltZ = 0;
    int code = 0;
    std::string text; // a scene's name
    int line = 0; // in the script's text, from 1
};

struct InputScript {
    std::vector<ScriptEvent> events; // sorted by time
    std::optional<int64_t> clockStartMs;
};

// False with "line N: ..." for the first bad line.
bool parseInputScript(const std::string& text, InputScript& script, std::string& error);
bool loadInputScript(const std::string& path, InputScript& script, std::string& error);
// Every press lies on a screen of width x height pixels (drags and releases may leave it): false with
// "line N: ..." for the first that does not.
bool checkPressesOnScreen(const InputScript& script, int width, int height, std::string& error);

// Reads a whole file, or a pipe until its writer closes it; false with a message on failure, and when a stop
// (host/StopSignals.h) comes while it waits for a pipe's writer.
bool readTextFile(const std::string& path, std::string& text, std::string& error);

} // namespace host
