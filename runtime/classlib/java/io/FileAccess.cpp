#include "java/io/FileAccess.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace java::io {

FILE* openRegularFileForReading(const char* path)
{
    if (!path || !*path)
        return nullptr;
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f)
        ::close(fd);
    return f;
}

long long openFileSize(FILE* f)
{
    struct stat st;
    if (!f || fstat(fileno(f), &st) != 0)
        return 0;
    return static_cast<long long>(st.st_size);
}

} // namespace java::io
