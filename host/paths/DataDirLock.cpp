#include "host/DataDirLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

namespace {

    int openLockTarget(const std::string& dir)
    {
        const std::string file = dir + "/plimsett.lock";
        int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return fd;
    }

} // namespace

DataDirLock lockDataDir(const std::string& dir)
{
    int fd = openLockTarget(dir);
    if (fd < 0)
        return DataDirLock::Unlockable;
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return DataDirLock::Held; // the descriptor stays open, and the lock with it, until the process ends
    const int why = errno;
    close(fd);
    return why == EWOULDBLOCK ? DataDirLock::InUse : DataDirLock::Unlockable;
}

} // namespace host
