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
    if (host::lockDataDir(dir) == host::DataDirLock::InUse) {
        std::fprintf(stderr, "plimsett: the data folder %s is in use by another plimsett\n", dir.c_str());
        return DataFolder::InUse;
    }
    return DataFolder::Ready;
}

} // namespace platform
