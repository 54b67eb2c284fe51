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

using ::java::io::DataFile;
using ::java::io::FileFaults;
using ::java::lang::String;

namespace {

    // Per thread: saves run on the game thread while the loading thread may read.
    thread_local int lastFailure = 0;

    // Names taken by other writers before a free one is found; a bound, not an expectation.
    constexpr int MAX_ATTEMPTS = 10000;

    // Every name is taken in the folder the program holds (FilePaths.h), wherever that folder now is.
    DataFile fileOf(const JavaPtr<String, true>& name)
    {
        return ::java::io::dataDirectoryFile(::java::io::narrowBytes(name.get()));
    }

    bool lockFile(int fd, bool wait)
    {
        int result;
        do
            result = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
        while (result != 0 && errno == EINTR);
        return result == 0;
    }

    // Whether the name still leads to the open file: a remover may have taken the name away before the lock.
    bool stillNamed(int fd, const DataFile& file)
    {
        struct stat open = {};
        struct stat named = {};
        return fstat(fd, &open) == 0 && fstatat(file.dir, file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
    }

    // Opens an existing temporary and locks it unless a writer holds it; -1 when it is held, gone or no file.
    int holdExisting(const DataFile& file)
    {
        int fd = openat(file.dir, file.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat info = {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !lockFile(fd, false) || !stillNamed(fd, file)) {
            close(fd);
            return -1;
        }
        return fd;
    }

    int renameOver(const DataFile& from, const DataFile& to)
    {
        return renameat(from.dir, from.name.c_str(), to.dir, to.name.c_str());
    }

    // A rename that never replaces: fails with EEXIST when the target exists.
    int renameNoReplace(const DataFile& from, const DataFile& to)
    {
        if (renameat2(from.dir, from.name.c_str(), to.dir, to.name.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return -1;
        // A file system without it: a link fails on an existing name just the same.
        if (linkat(from.dir, from.name.c_str(), to.dir, to.name.c_str(), 0) == 0)
            return unlinkat(from.dir, from.name.c_str(), 0) == 0 || errno == ENOENT ? 0 : -1;
        if (errno == EEXIST)
            return -1;
        struct stat info = {};
        if (fstatat(to.dir, to.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        return renameOver(from, to);
    }

} // namespace

// Goes through the fault seam like the file's own fsync.
bool TemporaryStoreFile::syncDataDirectory()
{
    DataFile folder = ::java::io::dataDirectoryFile("");
    if (folder.name.empty())
        return false;
    int fd = openat(folder.dir, folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        m_file = fileOf(m_name);
        if (m_file.name.empty()) {
            errno = ENOENT;
            break;
        }
        int fd = openat(m_file.dir, m_file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            ++n;
            continue;
        }
        if (fd < 0)
            break;
        // The lock is taken before the first byte; the name is checked again under it, as a remover checks it.
        if (lockFile(fd, true) && stillNamed(fd, m_file)) {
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
        unlinkat(m_file.dir, m_file.name.c_str(), 0);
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
    DataFile to = fileOf(target);
    if (to.name.empty()) {
        noteFailure(ENOENT);
        return false;
    }
    // Renamed while still locked: no remover can take the name from under the rename.
    if (FileFaults::fails(FileFaults::Rename)
        || (replace ? renameOver(m_file, to) : renameNoReplace(m_file, to)) != 0) {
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
    DataFile file = fileOf(name);
    int fd = file.name.empty() ? -1 : holdExisting(file);
    if (fd < 0)
        return false;
    bool removed = isLeftover() && unlinkat(file.dir, file.name.c_str(), 0) == 0;
    close(fd);
    return removed;
}

bool TemporaryStoreFile::adopt(JavaPtr<String, true> name, JavaPtr<String, true> target)
{
    DataFile file = fileOf(name);
    DataFile to = fileOf(target);
    int fd = file.name.empty() || to.name.empty() ? -1 : holdExisting(file);
    if (fd < 0)
        return false;
    bool moved = !FileFaults::fails(FileFaults::Rename) && renameNoReplace(file, to) == 0;
    close(fd);
    if (moved)
        syncDataDirectory();
    return moved;
}

} // namespace javax::microedition::rms
