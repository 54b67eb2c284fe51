#pragma once

#include <string>

namespace host {

// What taking the data directory's lock found.
enum class DataDirLock {
    Held, // this process holds the directory until it ends
    InUse, // another process holds it
    Unreachable, // the directory cannot be opened to take its lock (no read permission): why says so
    Unlockable, // the file system offers no lock on a directory (why says so): nothing tells whether another
                // process uses it; the directory is held open all the same
};

// Holds the data directory for the rest of the process's life, without waiting: an advisory lock (flock) on a
// descriptor of the directory itself, which every user who may read the directory can take, in a read-only
// directory too, and which no file name inside it can move or multiply. The lock goes with the process however
// it ends, and no program started from this one inherits it. Nothing else in the process may flock the
// directory: a lock belongs to its open file description, so a second open and flock here would be refused.
// heldFd is the descriptor the directory is held by (Held and Unlockable), else -1: the program works in the
// directory through it, wherever the directory is moved.
DataDirLock lockDataDir(const std::string& dir, std::string& why, int& heldFd);

} // namespace host
