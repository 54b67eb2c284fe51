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
};

// Reads the table in dir and compares every file it lists with it. Each fault goes to `fault` as one text
// naming the file by its path (dir/name); the check stops when `fault` answers false, or early, counting as
// passed, when `goOn` (asked before each file) answers false. Returns whether no fault was found.
bool checkBundleFiles(const std::string& dir, const std::function<bool(const std::string& fault)>& fault,
    const std::function<bool()>& goOn = {});

} // namespace engine
