#include "javax/microedition/rms/TemporaryStoreFile.h"
#include "java/io/FileFaults.h"
#include "java/io/FileOutputStream.h"
#include "java/io/FilePaths.h"
#include "java/io/FileSystem.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace javax::microedition::rms {

using ::java::io::FileOutputStream;
using ::java::io::FileSystem;

namespace {

    // Per thread: saves run on the game thread while the loading thread may read.
    thread_local int lastFailure = 0;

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
    bool ok = !::java::io::FileFaults::fails(::java::io::FileFaults::Fsync) && fsync(fd) == 0;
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
    FileSystem* fs = FileSystem::getFileSystem();
    long long n = 0;
    while (fs->fileExists(jstr("rs_tmp") + n))
        ++n;
    m_name = jstr("rs_tmp") + n;
    m_out = jnew<FileOutputStream>(m_name);
}

TemporaryStoreFile::~TemporaryStoreFile()
{
    if (m_committed)
        return;
    m_out->close();
    FileSystem::getFileSystem()->deleteFile(m_name);
}

bool TemporaryStoreFile::write(JavaPtr<JArray<signed char>, true> bytes, int offset, int length)
{
    if (m_out->writeErrorOccurred())
        return false;
    errno = 0;
    m_out->write(bytes, offset, length);
    if (!m_out->writeErrorOccurred())
        return true;
    noteFailure(errno); // what the failing open or write left
    return false;
}

bool TemporaryStoreFile::commitTo(JavaPtr<::java::lang::String, true> target)
{
    // close() flushes, fsyncs and closes; any failure on the way sets the error flag.
    errno = 0;
    m_out->close();
    if (m_out->writeErrorOccurred()) {
        noteFailure(errno); // what the failing flush, fsync or close left
        return false;
    }
    FileSystem* fs = FileSystem::getFileSystem();
    if (!fs->renameFile(m_name, target)) {
        noteFailure(errno);
        return false;
    }
    m_committed = true;
    // From here the target holds the new contents, so the change counts as made whatever the directory sync
    // answers: reporting a failure now would leave the caller's view behind the file (a raised next record ID
    // taken back while the record is stored).
    syncDataDirectory();
    return true;
}

} // namespace javax::microedition::rms
