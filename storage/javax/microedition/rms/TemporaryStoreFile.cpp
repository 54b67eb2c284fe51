#include "javax/microedition/rms/TemporaryStoreFile.h"
#include "java/io/FileFaults.h"
#include "java/io/FilePaths.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace javax::microedition::rms {

using ::java::io::FileFaults;
using ::java::lang::String;

namespace {

    // Per thread: saves run on the game thread while the loading thread may read.
    thread_local int lastFailure = 0;

    // Names taken by other writers before a free one is found; a bound, not an expectation.
    constexpr int MAX_ATTEMPTS = 10000;

    std::string pathOf(const JavaPtr<String, true>& name)
    {
        return ::java::io::dataDirectoryPath(::java::io::narrowBytes(name.get()), true);
    }

    bool lockFile(int fd, bool wait)
    {
        int result;
        do
            result = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
        while (result != 0 && errno == EINTR);
        return result == 0;
    }

    // Whether the path still names the open file: a remover may have taken the name away before the lock.
    bool stillNamed(int fd, const std::string& path)
    {
        struct stat open = {};
        struct stat named = {};
        return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev
            && open.st_ino == named.st_ino;
    }

    // Opens an existing temporary and locks it unless a writer holds it; -1 when it is held, gone or no file.
    int holdExisting(const std::string& path)
    {
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat info = {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !lockFile(fd, false) || !stillNamed(fd, path)) {
            close(fd);
            return -1;
        }
        return fd;
    }

    // rename() that never replaces: fails with EEXIST when the target exists.
    int renameNoReplace(const char* from, const char* to)
    {
        if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return -1;
        // A file system without it: a link fails on an existing name just the same.
        if (link(from, to) == 0)
            return unlink(from) == 0 || errno == ENOENT ? 0 : -1;
        if (errno == EEXIST)
            return -1;
        struct stat info = {};
        if (lstat(to, &info) == 0) {
            errno = EEXIST;
            return -1;
        }
        return rename(from, to);
    }

} // namespace

// Goes through the fault seam like the file's own fsync.
bool TemporaryStoreFile::syncDataDirectory()
{
    const char* dir = savePathIs();
    if (!dir || !*dir)
        return false;
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = !FileFaults::fails(FileFaults::Fsync) && fsync(fd) == 0;
    close(fd);
    return ok;
}

int TemporaryStoreFile::takeFailure()
{
    int failure = lastFailure;
    lastFailure = 0;
    return failure;
}

void TemporaryStoreFile::noteFailure(int errorNumber) { lastFailure = errorNumber != 0 ? errorNumber : EIO; }

TemporaryStoreFile::TemporaryStoreFile()
{
    long long n = 0;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        m_name = jstr("rs_tmp") + n;
        m_path = pathOf(m_name);
        if (m_path.empty()) {
            errno = ENOENT;
            break;
        }
        int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            ++n;
            continue;
        }
        if (fd < 0)
            break;
        // The lock is taken before the first byte; the name is checked again under it, as a remover checks it.
        if (lockFile(fd, true) && stillNamed(fd, m_path)) {
            m_fd = fd;
            return;
        }
        close(fd);
    }
    noteFailure(errno);
    m_failed = true;
}

TemporaryStoreFile::~TemporaryStoreFile()
{
    if (m_fd < 0)
        return;
    // Still locked, so the name is still this file's.
    if (!m_committed)
        unlink(m_path.c_str());
    close(m_fd);
}

bool TemporaryStoreFile::write(JavaPtr<JArray<signed char>, true> bytes, int offset, int length)
{
    if (m_failed)
        return false;
    if (length <= 0)
        return true;
    if (FileFaults::fails(FileFaults::Write)) {
        noteFailure(errno);
        m_failed = true;
        return false;
    }
    const signed char* from = bytes->data + offset;
    for (int done = 0; done < length;) {
        ssize_t n = ::write(m_fd, from + done, size_t(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            noteFailure(n < 0 ? errno : ENOSPC);
            m_failed = true;
            return false;
        }
        done += int(n);
    }
    return true;
}

bool TemporaryStoreFile::commitTo(JavaPtr<String, true> target) { return commit(target, true); }

bool TemporaryStoreFile::commitAsNew(JavaPtr<String, true> target) { return commit(target, false); }

bool TemporaryStoreFile::commit(JavaPtr<String, true> target, bool replace)
{
    if (m_failed)
        return false;
    if (FileFaults::fails(FileFaults::Fsync) || fsync(m_fd) != 0) {
        noteFailure(errno);
        m_failed = true;
        return false;
    }
    std::string to = pathOf(target);
    if (to.empty()) {
        noteFailure(ENOENT);
        return false;
    }
    // Renamed while still locked: no remover can take the name from under the rename.
    if (FileFaults::fails(FileFaults::Rename)
        || (replace ? rename(m_path.c_str(), to.c_str()) : renameNoReplace(m_path.c_str(), to.c_str())) != 0) {
        noteFailure(errno);
        return false;
    }
    m_committed = true;
    close(m_fd);
    m_fd = -1;
    // From here the target holds the new contents, so the change counts as made whatever the directory sync
    // answers: reporting a failure now would leave the caller's view behind the file (a raised next record ID
    // taken back while the record is stored).
    syncDataDirectory();
    return true;
}

bool TemporaryStoreFile::removeLeftover(JavaPtr<String, true> name, const std::function<bool()>& isLeftover)
{
    std::string path = pathOf(name);
    int fd = path.empty() ? -1 : holdExisting(path);
    if (fd < 0)
        return false;
    bool removed = isLeftover() && unlink(path.c_str()) == 0;
    close(fd);
    return removed;
}

bool TemporaryStoreFile::adopt(JavaPtr<String, true> name, JavaPtr<String, true> target)
{
    std::string path = pathOf(name);
    std::string to = pathOf(target);
    int fd = path.empty() || to.empty() ? -1 : holdExisting(path);
    if (fd < 0)
        return false;
    bool moved = !FileFaults::fails(FileFaults::Rename) && renameNoReplace(path.c_str(), to.c_str()) == 0;
    close(fd);
    if (moved)
        syncDataDirectory();
    return moved;
}

} // namespace javax::microedition::rms
