#include "platform/DataFolder.h"
#include "host/DataDirLock.h"
#include "host/Paths.h"
#include <cstdio>
#include <mutex>
#include <vector>

namespace platform {

namespace {

    std::mutex madeLock;
    std::vector<host::MadeFolder> made;

} // namespace

DataFolder prepareDataFolder(const std::string& dir, bool named, int& heldFd)
{
    heldFd = -1;
    std::string error;
    std::vector<host::MadeFolder> madeNow;
    if (!host::createDataDir(dir, error, &madeNow)) {
        // A folder the player named and cannot have is a bad option; without one, the player still plays.
        std::fprintf(
            stderr, "plimsett: the data folder %s%s\n", error.c_str(), named ? "" : ": progress will not be saved");
        return named ? DataFolder::Unusable : DataFolder::Unsaved;
    }
    {
        std::lock_guard lock(madeLock);
        made = madeNow;
    }
    std::string why;
    switch (host::lockDataDir(dir, why, heldFd)) {
    case host::DataDirLock::Held:
        break;
    case host::DataDirLock::InUse:
        std::fprintf(stderr, "plimsett: the data folder %s is in use by another plimsett\n", dir.c_str());
        return DataFolder::InUse;
    case host::DataDirLock::Unreachable:
        // Without the lock nothing would keep another program, of this user or another, off the same files.
        std::fprintf(
            stderr, "plimsett: the data folder %s cannot be held for this plimsett: %s\n", dir.c_str(), why.c_str());
        return DataFolder::InUse;
    case host::DataDirLock::Unlockable:
        // Refusing would leave no way to play on such a file system; the player is told what is not guarded.
        std::fprintf(stderr,
            "plimsett: the data folder %s cannot be locked (%s): a second plimsett started on it would not be "
            "stopped\n",
            dir.c_str(), why.c_str());
        break;
    }
    return DataFolder::Ready;
}

void removeMadeDataFolders()
{
    std::vector<host::MadeFolder> folders;
    {
        std::lock_guard lock(madeLock);
        folders.swap(made);
    }
    host::removeMadeFolders(folders);
}

} // namespace platform
