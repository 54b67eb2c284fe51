#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace host {

// The directory of the running executable, symlinks resolved; empty if it cannot be found.
std::string executableDir();
// The "bundle" folder beside the executable.
std::string defaultBundleDir();
// $XDG_DATA_HOME/plimsett when XDG_DATA_HOME is absolute, else $HOME/.local/share/plimsett.
std::string defaultDataDir();
// A folder a start made, known by what it was when made.
struct MadeFolder {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};
// Creates the directory and any missing parents with mode 0700. False with a message on failure, after
// removing again whatever folders it made; on success those it made are added to `made` (outermost first),
// so a start that goes no further can remove them too.
bool createDataDir(const std::string& path, std::string& error, std::vector<MadeFolder>* made = nullptr);
// Removes the folders, innermost first, each only while it is still the folder that was made and empty.
void removeMadeFolders(const std::vector<MadeFolder>& made);
// Every entry below dir, recursively, as a path relative to it; empty for a missing directory.
std::vector<std::string> listDirectoryRecursive(const std::string& dir);

} // namespace host
