#include "javax/microedition/io/CaFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace javax::microedition::io {

namespace {
    std::mutex testFileMutex;
    std::string testFile;

    // What a file that is no regular file is, in words; empty for a regular file.
    const char* kindOf(mode_t mode)
    {
        if (S_ISDIR(mode))
            return "a directory";
        if (S_ISFIFO(mode))
            return "a FIFO";
        if (S_ISCHR(mode))
            return "a character device";
        if (S_ISBLK(mode))
            return "a block device";
        if (S_ISSOCK(mode))
            return "a socket";
        return S_ISREG(mode) ? "" : "no regular file";
    }

    bool judge(const CaFile& file, const struct stat& info, std::string& error)
    {
        if (const char* kind = kindOf(info.st_mode); *kind) {
            error = file.said() + " is " + kind + ", not a file of certificates";
            return false;
        }
        if (static_cast<unsigned long long>(info.st_size) > MAX_CA_FILE_BYTES) {
            error = file.said() + " holds more than " + std::to_string(MAX_CA_FILE_BYTES >> 20)
                + " MiB, too much for a file of certificates";
            return false;
        }
        return true;
    }
} // namespace

std::vector<CaFile> namedCaFiles()
{
    std::vector<CaFile> files;
    {
        std::lock_guard<std::mutex> lock(testFileMutex);
        if (!testFile.empty())
            files.push_back({ testFile, "setExtraCaFile" });
    }
    for (const char* variable : { "CURL_CA_BUNDLE", "SSL_CERT_FILE" }) {
        const char* path = std::getenv(variable);
        if (!path || !*path)
            continue;
        bool seen = false;
        for (const CaFile& f : files)
            seen = seen || f.path == path;
        if (!seen)
            files.push_back({ path, variable });
    }
    return files;
}

void setTestCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(testFileMutex);
    testFile = path;
}

bool readCaFile(const CaFile& file, std::string& bytes, std::string& error)
{
    // Judged before it is opened, so no device is opened at all; and again once open, for what the name
    // leads to by then.
    struct stat info = {};
    if (stat(file.path.c_str(), &info) != 0) {
        error = file.said() + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    if (!judge(file, info, error))
        return false;
    int fd = open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = file.said() + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    bool ok = fstat(fd, &info) == 0 && judge(file, info, error);
    bytes.clear();
    // One byte past the limit tells a file that grew since.
    char chunk[65536];
    while (ok && bytes.size() <= MAX_CA_FILE_BYTES) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = file.said() + " cannot be read: " + std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            bytes.append(chunk, size_t(n));
        }
    }
    if (ok && bytes.size() > MAX_CA_FILE_BYTES) {
        info.st_size = off_t(bytes.size());
        ok = judge(file, info, error); // it grew since: refused as if it had been this large
    }
    close(fd);
    return ok;
}

} // namespace javax::microedition::io
