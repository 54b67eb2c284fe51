#include "host/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

DataDirLock lockDataDir(const std::string& dir, std::string& why)
{
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return DataDirLock::Unreachable;
    }
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return DataDirLock::Held; // the descriptor stays open, and the lock with it, until the process ends
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
        return DataDirLock::InUse;
    why = std::strerror(error);
    return DataDirLock::Unlockable;
}

} // namespace host
