/*
 * Works out the program's default directories and creates the data directory one missing component
 * at a time. Each folder it creates is recorded by device and inode, so a failed attempt or a
 * caller can later remove only folders that are still the ones it made.
 */
#include "host/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

    // Why a name that mkdir found taken cannot be followed to anything: a symbolic link whose target is
    // missing is said as such, whatever else the system's reason.
    std::string whyNoDirectory(const std::string& path, int error)
    {
        char target[PATH_MAX];
        // readlink does not end its text with a NUL, so only its n bytes are used; a negative n
        // means the name is not a link.
        ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (error == ENOENT && n >= 0)
            return "a symbolic link to " + std::string(target, size_t(n)) + ", which does not exist";
        return std::strerror(error);
    }

} // namespace

std::string executableDir()
{
    char resolved[PATH_MAX];
    // The directory of the resolved executable: "/opt/x/bin/run" gives "/opt/x/bin", and a file
    // directly under the root gives "/".
    if (!realpath("/proc/self/exe", resolved))
        return {};
    std::string path(resolved);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string defaultBundleDir()
{
    std::string dir = executableDir();
    return dir.empty() ? std::string("bundle") : dir + "/bundle";
}

std::string defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/plimsett";
    std::string home;
    // Otherwise HOME, then the password entry's home directory, then /tmp.
    if (const char* env = std::getenv("HOME"); env && env[0])
        home = env;
    else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    else
        home = "/tmp";
    return home + "/.local/share/plimsett";
}

bool createDataDir(const std::string& path, std::string& error, std::vector<MadeFolder>* made)
{
    if (path.empty()) {
        error = "empty data directory";
        return false;
    }
    std::vector<MadeFolder> madeHere;
    auto fail = [&](std::string why) {
        removeMadeFolders(madeHere);
        error = std::move(why);
        return false;
    };
    // Each missing component is made 0700; components that exist are left as they are.
    size_t position = 0;
    while (position != std::string::npos) {
        // Searching from position + 1 skips a leading slash. "/a/b" tries "/a" and then "/a/b",
        // because the last find returns npos and the whole path becomes the final part.
        position = path.find('/', position + 1);
        std::string part = path.substr(0, position);
        if (part.empty() || part == "/")
            continue;
        if (mkdir(part.c_str(), 0700) != 0) {
            if (errno != EEXIST)
                return fail(part + ": " + std::strerror(errno));
            // An existing component is not recorded, so it is never removed. Whether the final
            // path is a directory is left to the stat below.
            continue;
        }
        struct stat info = {};
        // A folder whose lstat fails stays in place but is not recorded for removal.
        if (lstat(part.c_str(), &info) == 0)
            madeHere.push_back({ part, info.st_dev, info.st_ino });
    }
    struct stat info = {};
    // stat follows links, so a link to a directory passes.
    if (stat(path.c_str(), &info) != 0)
        return fail(path + ": " + whyNoDirectory(path, errno));
    if (!S_ISDIR(info.st_mode))
        return fail(path + ": not a directory");
    if (made)
        made->insert(made->end(), madeHere.begin(), madeHere.end());
    return true;
}

void removeMadeFolders(const std::vector<MadeFolder>& made)
{
    // Deepest first, since rmdir removes only empty folders. A path that now holds a different
    // folder or a link is left alone.
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
        struct stat info = {};
        if (lstat(folder->path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == folder->device
            && info.st_ino == folder->inode)
            rmdir(folder->path.c_str());
    }
}

std::vector<std::string> listDirectoryRecursive(const std::string& dir)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
    // Any error, including one from opening dir, ends the listing with what was gathered so far.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
        names.push_back(it->path().lexically_relative(dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace host
