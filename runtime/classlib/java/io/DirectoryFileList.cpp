#include "java/io/DirectoryFileList.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace java::io {

static void walk(const fs::path& dir, const std::string& prefix, std::vector<std::string>& out, int depth)
{
    // Deeper than any real data directory; stops a pathological tree from exhausting the stack.
    if (depth > 64)
        return;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return;
    std::vector<std::pair<std::string, bool>> entries;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::error_code typeError;
        bool isFolder = it->is_directory(typeError) && !it->is_symlink(typeError);
        entries.emplace_back(it->path().filename().native(), isFolder);
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& [name, isFolder] : entries) {
        std::string relative = prefix.empty() ? name : prefix + "/" + name;
        out.push_back(relative);
        if (isFolder)
            walk(dir / name, relative, out, depth + 1);
    }
}

DirectoryFileList::DirectoryFileList(const char* path)
{
    if (path && *path)
        walk(fs::path(path), std::string(), m_names, 0);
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
