// The program started on a damaged copy of the sample bundle: it must stop at start-up with status 3 and one
// line that names the damaged file, never show a frozen splash or allocate what a length field claims.
#include "../platform/PlatformTestSupport.h"
#include "engine/resources/ResourceMap.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platformtest::ChildProcess;
using platformtest::readLines;
using platformtest::TempDir;
using Bytes = std::vector<uint8_t>;

constexpr int kStartUpFailed = 3;
// Low-resolution pictures of the sample bundle: the main font's glyph sheet (header form), the completion
// screen's backdrop and the main menu's second segment (PNG files).
constexpr int kGlyphSheet = 3;
constexpr int kCompleteBackdrop = 108;
constexpr int kMenuSegment = 30;

Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const Bytes& b)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), b.size());
}

// Where a resource of block 0 starts in pk0, and its length.
std::pair<size_t, size_t> placeOf(const std::string& dir, int id)
{
    Bytes map = readBytes(dir + "/resmap");
    engine::ResourceMap m;
    std::string error;
    EXPECT_TRUE(engine::ResourceMap::parse(map.data(), map.size(), m, error)) << error;
    const uint8_t* e = m.resourceEntries.data() + size_t(id) * 9;
    const uint8_t* block = m.blockEntries.data() + size_t(int8_t(e[0])) * 9;
    return { size_t(engine::readInt32(block + 1)) + size_t(engine::readInt32(e + 1)),
        size_t(engine::readInt32(e + 5)) };
}

void changePack(const std::string& dir, const std::function<void(Bytes&)>& change)
{
    Bytes pack = readBytes(dir + "/pk0");
    change(pack);
    writeBytes(dir + "/pk0", pack);
}

struct Case {
    const char* name;
    std::function<void(const std::string& dir)> damage;
    const char* file; // the file the line must name
    const char* words; // and what it must say of it
};

} // namespace

TEST(DamagedBundle, StartUpStopsWithStatus3AndALineNamingTheFile)
{
    const Case cases[] = {
        { "pack missing", [](const std::string& d) { std::filesystem::remove(d + "/pk0"); }, "/pk0\"", "is missing" },
        { "pack cut short", [](const std::string& d) { changePack(d, [](Bytes& p) { p.resize(p.size() / 2); }); },
            "/pk0\"", "is cut short" },
        // One length field of the map: the pack's block claims 2 GiB.
        { "block length of 2 GiB",
            [](const std::string& d) {
                Bytes map = readBytes(d + "/resmap");
                const uint8_t huge[] = { 0x7F, 0xFF, 0xFF, 0xF0 };
                std::copy(std::begin(huge), std::end(huge), map.begin() + 16 + 5);
                writeBytes(d + "/resmap", map);
            },
            "/pk0\"", "reaches byte 2147483632" },
        { "resource length beyond its block",
            [](const std::string& d) {
                Bytes map = readBytes(d + "/resmap");
                size_t entry = 16 + 9 * size_t(map[1]) + 9 * size_t(kCompleteBackdrop);
                map[entry + 5] = 0x7F;
                writeBytes(d + "/resmap", map);
            },
            "/resmap\"", "resource 108 reaches byte" },
        { "picture flipped inside the pack",
            [](const std::string& d) {
                auto [at, length] = placeOf(d, kCompleteBackdrop);
                changePack(d, [&](Bytes& p) { p[at + length / 2] ^= 0xFF; });
            },
            "/pk0\"", "picture resource 108" },
        { "picture zeroed inside the pack",
            [](const std::string& d) {
                auto [at, length] = placeOf(d, kMenuSegment);
                changePack(d, [&](Bytes& p) { std::fill(p.begin() + long(at), p.begin() + long(at + length), 0); });
            },
            "/pk0\"", "picture resource 30" },
        { "picture with a huge size header",
            [](const std::string& d) {
                auto [at, length] = placeOf(d, kGlyphSheet);
                changePack(d, [&](Bytes& p) {
                    const uint8_t huge[] = { 0x7F, 0xFF, 0x7F, 0xFF };
                    std::copy(std::begin(huge), std::end(huge), p.begin() + long(at) + 1);
                });
            },
            "/pk0\"", "picture resource 3 " },
        { "splash zeroed",
            [](const std::string& d) {
                writeBytes(d + "/Default_png", Bytes(readBytes(d + "/Default_png").size(), 0));
            },
            "/Default_png\"", "does not decode" },
        { "loading frame with a huge size header",
            [](const std::string& d) {
                Bytes png = readBytes(d + "/mq_loading_anim_04_LOW_png");
                const uint8_t huge[] = { 0x7F, 0xFF, 0xFF, 0xFF };
                std::copy(std::begin(huge), std::end(huge), png.begin() + 16); // the header's width
                writeBytes(d + "/mq_loading_anim_04_LOW_png", png);
            },
            "/mq_loading_anim_04_LOW_png\"", "does not decode" },
    };
    TempDir work("plimsett-damaged-bundle-");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = work.file("bundle");
        std::filesystem::remove_all(dir);
        std::filesystem::copy(PLIMSETT_BUNDLE_DIR, dir);
        c.damage(dir);
        std::string data = work.file("data");
        std::filesystem::create_directories(data);
        ChildProcess child(PLIMSETT_PROGRAM,
            { "--headless", "--bundle", dir, "--data-dir", data, "--device", "iphone", "--exit-after", "60000" },
            // Start-up stops by exiting with threads and statics still standing; leaks are not the subject here.
            { "ASAN_OPTIONS=detect_leaks=0" }, work.file("stderr.txt"));
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.waitExit(std::chrono::milliseconds(120000)), kStartUpFailed);
        std::vector<std::string> lines;
        for (const std::string& line : readLines(work.file("stderr.txt")))
            if (line.rfind("plimsett: ", 0) == 0)
                lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u) << "one line, not " << lines.size();
        EXPECT_NE(lines[0].find(dir + c.file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.words), std::string::npos) << lines[0];
    }
}
