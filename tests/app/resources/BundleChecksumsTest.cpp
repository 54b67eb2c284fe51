// The bundle's table of checksums: every file it lists is compared whole, and a table that is damaged, or names
// a file outside the bundle, is refused rather than trusted.
#include "engine/resources/BundleChecksums.h"
#include "TempDir.h"
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using engine::BundleChecksums;

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> faultsOf(const std::string& dir)
{
    std::vector<std::string> faults;
    bool clean = engine::checkBundleFiles(dir, [&](const std::string& f) {
        faults.push_back(f);
        return true;
    });
    EXPECT_EQ(clean, faults.empty());
    return faults;
}

// Bytes this process has read through read() so far (/proc/self/io's rchar): what a check read of a file.
long long bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// Grows the file, its bytes first, to a terabyte of holes: nothing on disk, seconds to read whole.
void growSparse(const std::string& path)
{
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    if (ftruncate(fd, off_t(1) << 40) != 0) {
        ASSERT_EQ(ftruncate(fd, off_t(1) << 36), 0);
    }
    close(fd);
}

// Lines closed with the checksum the table's last line must carry.
std::string withSum(const std::string& lines)
{
    char sum[9];
    std::snprintf(
        sum, sizeof sum, "%08lx", ::crc32(0L, reinterpret_cast<const Bytef*>(lines.data()), uInt(lines.size())));
    return lines + "end " + sum + "\n";
}

} // namespace

TEST(BundleChecksums, EveryFileChangedAfterTheTableIsNamedWithWhatChanged)
{
    testsupport::TempDir dir("plimsett-checksums-");
    const std::string files[] = { "cut", "longer", "flipped", "missing", "same" };
    BundleChecksums table;
    for (const std::string& f : files) {
        writeText(dir.file(f), "twelve bytes");
        BundleChecksums::Entry e;
        ASSERT_TRUE(BundleChecksums::measure(dir.path(), f, e));
        EXPECT_EQ(e.size, 12);
        table.entries.push_back(e);
    }
    writeText(dir.file(BundleChecksums::kFileName), table.encode());
    EXPECT_TRUE(faultsOf(dir.path()).empty());

    writeText(dir.file("cut"), "twelve");
    writeText(dir.file("longer"), "twelve bytes!");
    writeText(dir.file("flipped"), "twelve bytEs");
    std::remove(dir.file("missing").c_str());
    const std::vector<std::string> want = {
        "bundle file \"" + dir.file("cut") + "\" is cut short: it holds 6 of the 12 bytes it was built with",
        "bundle file \"" + dir.file("longer") + "\" holds 13 bytes, more than the 12 it was built with",
        "bundle file \"" + dir.file("flipped") + "\" is damaged: its checksum differs from the one it was built with",
        "bundle file \"" + dir.file("missing") + "\" is missing",
    };
    EXPECT_EQ(faultsOf(dir.path()), want);
}

TEST(BundleChecksums, ADamagedTableOrOneNamingFilesOutsideTheBundleIsRefused)
{
    testsupport::TempDir dir("plimsett-checksums-");
    writeText(dir.file("a"), "a");
    const std::string header = "plimsett bundle checksums 1\n";
    const std::string good = "e8b7be43 1 a\n";
    struct Case {
        const char* name;
        std::string text; // empty: no table
        const char* fault;
    };
    const Case cases[] = {
        { "no table", "", "is missing" },
        { "another header", withSum("plimsett bundle checksums 2\n" + good), "does not start with" },
        { "last line cut", withSum(header + good).substr(0, header.size() + good.size() + 6),
            "last line is cut short" },
        { "no end line", header + good, "not \"end\"" },
        { "sum of other lines", withSum(header + good).replace(header.size(), 1, "f"),
            "do not match its own checksum" },
        { "a path", withSum(header + "e8b7be43 1 ../a\n"), "line 2 is not" },
        { "a folder", withSum(header + "e8b7be43 1 sub/a\n"), "line 2 is not" },
        { "the table itself", withSum(header + good + "e8b7be43 1 checksums\n"), "line 3 is not" },
        { "a name twice", withSum(header + good + good), "line 3 is not" },
        { "a sum that is not hexadecimal", withSum(header + "e8b7be4g 1 a\n"), "line 2 is not" },
        { "a size with a sign", withSum(header + "e8b7be43 +1 a\n"), "line 2 is not" },
        { "no size", withSum(header + "e8b7be43 a\n"), "line 2 is not" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(dir.file(BundleChecksums::kFileName).c_str());
        if (!c.text.empty())
            writeText(dir.file(BundleChecksums::kFileName), c.text);
        std::vector<std::string> faults = faultsOf(dir.path());
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].rfind("bundle file \"" + dir.file(BundleChecksums::kFileName) + "\" is ", 0), 0u)
            << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
    writeText(dir.file(BundleChecksums::kFileName), withSum(header + good));
    EXPECT_TRUE(faultsOf(dir.path()).empty()) << "the cases' table, made whole, passes";
}

// What stands in a file's place is judged before a byte of it is read: a FIFO with no writer, a link to a
// device and a directory are said for what they are, and a file of a terabyte, the table included, is refused
// having read no more than its entry (or the longest table) and one byte.
TEST(BundleChecksums, AFileOfAnotherKindOrOfAHugeSizeIsRefusedBeforeItIsRead)
{
    testsupport::TempDir dir("plimsett-checksums-");
    const std::string files[] = { "fifo", "device", "folder", "huge" };
    BundleChecksums table;
    for (const std::string& f : files) {
        writeText(dir.file(f), "twelve bytes");
        BundleChecksums::Entry e;
        ASSERT_TRUE(BundleChecksums::measure(dir.path(), f, e));
        table.entries.push_back(e);
    }
    writeText(dir.file(BundleChecksums::kFileName), table.encode());
    std::remove(dir.file("fifo").c_str());
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::remove(dir.file("device").c_str());
    std::filesystem::create_symlink("/dev/zero", dir.file("device"));
    std::remove(dir.file("folder").c_str());
    std::filesystem::create_directory(dir.file("folder"));
    growSparse(dir.file("huge"));
    const std::string hugeSize = std::to_string(std::filesystem::file_size(dir.file("huge")));

    const long long before = bytesReadSoFar();
    const std::vector<std::string> want = {
        "bundle file \"" + dir.file("fifo") + "\" is a FIFO, not a regular file",
        "bundle file \"" + dir.file("device") + "\" is a character device, not a regular file",
        "bundle file \"" + dir.file("folder") + "\" is a directory, not a regular file",
        "bundle file \"" + dir.file("huge") + "\" holds " + hugeSize + " bytes, more than the 12 it was built with",
    };
    EXPECT_EQ(faultsOf(dir.path()), want);

    growSparse(dir.file(BundleChecksums::kFileName));
    std::vector<std::string> faults = faultsOf(dir.path());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("is damaged: it is longer than any table the builder writes"), std::string::npos)
        << faults[0];
    EXPECT_LT(bytesReadSoFar() - before, 4LL << 20) << "no file was read whole";
}
