/*
 * Opens regular files and reads them with limits. openRegularFile stats the name and opens it
 * without blocking only if it is a regular file. It then checks the descriptor again and clears
 * O_NONBLOCK. openRegularFileForReading wraps that descriptor in a FILE, and openFileSize measures
 * it. readAtMost streams chunks to a callback under a byte cap, and readAt fills a buffer with
 * positional reads.
 */
#include "java/io/FileAccess.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace java::io {

// S_IFREG maps to the empty string, so an empty result means a regular file.
const char* nonRegularKind(mode_t mode)
{
    static const struct {
        mode_t type;
        const char* words;
    } kinds[] = { { S_IFREG, "" }, { S_IFDIR, "a directory" }, { S_IFIFO, "a FIFO" }, { S_IFCHR, "a character device" },
        { S_IFBLK, "a block device" }, { S_IFSOCK, "a socket" } };
    for (const auto& kind : kinds)
        if ((mode & S_IFMT) == kind.type)
            return kind.words;
    // Reached for a file-type pattern not in the table.
    return "no regular file";
}

RegularFile openRegularFile(int dir, const char* path)
{
    RegularFile file;
    // A null or empty name is reported as not found without any system call.
    if (!path || !*path) {
        file.error = ENOENT;
        return file;
    }
    // The name leads where it leads (a link to a regular file is one), and only to a regular file is it opened.
    if (fstatat(dir, path, &file.info, 0) != 0) {
        file.error = errno;
        return file;
    }
    // Refused without an error: fd stays -1 and info keeps the name's stat, so a caller can
    // describe its kind.
    if (!S_ISREG(file.info.st_mode))
        return file;
    int fd = openat(dir, path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    // The name may have been replaced between fstatat and openat, so the descriptor's own stat
    // decides.
    if (fstat(fd, &file.info) != 0)
        file.error = errno;
    if (file.error || !S_ISREG(file.info.st_mode)) {
        close(fd);
        return file;
    }
    // A regular file never waits; the flag would only reach whoever shares the descriptor.
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.fd = fd;
    return file;
}

bool readAtMost(int fd, unsigned long long limit, const std::function<void(const char*, size_t)>& use)
{
    char chunk[65536];
    // Example: limit 100 gives left 101, so a file of 150 bytes delivers 101 bytes, one past the
    // limit. ~0ULL cannot take one more without wrapping to 0, so it stays as is.
    unsigned long long left = limit < ~0ULL ? limit + 1 : limit;
    while (left > 0) {
        ssize_t n = read(fd, chunk, size_t(std::min<unsigned long long>(left, sizeof chunk)));
        // An interrupted read is retried, not treated as failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        use(chunk, size_t(n));
        left -= (unsigned long long)n;
    }
    return true;
}

size_t readAt(int fd, void* to, size_t count, long long at)
{
    size_t got = 0;
    while (got < count) {
        // The offset advances by got, so a short read continues after it. Example: count 10 and a
        // first pread of 4 give a second pread of 6 at at+4.
        ssize_t n = pread(fd, static_cast<char*>(to) + got, count - got, off_t(at + (long long)got));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file; any other error also stops and leaves a short count.
        if (n <= 0)
            break;
        got += size_t(n);
    }
    return got;
}

FILE* openRegularFileForReading(int dir, const char* path)
{
    RegularFile file = openRegularFile(dir, path);
    if (file.fd < 0)
        return nullptr;
    FILE* f = fdopen(file.fd, "rb");
    // On success the FILE owns the descriptor; only after a failed fdopen is it closed here.
    if (!f)
        close(file.fd);
    return f;
}

FILE* openRegularFileForReading(const char* path) { return openRegularFileForReading(AT_FDCWD, path); }

long long openFileSize(FILE* f)
{
    struct stat st;
    // A null FILE or a failed fstat measures as 0.
    if (!f || fstat(fileno(f), &st) != 0)
        return 0;
    return static_cast<long long>(st.st_size);
}

} // namespace java::io
