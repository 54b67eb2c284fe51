#include "java/io/FileSystem.h"
#include "java/io/DirectoryFileList.h"
#include "java/io/FileAccess.h"
#include "java/io/FileFaults.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace java::io {

static std::mutex s_instanceLock;
static FileSystem* s_fileSystem = nullptr;
static std::atomic<bool> s_valid { false };

FileSystem::FileSystem() { s_valid.store(true); }

FileSystem* FileSystem::getFileSystem()
{
    std::lock_guard<std::mutex> lock(s_instanceLock);
    if (!s_fileSystem)
        s_fileSystem = new FileSystem();
    return s_fileSystem;
}

void FileSystem::destroyFileSystem()
{
    std::lock_guard<std::mutex> lock(s_instanceLock);
    delete s_fileSystem;
    s_fileSystem = nullptr;
}

bool FileSystem::isValid() { return s_valid.load(); }

static std::string pathOf(const JavaPtr<::java::lang::String>& name)
{
    return dataDirectoryPath(narrowBytes(name.get()), true);
}

JavaPtr<JArray<JavaPtr<::java::lang::String>>> FileSystem::listFilenames()
{
    DirectoryFileList listing(savePathIs());
    std::vector<const char*> found;
    while (const char* name = listing.next())
        found.push_back(name);
    JavaPtr<JArray<JavaPtr<::java::lang::String>>> names
        = new JArray<JavaPtr<::java::lang::String>>(static_cast<int>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        names->data[i] = stringFromBytes(found[i], strlen(found[i]));
    return names;
}

bool FileSystem::deleteFile(JavaPtr<::java::lang::String> name)
{
    std::string path = pathOf(name);
    return !path.empty() && remove(path.c_str()) == 0;
}

bool FileSystem::fileExists(JavaPtr<::java::lang::String> name)
{
    FILE* f = openRegularFileForReading(pathOf(name).c_str());
    if (!f)
        return false;
    fclose(f);
    return true;
}

bool FileSystem::renameFile(JavaPtr<::java::lang::String> from, JavaPtr<::java::lang::String> to)
{
    std::string source = pathOf(from);
    std::string target = pathOf(to);
    if (source.empty() || target.empty() || FileFaults::fails(FileFaults::Rename))
        return false;
    return rename(source.c_str(), target.c_str()) == 0;
}

} // namespace java::io
