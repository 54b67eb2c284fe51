#pragma once
#include <string>

namespace platform {

// What the start-up found of the data folder.
enum class DataFolder {
    Ready, // made where missing and held for this program (or, said in a line, unlockable there: used as it is)
    Unusable, // the folder --data-dir names cannot be a folder: the line is said, the program ends
    InUse, // another program holds it, or this user cannot reach its lock: the line is said, the program ends
    Unsaved, // the default folder cannot be made: said, and the program plays without saving
};

// Makes the data folder where missing and holds it for the program's life, so no two programs save over each
// other's answers. named: the folder came from --data-dir. heldFd: the descriptor it is held by when Ready
// (the program's files in it go through it), else -1.
DataFolder prepareDataFolder(const std::string& dir, bool named, int& heldFd);

// Removes the folders the preparation made that are still there and empty: a start that fails or is refused
// leaves none behind. Any thread, once the program is ending.
void removeMadeDataFolders();

} // namespace platform
