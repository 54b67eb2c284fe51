/*
 * Builds, reads and checks the bundle's checksum table and compares bundle files against it.
 * encode writes the header, one "crc size name" line per entry and a closing "end" line carrying
 * the CRC-32 of everything above it. parse checks that closing sum before reading any entry, so a
 * table that fails it yields no entries at all. Every file read goes through readFile or compare,
 * which open the name as a regular file, read a bounded number of bytes and feed them to zlib's
 * crc32. Faults come back as whole sentences naming the file by its quoted path, and an empty
 * string means no fault.
 */
#include "engine/resources/BundleChecksums.h"
#include "java/io/FileAccess.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // crc32 takes its length as uInt, so long buffers are fed to it in 64 KiB steps.
    constexpr size_t kChunk = 1 << 16;

    std::string quoted(const std::string& dir, const std::string& name) { return "\"" + dir + "/" + name + "\""; }

    std::string hex(uint32_t v)
    {
        char s[kHexDigits + 1];
        // Lowercase and zero-padded to eight digits: 0x1f becomes "0000001f", the only form
        // parseHex accepts.
        std::snprintf(s, sizeof s, "%08x", v);
        return s;
    }

    bool parseHex(const std::string& s, uint32_t& out)
    {
        // Exactly eight lowercase hex digits; uppercase digits or a shorter sum are refused.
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
        // At most 15 digits keeps the value below 10^15, so the multiply cannot overflow long
        // long; a leading zero is refused except in "0" itself, so each size has the single
        // spelling encode writes.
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

    // What the kind and size the name leads to say against the entry; empty for a regular file of its size.
    std::string sizeFault(const std::string& dir, const BundleChecksums::Entry& want, const struct stat& found)
    {
        const std::string file = "bundle file " + quoted(dir, want.name);
        if (!S_ISREG(found.st_mode))
            return file + " is " + java::io::nonRegularKind(found.st_mode) + ", not a regular file";
        const long long size = (long long)found.st_size;
        if (size < want.size)
            return file + " is cut short: it holds " + std::to_string(size) + " of the " + std::to_string(want.size)
                + " bytes it was built with";
        if (size > want.size)
            return file + " holds " + std::to_string(size) + " bytes, more than the " + std::to_string(want.size)
                + " it was built with";
        return {};
    }

    // A file that could not be opened as a regular file, as the bundle's line says it.
    std::string unopened(const std::string& dir, const std::string& name, const java::io::RegularFile& file)
    {
        return "bundle file " + quoted(dir, name) + " " + unusableBundleFile(file.error, file.info.st_mode);
    }

    // Reads the regular file dir/name through `use`, at most limit bytes and one more; the fault when it cannot
    // be opened as one, or a read fails.
    std::string readFile(const std::string& dir, const std::string& name, unsigned long long limit,
        const std::function<void(const char*, size_t)>& use)
    {
        java::io::RegularFile file = java::io::openRegularFile(AT_FDCWD, (dir + "/" + name).c_str());
        if (file.fd < 0)
            return unopened(dir, name, file);
        std::string fault;
        if (!java::io::readAtMost(file.fd, limit, use))
            fault = "bundle file " + quoted(dir, name) + " cannot be read: " + std::strerror(errno);
        ::close(file.fd);
        return fault;
    }

    // Compares one file with its entry: its size as it stands before a byte is read, then its bytes, no more
    // of them than the entry says and one.
    std::string compare(const std::string& dir, const BundleChecksums::Entry& want)
    {
        java::io::RegularFile file = java::io::openRegularFile(AT_FDCWD, (dir + "/" + want.name).c_str());
        if (file.fd < 0)
            return unopened(dir, want.name, file);
        // The size is judged from the information gathered at open, before any read, so a short or
        // non-regular file is reported without reading it.
        std::string fault = sizeFault(dir, want, file.info);
        uLong crc = ::crc32(0L, Z_NULL, 0);
        long long size = 0;
        if (fault.empty()
            && !java::io::readAtMost(file.fd, (unsigned long long)want.size, [&](const char* p, size_t n) {
                   crc = ::crc32(crc, reinterpret_cast<const Bytef*>(p), uInt(n));
                   size += (long long)n;
               }))
            fault = "bundle file " + quoted(dir, want.name) + " cannot be read: " + std::strerror(errno);
        ::close(file.fd);
        if (!fault.empty())
            return fault;
        if (size > want.size)
            return bundleFileGrewFault(dir, want);
        if (size < want.size) {
            // A file that shrank while it was read is reported as cut short, with the bytes
            // actually read as its size.
            file.info.st_size = off_t(size);
            return sizeFault(dir, want, file.info);
        }
        if (uint32_t(crc) != want.crc)
            return "bundle file " + quoted(dir, want.name)
                + " is damaged: its checksum differs from the one it was built with";
        return {};
    }

} // namespace

bool BundleChecksums::measure(const std::string& dir, const std::string& name, Entry& out)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    long long size = 0;
    // No limit here: the whole file is measured, however long.
    std::string fault = readFile(dir, name, ~0ULL, [&](const char* p, size_t n) {
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(p), uInt(n));
        size += (long long)n;
    });
    if (!fault.empty())
        return false;
    out = { name, size, uint32_t(crc) };
    return true;
}

std::string BundleChecksums::encode() const
{
    std::string text = kHeader;
    for (const Entry& e : entries)
        text += hex(e.crc) + " " + std::to_string(e.size) + " " + e.name + "\n";
    // The closing sum covers the header and every entry line, but not the "end" line itself.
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
    // The search starts before the final newline to find where the last line begins. A text that
    // is only the header has no earlier newline, so lastLine becomes 0 and the "end" test below
    // fails.
    size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    uint32_t sum = 0;
    // For a last line "end 0a1b2c3d\n" starting at L, the text is L + 13 long, and the sum is the
    // 8 characters after "end ", leaving out the newline.
    if (text.compare(lastLine, 4, kEnd) != 0 || !parseHex(text.substr(lastLine + 4, text.size() - lastLine - 5), sum)) {
        error = "its last line is not \"end\" and the table's checksum";
        return false;
    }
    // Entries are read only once the whole table matches its own sum.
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
        // Splits at the first two spaces; with fewer than two, b is npos and the line is refused
        // before any substring is taken.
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
    // out changes only when the whole table parsed.
    out = std::move(table);
    return true;
}

bool BundleChecksums::load(const std::string& dir, BundleChecksums& out, std::string& fault)
{
    const std::string tableName = kFileName;
    std::string text;
    fault = readFile(
        dir, tableName, (unsigned long long)kMaxTableBytes, [&](const char* p, size_t n) { text.append(p, n); });
    if (!fault.empty())
        return false;
    // Preset for the length check; when the length passes, parse replaces it with its own reason.
    std::string why = "it is longer than any table the builder writes";
    if ((long long)text.size() > kMaxTableBytes || !parse(text, out, why)) {
        fault = "bundle file " + quoted(dir, tableName) + " is damaged: " + why;
        return false;
    }
    return true;
}

const BundleChecksums::Entry* BundleChecksums::find(const std::string& name) const
{
    for (const Entry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

std::string judgeBundleFile(const std::string& dir, const BundleChecksums::Entry& want)
{
    java::io::RegularFile named;
    // stat follows the name without opening it, so nothing is read; its errno picks the message
    // through unusableBundleFile.
    if (::stat((dir + "/" + want.name).c_str(), &named.info) != 0) {
        named.error = errno;
        return unopened(dir, want.name, named);
    }
    return sizeFault(dir, want, named.info);
}

std::string unusableBundleFile(int errorNumber, mode_t mode)
{
    // ENOTDIR means a part of the path is not a folder, which also counts as missing.
    if (errorNumber == ENOENT || errorNumber == ENOTDIR)
        return "is missing";
    if (errorNumber == 0)
        return std::string("is ") + java::io::nonRegularKind(mode) + ", not a regular file";
    return std::string("cannot be read: ") + std::strerror(errorNumber);
}

std::string bundleFileGrewFault(const std::string& dir, const BundleChecksums::Entry& want)
{
    return "bundle file " + quoted(dir, want.name) + " grew past the " + std::to_string(want.size)
        + " bytes it was built with while it was read";
}

bool checkBundleFiles(const std::string& dir, const std::function<bool(const std::string& fault)>& fault,
    const std::function<bool()>& goOn)
{
    BundleChecksums table;
    std::string tableFault;
    if (!BundleChecksums::load(dir, table, tableFault)) {
        // A table that cannot be loaded is the only fault reported, and the answer of fault is
        // ignored, since no file can be checked without it.
        fault(tableFault);
        return false;
    }
    bool clean = true;
    for (const BundleChecksums::Entry& want : table.entries) {
        // Stopping through goOn leaves clean as it stands, so a check cut short before any fault
        // returns true.
        if (goOn && !goOn())
            break;
        std::string problem = compare(dir, want);
        if (problem.empty())
            continue;
        clean = false;
        if (!fault(problem))
            break;
    }
    return clean;
}

} // namespace engine
