#include "platform/DataFolder.h"
#include "host/DataDirLock.h"
#include "host/Paths.h"
#include <cstdio>

namespace platform {

DataFolder prepareDataFolder(const std::string& dir, bool named)
{
    std::string error;
    if (!host::createDataDir(dir, error)) {
        // A folder the player named and cannot have is a bad option; without one, the player still plays.
        std::fprintf(
            stderr, "plimsett: the data folder %s%s\n", error.c_str(), named ? "" : ": progress will not be saved");
        return named ? DataFolder::Unusable : DataFolder::Unsaved;
    }
    std::string why;
    switch (host::lockDataDir(dir, why)) {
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

} // namespace platform
