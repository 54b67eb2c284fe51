/*
 * Takes an exclusive, non-blocking flock on the data directory itself. It tells apart a directory
 * that cannot be opened, one another holder has locked, and a lock that fails for some other
 * reason.
 */
#include "host/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

DataDirLock lockDataDir(const std::string& dir, std::string& why, int& heldFd)
{
    heldFd = -1;
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return DataDirLock::Unreachable;
    }
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        heldFd = fd; // it stays open, and the lock with it, until the process ends
        return DataDirLock::Held;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        close(fd);
        return DataDirLock::InUse;
    }
    why = std::strerror(error);
    heldFd = fd;
    return DataDirLock::Unlockable;
}

} // namespace host
