#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace java::io {

// One recursive listing of a directory: every entry below it (files and folders, a folder before its
// contents, each folder's entries in byte order) as a path relative to it. The walk happens at construction;
// each listing owns its state, so listings never disturb one another. Symbolic links are listed but not
// followed, and a folder that cannot be read is skipped while the rest of the walk goes on.
class DirectoryFileList {
public:
    explicit DirectoryFileList(const char* path);
    // The directory at path relative to dir (AT_FDCWD: as it stands).
    DirectoryFileList(int dir, const char* path);

    // The next relative name, valid while this listing lives; null at the end.
    const char* next();

private:
    std::vector<std::string> m_names;
    size_t m_next = 0;
};

} // namespace java::io

// The platform's listing calls: start a listing of path on this thread, then take names until null.
void directoryFileListStart(const char* path);
const char* directoryFileListNext();
