// The program started on a damaged copy of the sample bundle: it must stop at start-up with status 3 and one
// line that names the damaged file, never show a frozen splash or allocate what a length field claims.
#include "../platform/PlatformTestSupport.h"
#include "engine/resources/BundleChecksums.h"
#include "engine/resources/ResourceMap.h"
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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
// A sound and the main font's advances (low resolution): bytes no reader of the game checks.
constexpr int kButtonSound = 312;
constexpr int kFontAdvances = 2;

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

// The table of checksums made again for the files as they are now, as a builder would have written it for
// them: what is left to find the damage is the game's own readers.
void resign(const std::string& dir)
{
    std::ifstream in(dir + "/" + engine::BundleChecksums::kFileName, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    engine::BundleChecksums table, now;
    std::string error;
    ASSERT_TRUE(engine::BundleChecksums::parse(text, table, error)) << error;
    for (const auto& e : table.entries) {
        engine::BundleChecksums::Entry measured;
        if (engine::BundleChecksums::measure(dir, e.name, measured))
            now.entries.push_back(measured);
    }
    text = now.encode();
    writeBytes(dir + "/" + engine::BundleChecksums::kFileName, Bytes(text.begin(), text.end()));
}

struct StartUp {
    int status;
    std::vector<std::string> lines; // the program's own lines on stderr
    std::vector<std::string> everything; // every line on stderr, whoever wrote it
    long maxRssKb = 0; // the most memory the program held
};

// The program on the bundle in dir, headless. Without a sound device the program would say so in a line of
// its own; the dummy driver keeps the lines to those about the bundle. A program still running after `limit`
// is killed, its status -1.
StartUp startOn(const TempDir& work, const std::string& dir, bool fixedStep,
    std::chrono::milliseconds limit = std::chrono::milliseconds(120000))
{
    std::string data = work.file("data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::vector<std::string> args { "--headless", "--bundle", dir, "--data-dir", data, "--device", "iphone",
        "--exit-after", fixedStep ? "5000" : "60000" };
    if (fixedStep)
        args.push_back("--fixed-step");
    ChildProcess child(PLIMSETT_PROGRAM, args,
        // Start-up stops by exiting with threads and statics still standing; leaks are not the subject here.
        { "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy" }, work.file("stderr.txt"));
    EXPECT_TRUE(child.started());
    const int status = child.waitExit(limit);
    StartUp run { status, {}, readLines(work.file("stderr.txt")), child.maxRssKb() };
    for (const std::string& line : run.everything)
        if (line.rfind("plimsett: ", 0) == 0 && line.find(" frames presented") == std::string::npos)
            run.lines.push_back(line);
    return run;
}

// The program on a copy of the sample bundle changed by `damage`: it must stop with status 3 and one line,
// which is returned (empty when there is not exactly one); every line on stderr goes to `everything` if given.
std::string stopLineOf(const TempDir& work, const std::function<void(const std::string& dir)>& damage, bool fixedStep,
    std::vector<std::string>* everything = nullptr)
{
    std::string dir = work.file("bundle");
    std::filesystem::remove_all(dir);
    std::filesystem::copy(PLIMSETT_BUNDLE_DIR, dir);
    damage(dir);
    StartUp run = startOn(work, dir, fixedStep);
    if (everything)
        *everything = run.everything;
    EXPECT_EQ(run.status, kStartUpFailed);
    EXPECT_EQ(run.lines.size(), 1u) << "one line, not " << run.lines.size();
    return run.lines.size() == 1 ? run.lines[0] : "";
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
        std::string line = stopLineOf(
            work,
            [&](const std::string& dir) {
                c.damage(dir);
                resign(dir);
            },
            false);
        EXPECT_NE(line.find(work.file("bundle") + c.file), std::string::npos) << line;
        EXPECT_NE(line.find(c.words), std::string::npos) << line;
    }
}

// Damage that every reader of the game lets through or finds only later: a cut question database reads as a
// shorter one, a changed sound still plays. Each is found against the builder's table at start-up, on simulated
// time too, where the check holds time until it is done, so a miss shows as a run that plays to its end. The
// bundle's line is the only one that speaks of the file: no reader that met the damage first says it too.
TEST(DamagedBundle, EveryKindOfBundleFileCutFlippedOrMissingStopsStartUp)
{
    using Damage = std::function<void(const std::string& path)>;
    const Damage cut = [](const std::string& path) {
        Bytes b = readBytes(path);
        b.resize(b.size() * 2 / 3);
        writeBytes(path, b);
    };
    const Damage flipped = [](const std::string& path) {
        Bytes b = readBytes(path);
        b[b.size() * 2 / 3] ^= 0x01;
        writeBytes(path, b);
    };
    const Damage missing = [](const std::string& path) { std::filesystem::remove(path); };
    const struct {
        const char* damage;
        Damage change;
    } damages[] = { { "cut", cut }, { "byte flipped", flipped }, { "missing", missing } };
    // Topics, the Test pool, a Practice database, the language table, the runtime's bitmap font, a splash
    // picture, and the table itself.
    const char* files[] = { "topics.dat", "shuffle_db.dat", "cdb3_1.dat", "en", "vzbmpfnt", "Default@2x_png",
        engine::BundleChecksums::kFileName };
    struct Case {
        std::string name;
        std::function<void(const std::string& dir)> damage;
        std::string file;
    };
    std::vector<Case> cases;
    for (const char* f : files)
        for (const auto& d : damages)
            cases.push_back(
                { std::string(f) + " " + d.damage, [f, &d](const std::string& dir) { d.change(dir + "/" + f); }, f });
    // Inside the pack, the bitmap font's advances and a sound, whose readers take any bytes.
    for (int id : { kFontAdvances, kButtonSound })
        cases.push_back({ "resource " + std::to_string(id) + " flipped",
            [id](const std::string& dir) {
                auto [at, length] = placeOf(dir, id);
                changePack(dir, [&](Bytes& p) { p[at + length / 2] ^= 0x01; });
            },
            "pk0" });

    TempDir work("plimsett-damaged-files-");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> everything;
        std::string line = stopLineOf(work, c.damage, true, &everything);
        EXPECT_NE(line.find("\"" + work.file("bundle") + "/" + c.file + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("the application cannot start"), std::string::npos) << line;
        for (const std::string& said : everything)
            EXPECT_TRUE(said == line || said.find(c.file) == std::string::npos) << said;
    }
}

// What stands in a bundle file's place is judged before a byte of it is read: a FIFO that nothing writes, a
// link to a device and a directory are refused for what they are, the pack that the map's check meets first as
// any other file, and a file of a terabyte (its real bytes first, then holes) for its size, in place of the map,
// the topics and the pack of the sounds alike. Each stops
// the start at once with one line, holding no more memory than a start does: the bound here is only what
// tells a hang, or a read of the whole file, from a refusal.
TEST(DamagedBundle, AFileOfAnotherKindOrAHugeSparseFileStopsStartUpAtOnce)
{
    const auto terabyte = [](const std::string& path) {
        int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        if (ftruncate(fd, off_t(1) << 40) != 0) {
            ASSERT_EQ(ftruncate(fd, off_t(1) << 36), 0);
        }
        close(fd);
    };
    const auto fifo = [](const std::string& p) {
        std::filesystem::remove(p);
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
    };
    const auto device = [](const std::string& p) {
        std::filesystem::remove(p);
        std::filesystem::create_symlink("/dev/zero", p);
    };
    const auto folder = [](const std::string& p) {
        std::filesystem::remove(p);
        std::filesystem::create_directory(p);
    };
    const struct {
        const char* file;
        std::function<void(const std::string& path)> replace;
        const char* words;
    } cases[] = {
        { "en", fifo, "is a FIFO, not a regular file" },
        { "cdb3_1.dat", device, "is a character device, not a regular file" },
        { "shuffle_db.dat", folder, "is a directory, not a regular file" },
        { "pk0", fifo, "is a FIFO, not a regular file" },
        { "pk0", device, "is a character device, not a regular file" },
        { "pk0", folder, "is a directory, not a regular file" },
        { "resmap", terabyte, "bytes, more than the" },
        { "topics.dat", terabyte, "bytes, more than the" },
        { "pk0", terabyte, "bytes, more than the" },
    };
    TempDir work("plimsett-odd-files-");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string dir = work.file("bundle");
        std::filesystem::remove_all(dir);
        std::filesystem::copy(PLIMSETT_BUNDLE_DIR, dir);
        c.replace(dir + "/" + c.file);
        StartUp run = startOn(work, dir, false, std::chrono::seconds(15));
        EXPECT_EQ(run.status, kStartUpFailed) << platformtest::joined(run.everything);
        ASSERT_EQ(run.lines.size(), 1u) << platformtest::joined(run.everything);
        EXPECT_EQ(run.lines[0].rfind("plimsett: bundle file \"" + dir + "/" + c.file + "\" ", 0), 0u) << run.lines[0];
        EXPECT_NE(run.lines[0].find(c.words), std::string::npos) << run.lines[0];
        EXPECT_LT(run.maxRssKb, 1L << 20) << "kilobytes held";
    }
}

TEST(DamagedBundle, AWholeBundleStartsAndPlaysToTheEnd)
{
    TempDir work("plimsett-whole-bundle-");
    std::string dir = work.file("bundle");
    std::filesystem::copy(PLIMSETT_BUNDLE_DIR, dir);
    StartUp run = startOn(work, dir, true);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.lines.empty()) << run.lines[0];
}
