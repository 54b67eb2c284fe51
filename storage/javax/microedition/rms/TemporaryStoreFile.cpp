#include "javax/microedition/rms/TemporaryStoreFile.h"
#include "java/io/FileFaults.h"
#include "java/io/FileOutputStream.h"
#include "java/io/FilePaths.h"
#include "java/io/FileSystem.h"
#include <fcntl.h>
#include <unistd.h>

namespace javax::microedition::rms {

using ::java::io::FileOutputStream;
using ::java::io::FileSystem;

namespace {

    // Makes a rename in the data directory durable. Goes through the fault seam like the file's own fsync.
    bool syncDataDirectory()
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

} // namespace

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
    m_out->write(bytes, offset, length);
    return !m_out->writeErrorOccurred();
}

bool TemporaryStoreFile::commitTo(JavaPtr<::java::lang::String, true> target)
{
    // close() flushes, fsyncs and closes; any failure on the way sets the error flag.
    m_out->close();
    if (m_out->writeErrorOccurred())
        return false;
    FileSystem* fs = FileSystem::getFileSystem();
    if (!fs->renameFile(m_name, target))
        return false;
    m_committed = true;
    // From here the target holds the new contents, so the change counts as made whatever the directory sync
    // answers: reporting a failure now would leave the caller's view behind the file (a raised next record ID
    // taken back while the record is stored).
    syncDataDirectory();
    return true;
}

} // namespace javax::microedition::rms
