#include "javax/microedition/io/CaFiles.h"
#include "java/io/FileAccess.h"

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

    bool judge(const CaFile& file, const struct stat& info, std::string& error)
    {
        if (const char* kind = ::java::io::nonRegularKind(info.st_mode); *kind) {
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
    ::java::io::RegularFile opened = ::java::io::openRegularFile(AT_FDCWD, file.path.c_str());
    if (opened.error != 0) {
        error = file.said() + " cannot be opened: " + std::strerror(opened.error);
        return false;
    }
    bool ok = judge(file, opened.info, error);
    bytes.clear();
    // One byte past the limit tells a file that grew since.
    if (ok && !::java::io::readAtMost(opened.fd, MAX_CA_FILE_BYTES, [&](const char* p, size_t n) {
            bytes.append(p, n);
        })) {
        error = file.said() + " cannot be read: " + std::strerror(errno);
        ok = false;
    }
    if (ok && bytes.size() > MAX_CA_FILE_BYTES) {
        opened.info.st_size = off_t(bytes.size());
        ok = judge(file, opened.info, error); // it grew since: refused as if it had been this large
    }
    if (opened.fd >= 0)
        close(opened.fd);
    return ok;
}

} // namespace javax::microedition::io
