#pragma once
// The bundle's table of checksums, "checksums": the size and CRC-32 of every file the bundle builder wrote.
// The readers of most bundle files cannot tell a cut or changed file from a good one (a question database
// cut at a record's end reads as a shorter one; a changed byte of a sound is still a sound), so start-up
// compares every file with the table instead. The table is text, one file a line, and its last line is the
// CRC-32 of the lines above it, so damage to the table itself is found too:
//
//     plimsett bundle checksums 1
//     1f2e3d4c 3456789 pk0
//     ...
//     end 0a1b2c3d
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

struct BundleChecksums {
    static constexpr const char* kFileName = "checksums";

    struct Entry {
        std::string name;
        long long size = 0;
        uint32_t crc = 0;
    };
    std::vector<Entry> entries;

    // The entry of the file dir/name as it is now; false when it cannot be read.
    static bool measure(const std::string& dir, const std::string& name, Entry& out);
    std::string encode() const;
    // Checks the whole table: header, every line's form, names that stay inside the bundle, the final sum.
    static bool parse(const std::string& text, BundleChecksums& out, std::string& error);
    // Reads the table in dir and checks it; false with the fault, naming the table by its path, when it is
    // missing, no regular file, longer than any table the builder writes, or damaged.
    static bool load(const std::string& dir, BundleChecksums& out, std::string& fault);

    // The entry of a name; null when the table lists none.
    const Entry* find(const std::string& name) const;
};

// What the bundle's line says of the file dir/want.name as its name stands, before any byte of it is read:
// that it is missing, cannot be reached, is no regular file, or holds fewer or more bytes than it was built
// with. Empty when it is a regular file of the size in the table.
std::string judgeBundleFile(const std::string& dir, const BundleChecksums::Entry& want);
// What is wrong with a bundle file that cannot be had as a regular file, as every bundle line says it: "is
// missing", "is a FIFO, not a regular file" (and each other kind), "cannot be read: <reason>". errorNumber is
// the errno of the stat or open that failed, or 0 when the name leads to something of `mode` that is no
// regular file.
std::string unusableBundleFile(int errorNumber, mode_t mode);
// The line for a file found longer than its entry as it was read.
std::string bundleFileGrewFault(const std::string& dir, const BundleChecksums::Entry& want);

// Reads the table in dir and compares every file it lists with it. Each fault goes to `fault` as one text
// naming the file by its path (dir/name); the check stops when `fault` answers false, or early, counting as
// passed, when `goOn` (asked before each file) answers false. Returns whether no fault was found. No file is
// read beyond the size its entry gives, and one byte to see that it grew.
bool checkBundleFiles(const std::string& dir, const std::function<bool(const std::string& fault)>& fault,
    const std::function<bool()>& goOn = {});

} // namespace engine
