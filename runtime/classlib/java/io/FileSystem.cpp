/*
 * Keeps one lazily created FileSystem instance behind a mutex, and runs listing, existence tests,
 * deletion and renaming on files resolved inside the data directory. Each operation first turns
 * its Java string into a directory handle plus a relative name through dataDirectoryFile, then
 * makes the matching *at system call on that pair. isValid turns true once the first instance has
 * been constructed.
 */
#include "java/io/FileSystem.h"
#include "java/io/DirectoryFileList.h"
#include "java/io/FileAccess.h"
#include "java/io/FileFaults.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace java::io {

static std::mutex s_instanceLock;
static FileSystem* s_fileSystem = nullptr;
static std::atomic<bool> s_valid { false };

FileSystem::FileSystem() { s_valid.store(true); }

FileSystem* FileSystem::getFileSystem()
{
    // The lock makes concurrent first calls agree on a single instance instead of each allocating
    // one.
    std::lock_guard<std::mutex> lock(s_instanceLock);
    if (!s_fileSystem)
        s_fileSystem = new FileSystem();
    return s_fileSystem;
}

void FileSystem::destroyFileSystem()
{
    std::lock_guard<std::mutex> lock(s_instanceLock);
    // Deleting a null pointer does nothing, so calling this twice, or before any getFileSystem, is
    // harmless.
    delete s_fileSystem;
    s_fileSystem = nullptr;
}

bool FileSystem::isValid() { return s_valid.load(); }

static DataFile fileOf(const JavaPtr<::java::lang::String>& name) { return dataDirectoryFile(narrowBytes(name.get())); }

JavaPtr<JArray<JavaPtr<::java::lang::String>>> FileSystem::listFilenames()
{
    // The empty relative name stands for the data directory itself.
    DataFile folder = dataDirectoryFile("");
    DirectoryFileList listing(folder.dir, folder.name.c_str());
    // The names are collected first because the array's length must be known before it is
    // allocated.
    std::vector<const char*> found;
    while (const char* name = listing.next())
        found.push_back(name);
    JavaPtr<JArray<JavaPtr<::java::lang::String>>> names
        = new JArray<JavaPtr<::java::lang::String>>(static_cast<int>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        names->data[i] = stringFromBytes(found[i], strlen(found[i]));
    return names;
}

// As remove(3) does: a file, or else an empty folder.
bool FileSystem::deleteFile(JavaPtr<::java::lang::String> name)
{
    DataFile file = fileOf(name);
    // An empty resolved name is refused before any system call.
    if (file.name.empty())
        return false;
    // unlinkat without flags removes only non-directories. When it reports EISDIR, the entry is
    // retried as a directory, which succeeds only if that directory is empty.
    return unlinkat(file.dir, file.name.c_str(), 0) == 0
        || (errno == EISDIR && unlinkat(file.dir, file.name.c_str(), AT_REMOVEDIR) == 0);
}

bool FileSystem::fileExists(JavaPtr<::java::lang::String> name)
{
    DataFile file = fileOf(name);
    RegularFile found = openRegularFile(file.dir, file.name.c_str());
    if (found.fd < 0)
        return false;
    // The descriptor only served as the test, so it is closed at once and no file stays open.
    close(found.fd);
    return true;
}

bool FileSystem::renameFile(JavaPtr<::java::lang::String> from, JavaPtr<::java::lang::String> to)
{
    DataFile source = fileOf(from);
    DataFile target = fileOf(to);
    // When FileFaults::fails reports the Rename case, false is returned and neither file is
    // touched.
    if (source.name.empty() || target.name.empty() || FileFaults::fails(FileFaults::Rename))
        return false;
    return renameat(source.dir, source.name.c_str(), target.dir, target.name.c_str()) == 0;
}

} // namespace java::io
