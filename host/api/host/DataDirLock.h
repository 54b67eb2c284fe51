#pragma once

#include <string>

namespace host {

// What taking the data directory's lock found.
enum class DataDirLock {
    Held, // this process holds the directory until it ends
    InUse, // another process holds it
    Unlockable, // the file system offers no lock here: nothing tells whether another process uses it
};

// Holds the data directory for the rest of the process's life, without waiting: an advisory lock (flock) on the
// file "plimsett.lock" in it, or on the directory itself where that file can be neither made nor opened (a
// read-only folder). The lock goes with the process however it ends, and no program started from this one
// inherits it.
DataDirLock lockDataDir(const std::string& dir);

} // namespace host
