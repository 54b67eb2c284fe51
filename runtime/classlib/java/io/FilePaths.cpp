/*
 * Stores the bundle and data-directory paths under a mutex and the held data-directory descriptor
 * in an atomic, and builds data-directory locations from names. dataDirectoryPath and
 * dataDirectoryFile both answer an empty name for any name with a ".." component.
 * dataDirectoryFile prefers the held descriptor and otherwise falls back to a whole path from the
 * working directory.
 */
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include <atomic>
#include <mutex>
#include <vector>

namespace {

std::mutex s_pathLock;
std::string s_appPath;
std::string s_savePath;
std::atomic<int> s_saveDirFd { -1 };

std::string withoutTrailingSlash(const char* dir)
{
    std::string s = dir ? dir : "";
    // The size check keeps a lone "/" as it is; "data//" becomes "data".
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

} // namespace

void setAppPathIs(const char* dir)
{
    std::lock_guard<std::mutex> lock(s_pathLock);
    s_appPath = withoutTrailingSlash(dir);
}

void setSavePathIs(const char* dir) { setSavePathIs(dir, -1); }

void setSavePathIs(const char* dir, int heldFd)
{
    std::lock_guard<std::mutex> lock(s_pathLock);
    s_savePath = withoutTrailingSlash(dir);
    s_saveDirFd.store(heldFd);
}

const char* appPathIs() { return s_appPath.c_str(); }

const char* savePathIs() { return s_savePath.c_str(); }

int saveDirFd() { return s_saveDirFd.load(); }

namespace java::io {

JavaPtr<::java::lang::String> stringFromBytes(const char* p, size_t n)
{
    std::vector<unsigned short> units(n + 1);
    for (size_t i = 0; i < n; ++i)
        units[i] = static_cast<unsigned char>(p[i]);
    return new ::java::lang::String(units.data(), static_cast<int>(n));
}

std::string narrowBytes(::java::lang::String* s)
{
    if (!s)
        return std::string();
    const char* v = s->val();
    return v ? std::string(v) : std::string();
}

static bool hasParentComponent(const std::string& name)
{
    size_t start = 0;
    // Using <= also visits the empty last component. Example: "a/../b" finds ".." between
    // positions 2 and 4, while "a..b" or "..." never match.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

std::string dataDirectoryPath(const std::string& name, bool separatorBeforeSlash)
{
    std::string dir = savePathIs();
    if (dir.empty() || hasParentComponent(name))
        return std::string();
    // Example: name "x" gives dir + "/x"; name "/x" gives dir + "/x" when separatorBeforeSlash is
    // false, and dir + "//x" when it is true.
    if (separatorBeforeSlash || name.empty() || name[0] != '/')
        dir += '/';
    return dir + name;
}

DataFile dataDirectoryFile(const std::string& name)
{
    int held = saveDirFd();
    if (held < 0)
        return { AT_FDCWD, dataDirectoryPath(name, true) };
    if (hasParentComponent(name))
        return { held, std::string() };
    // Leading slashes are stripped so openat takes the name relative to held; an empty or
    // all-slash name becomes ".", the directory itself.
    size_t start = name.find_first_not_of('/');
    return { held, start == std::string::npos ? std::string(".") : name.substr(start) };
}

} // namespace java::io
