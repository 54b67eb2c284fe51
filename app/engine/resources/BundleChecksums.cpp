#include "engine/resources/BundleChecksums.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace engine {

namespace {

    constexpr const char* kHeader = "plimsett bundle checksums 1\n";
    constexpr const char* kEnd = "end ";
    constexpr size_t kHexDigits = 8;
    // Far above any real table (a few hundred files); a longer one is not read into memory.
    constexpr long long kMaxTableBytes = 1 << 20;
    constexpr size_t kChunk = 1 << 16;

    std::string quoted(const std::string& dir, const std::string& name) { return "\"" + dir + "/" + name + "\""; }

    std::string hex(uint32_t v)
    {
        char s[kHexDigits + 1];
        std::snprintf(s, sizeof s, "%08x", v);
        return s;
    }

    bool parseHex(const std::string& s, uint32_t& out)
    {
        if (s.size() != kHexDigits)
            return false;
        out = 0;
        for (char c : s) {
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0)
                return false;
            out = out << 4 | uint32_t(d);
        }
        return true;
    }

    bool parseSize(const std::string& s, long long& out)
    {
        if (s.empty() || s.size() > 15 || (s.size() > 1 && s[0] == '0'))
            return false;
        out = 0;
        for (char c : s) {
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        return true;
    }

    // A plain name in the bundle folder: no path, nothing that could leave the folder or be the table itself.
    bool plainName(const std::string& n)
    {
        if (n.empty() || n == "." || n == ".." || n == BundleChecksums::kFileName)
            return false;
        for (unsigned char c : n)
            if (c <= ' ' || c >= 0x7F || c == '/')
                return false;
        return true;
    }

    uint32_t crcOf(const char* p, size_t n)
    {
        uLong crc = ::crc32(0L, Z_NULL, 0);
        while (n > 0) {
            uInt step = uInt(std::min<size_t>(n, kChunk));
            crc = ::crc32(crc, reinterpret_cast<const Bytef*>(p), step);
            p += step;
            n -= step;
        }
        return uint32_t(crc);
    }

    // Reads a regular file through `use`, chunk by chunk; false when it is missing or cannot be read.
    bool readChunks(const std::string& path, const std::function<void(const char*, size_t)>& use)
    {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        std::string buffer(ok ? kChunk : 0, '\0');
        while (ok) {
            ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            use(buffer.data(), size_t(n));
        }
        ::close(fd);
        return ok;
    }

} // namespace

bool BundleChecksums::measure(const std::string& dir, const std::string& name, Entry& out)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    long long size = 0;
    bool read = readChunks(dir + "/" + name, [&](const char* p, size_t n) {
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(p), uInt(n));
        size += (long long)n;
    });
    if (!read)
        return false;
    out = { name, size, uint32_t(crc) };
    return true;
}

std::string BundleChecksums::encode() const
{
    std::string text = kHeader;
    for (const Entry& e : entries)
        text += hex(e.crc) + " " + std::to_string(e.size) + " " + e.name + "\n";
    return text + kEnd + hex(crcOf(text.data(), text.size())) + "\n";
}

bool BundleChecksums::parse(const std::string& text, BundleChecksums& out, std::string& error)
{
    const std::string header = kHeader;
    if (text.compare(0, header.size(), header) != 0) {
        error = "it does not start with \"" + header.substr(0, header.size() - 1) + "\"";
        return false;
    }
    if (text.empty() || text.back() != '\n') {
        error = "its last line is cut short";
        return false;
    }
    size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    uint32_t sum = 0;
    if (text.compare(lastLine, 4, kEnd) != 0 || !parseHex(text.substr(lastLine + 4, text.size() - lastLine - 5), sum)) {
        error = "its last line is not \"end\" and the table's checksum";
        return false;
    }
    if (crcOf(text.data(), lastLine) != sum) {
        error = "its lines do not match its own checksum";
        return false;
    }
    BundleChecksums table;
    std::set<std::string> seen;
    int lineNumber = 1;
    for (size_t at = header.size(); at < lastLine; ++lineNumber) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
        Entry e;
        if (b == std::string::npos || !parseHex(line.substr(0, a), e.crc)
            || !parseSize(line.substr(a + 1, b - a - 1), e.size) || !plainName(e.name = line.substr(b + 1))
            || !seen.insert(e.name).second) {
            error = "line " + std::to_string(lineNumber + 1) + " is not a checksum, a size and a new file name";
            return false;
        }
        table.entries.push_back(std::move(e));
    }
    out = std::move(table);
    return true;
}

bool checkBundleFiles(const std::string& dir, const std::function<bool(const std::string& fault)>& fault,
    const std::function<bool()>& goOn)
{
    const std::string tableName = BundleChecksums::kFileName;
    std::string text;
    bool tooLong = false;
    bool read = readChunks(dir + "/" + tableName, [&](const char* p, size_t n) {
        if ((long long)(text.size() + n) > kMaxTableBytes)
            tooLong = true;
        else
            text.append(p, n);
    });
    if (!read) {
        fault("bundle file " + quoted(dir, tableName) + " is missing");
        return false;
    }
    BundleChecksums table;
    std::string why = "it is longer than any table the builder writes";
    if (tooLong || !BundleChecksums::parse(text, table, why)) {
        fault("bundle file " + quoted(dir, tableName) + " is damaged: " + why);
        return false;
    }
    bool clean = true;
    for (const BundleChecksums::Entry& want : table.entries) {
        if (goOn && !goOn())
            break;
        BundleChecksums::Entry found;
        std::string file = "bundle file " + quoted(dir, want.name);
        std::string problem;
        if (!BundleChecksums::measure(dir, want.name, found))
            problem = file + " is missing";
        else if (found.size < want.size)
            problem = file + " is cut short: it holds " + std::to_string(found.size) + " of the "
                + std::to_string(want.size) + " bytes it was built with";
        else if (found.size > want.size)
            problem = file + " holds " + std::to_string(found.size) + " bytes, more than the "
                + std::to_string(want.size) + " it was built with";
        else if (found.crc != want.crc)
            problem = file + " is damaged: its checksum differs from the one it was built with";
        if (problem.empty())
            continue;
        clean = false;
        if (!fault(problem))
            break;
    }
    return clean;
}

} // namespace engine
