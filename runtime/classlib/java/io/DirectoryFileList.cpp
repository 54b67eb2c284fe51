#include "java/io/DirectoryFileList.h"
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace java::io {

// Every step goes through the descriptor of the folder above, so the walk stays in the tree it started in
// whatever is renamed meanwhile.
static void walk(int parent, const char* name, const std::string& prefix, std::vector<std::string>& out, int depth)
{
    // Deeper than any real data directory; stops a pathological tree from exhausting descriptors.
    if (depth > 64)
        return;
    int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | (depth > 0 ? O_NOFOLLOW : 0));
    if (fd < 0)
        return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* entry = readdir(dir)) {
        std::string entryName = entry->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        struct stat info = {};
        bool isFolder = fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        entries.emplace_back(std::move(entryName), isFolder);
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& [entryName, isFolder] : entries) {
        std::string relative = prefix.empty() ? entryName : prefix + "/" + entryName;
        out.push_back(relative);
        if (isFolder)
            walk(dirfd(dir), entryName.c_str(), relative, out, depth + 1);
    }
    closedir(dir);
}

DirectoryFileList::DirectoryFileList(const char* path)
    : DirectoryFileList(AT_FDCWD, path)
{
}

DirectoryFileList::DirectoryFileList(int dir, const char* path)
{
    if (path && *path)
        walk(dir, path, std::string(), m_names, 0);
}

const char* DirectoryFileList::next()
{
    if (m_next >= m_names.size())
        return nullptr;
    return m_names[m_next++].c_str();
}

} // namespace java::io

static thread_local std::unique_ptr<java::io::DirectoryFileList> t_listing;

void directoryFileListStart(const char* path) { t_listing = std::make_unique<java::io::DirectoryFileList>(path); }

const char* directoryFileListNext()
{
    if (!t_listing)
        return nullptr;
    const char* name = t_listing->next();
    // The last name stays valid until the next start; the end drops the listing.
    if (!name)
        t_listing.reset();
    return name;
}
