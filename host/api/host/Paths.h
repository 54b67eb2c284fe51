#pragma once

#include <string>
#include <vector>

namespace host {

// The directory of the running executable, symlinks resolved; empty if it cannot be found.
std::string executableDir();
// The "bundle" folder beside the executable.
std::string defaultBundleDir();
// $XDG_DATA_HOME/plimsett when XDG_DATA_HOME is absolute, else $HOME/.local/share/plimsett.
std::string defaultDataDir();
// Creates the directory and any missing parents with mode 0700. False with a message on failure.
bool createDataDir(const std::string& path, std::string& error);
// Every entry below dir, recursively, as a path relative to it; empty for a missing directory.
std::vector<std::string> listDirectoryRecursive(const std::string& dir);

} // namespace host
