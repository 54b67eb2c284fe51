#pragma once
// The data directory of a fuzz entry that writes files: made once per process, in memory where there is a
// memory file system (every input is written durably several times, and there the fsyncs cost nothing), set
// as the runtime's save path, and removed at exit.
#include "java/io/FilePaths.h"
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzsupport {

inline const std::string& dataDirectory(const std::string& tag)
{
    static const std::string dir = [&tag] {
        std::string pattern
            = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm/plimsett-" : "/tmp/plimsett-") + tag + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            abort();
        setSavePathIs(pattern.c_str());
        atexit([] { std::filesystem::remove_all(savePathIs()); });
        return pattern;
    }();
    return dir;
}

// A broken promise: the fuzzer keeps the input that led here.
inline void check(bool ok)
{
    if (!ok)
        abort();
}

} // namespace fuzzsupport
