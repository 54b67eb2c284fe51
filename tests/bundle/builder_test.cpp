/*
 * Runs the bundle tool as a child process on a generated content folder, then checks what it wrote
 * with checkBundle. One test builds twice and compares every file and the check's notes. Another
 * copies a good bundle, damages one or more files per case and looks for the fault text the check
 * reports. A third feeds incomplete content and expects exit status 1 with messages and no
 * resource map, and the last checks an already built bundle when one exists. The helpers read and
 * rewrite the resource map, the pack, the databases and the rasters with the bundle library's own
 * encoders.
 */
#include "Bytes.h"
#include "Png.h"
#include "QuestionDb.h"
#include "ResourceMap.h"
#include "Roles.h"
#include "Validator.h"

#include "TempDir.h"
#include "java/io/FilePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace bundle;

namespace {

// A small but complete content folder: 14 fields of 2 sets of 15 sums, and 80 Test-only ones (500 in all).
void writeFixture(const std::string& dir, int categories = 14)
{
    ::mkdir(dir.c_str(), 0755);
    ::mkdir((dir + "/categories").c_str(), 0755);
    // n counts blocks across all files, and a = 2 + n % 37 with b = 3 + n / 37 keeps each pair
    // different: block 0 asks 2 plus 3, with 5 right and 6 and 4 wrong, and block 37 asks 2 plus
    // 4.
    int n = 0;
    auto block = [&](std::ofstream& out) {
        int a = 2 + n % 37, b = 3 + n / 37;
        ++n;
        out << "Q: What is " << a << " plus " << b << "?\n"
            << "A: " << a + b << "\nW: " << a + b + 1 << "\nW: " << a + b - 1 << "\n"
            << "E: Adding " << b << " to " << a << " gives " << a + b << ".\n\n";
    };
    // A count below 14 gives the incomplete content that the build must refuse.
    for (int c = 0; c < categories; ++c) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/categories/%02d-field.txt", dir.c_str(), c + 1);
        std::ofstream out(name);
        out << "# fixture\ncategory: Field " << c + 1 << "\n\n";
        for (int s = 0; s < 2; ++s) {
            out << "subsection: Set " << s + 1 << "\n\n";
            for (int q = 0; q < 15; ++q)
                block(out);
        }
    }
    std::ofstream pool(dir + "/test-pool.txt");
    for (int q = 0; q < 80; ++q)
        block(pool);
}

struct ToolRun {
    int status;
    std::string errors;
};

ToolRun runTool(const std::string& args, const std::string& scratch)
{
    // stderr goes to a file in the scratch folder so it can be shown on failure, stdout is
    // dropped, and leak detection is off in the child.
    std::string log = scratch + "/stderr.txt";
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" PLIMSETT_BUNDLE_TOOL "' --art '" PLIMSETT_BUNDLE_ART "' " + args
        + " >/dev/null 2>'" + log + "'";
    int raw = std::system(cmd.c_str());
    Bytes err = fileExists(log) ? readFile(log) : Bytes {};
    // A real exit status is returned only when the child exited normally; a signal gives -1, and a
    // missing log gives empty errors.
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end()) };
}

std::vector<std::string> listFiles(const std::string& dir)
{
    std::vector<std::string> names;
    // Names starting with '.' are skipped, which drops "." and ".."; sorting makes two listings
    // comparable whatever order readdir returns.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

// Puts new bytes behind resource id: appended to the pack, the map pointing there.
void replaceResource(const std::string& dir, int id, const Bytes& bytes)
{
    ResourceMap map = decodeResourceMap(readFile(dir + "/resmap"));
    Bytes pack = readFile(dir + "/pk0");
    // The entry becomes block 0, at an offset from block 0's start equal to the old end of the
    // pack, with the new length; block 0 then grows to reach the new end of the pack.
    map.resources[size_t(id)] = { 0, int32_t(pack.size()) - map.blocks[0].offset, int32_t(bytes.size()) };
    pack.insert(pack.end(), bytes.begin(), bytes.end());
    map.blocks[0].length = int32_t(pack.size()) - map.blocks[0].offset;
    writeFile(dir + "/pk0", pack);
    writeFile(dir + "/resmap", encodeResourceMap(map));
}

// The bytes behind resource id in pk0.
Bytes resourceBytes(const std::string& dir, int id)
{
    ResourceMap map = decodeResourceMap(readFile(dir + "/resmap"));
    Bytes pack = readFile(dir + "/pk0");
    const auto& r = map.resources[size_t(id)];
    // A resource offset counts from the start of its block, not from the start of the pack.
    auto start = pack.begin() + map.blocks[size_t(r.block)].offset + r.offset;
    return Bytes(start, start + r.length);
}

// Writes v little-endian from byte at onwards, the byte order of RIFF size fields.
void putLe32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A database with one question changed; the rest as built.
void rewriteQuestion(const std::string& file, size_t index, const std::function<void(Question&)>& change)
{
    // Every record is decoded and encoded again, so only the changed question differs; the sixth
    // field is left empty.
    std::vector<Question> questions;
    for (const DbRecord& r : decodeDatabase(readFile(file)))
        questions.push_back({ r.question, r.right, r.wrong1, r.wrong2, r.explanation, "" });
    change(questions[index]);
    writeFile(file, encodeDatabase(questions));
}

Raster filled(int w, int h, uint8_t alpha)
{
    Raster r(w, h);
    // Four bytes per pixel in RGBA order: alpha 255 makes an opaque picture, and 128 makes a
    // half-transparent one.
    for (size_t i = 0; i < r.rgba.size(); i += 4) {
        r.rgba[i] = 40;
        r.rgba[i + 1] = 60;
        r.rgba[i + 2] = 90;
        r.rgba[i + 3] = alpha;
    }
    return r;
}

// A database whose first question carries the given texts; the rest as in the fixture.
void rewriteFirstQuestion(const std::string& file, const std::string& question, const std::string& explanation)
{
    std::vector<DbRecord> records = decodeDatabase(readFile(file));
    std::vector<Question> questions;
    for (const DbRecord& r : records)
        questions.push_back({ r.question, r.right, r.wrong1, r.wrong2, r.explanation, "" });
    questions[0].question = question;
    questions[0].explanation = explanation;
    writeFile(file, encodeDatabase(questions));
}

} // namespace

TEST(BundleBuild, TwoBuildsAreByteIdenticalAndPassTheCheck)
{
    testsupport::TempDir tmp("bundle-build-");
    writeFixture(tmp.file("content"));
    // Both builds get the same content, so any difference in file list or bytes below fails.
    for (const char* out : { "a", "b" }) {
        ToolRun r = runTool("--content '" + tmp.file("content") + "' --out '" + tmp.file(out) + "'", tmp.path());
        ASSERT_EQ(r.status, 0) << r.errors;
    }
    std::vector<std::string> files = listFiles(tmp.file("a"));
    EXPECT_EQ(files, listFiles(tmp.file("b")));
    for (const char* must :
        { "resmap", "pk0", "en", "topics.dat", "shuffle_db.dat", "cdb0_0.dat", "cdb13_1.dat", "Default_png",
            "Default@2x_png", "mq_loading_anim_01_LOW_png", "mq_loading_anim_08_HIGH_png", "checksums" })
        EXPECT_TRUE(std::count(files.begin(), files.end(), must)) << must;
    // 14 categories of 2 sets each give 28 category databases.
    EXPECT_EQ(
        std::count_if(files.begin(), files.end(), [](const std::string& f) { return f.rfind("cdb", 0) == 0; }), 28);
    for (const std::string& f : files)
        EXPECT_TRUE(readFile(tmp.file("a/" + f)) == readFile(tmp.file("b/" + f))) << f << " differs between builds";

    // The notes carry counts of what the check read, and each must match this fixture's build.
    CheckReport report = checkBundle(tmp.file("a"));
    EXPECT_TRUE(report.faults.empty()) << joined(report.faults);
    std::string notes = joined(report.notes);
    EXPECT_NE(notes.find("313 of 313 resource ids resolve"), std::string::npos) << notes;
    EXPECT_NE(notes.find("268 pictures decode"), std::string::npos) << notes;
    EXPECT_NE(notes.find("21 sounds decode"), std::string::npos) << notes;
    EXPECT_NE(notes.find("5 fade scripts"), std::string::npos) << notes;
    EXPECT_NE(notes.find("30 level thresholds"), std::string::npos) << notes;
    EXPECT_NE(notes.find("Test pool of 500"), std::string::npos) << notes;
}

TEST(BundleBuild, TheCheckNamesTheDamagedFile)
{
    testsupport::TempDir tmp("bundle-check-");
    writeFixture(tmp.file("content"));
    // The good bundle is built once and then copied for each case.
    ToolRun r = runTool("--content '" + tmp.file("content") + "' --out '" + tmp.file("good") + "'", tmp.path());
    ASSERT_EQ(r.status, 0) << r.errors;

    // Damages in different files do not hide one another, so some cases carry several; each check of a whole
    // bundle takes seconds.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        std::vector<const char*> expect;
        std::vector<const char*> forbid = {};
    };
    // Keeps at most keep bytes; a file already shorter stays whole.
    auto truncate = [](const std::string& path, size_t keep) {
        Bytes b = readFile(path);
        b.resize(std::min(keep, b.size()));
        writeFile(path, b);
    };
    const Case cases[] = {
        { "short resource map", [&](const std::string& d) { truncate(d + "/resmap", 100); },
            { "resmap: resource map \"", "it ends inside the resource entries" } },
        { "resource map with a byte after its tables",
            [](const std::string& d) {
                Bytes b = readFile(d + "/resmap");
                b.push_back(0);
                writeFile(d + "/resmap", b);
            },
            { "resmap: 1 bytes after the last table" } },
        { "short pack", [&](const std::string& d) { truncate(d + "/pk0", 1000); },
            { "pk0: holds 1000 bytes but its blocks reach byte" } },
        { "damaged resources",
            [](const std::string& d) {
                replaceResource(d, 3, encodePng(filled(64, 32, 255)));
                replaceResource(d, 77, encodePng(filled(10, 10, 255)));
                // A file that starts like a PNG but holds nothing after that.
                replaceResource(d, 220, { 0x89, 'P', 'N', 'G', 0, 0, 0, 0 });
                replaceResource(d, 108, encodePng(filled(320, 480, 128)));
                // 116 zero bytes, four short of the 120 that 30 levels need.
                replaceResource(d, 0, Bytes(116, 0));
            },
            { "font 1: its glyph sheet is not header form kind 2 with a cell table",
                "GAME_INFOBOX (resource 77): is 10x10, its role needs 230x286",
                "GAME_INFOBOX (resource 220): does not decode in the engine's image cache",
                "COMPLETE_BG (resource 108): is a screen background but has transparent pixels",
                "thresholds (resource 0): 116 bytes; 30 levels need 120" } },
        { "damaged files",
            [&](const std::string& d) {
                Bytes en = readFile(d + "/en");
                // Byte 2 is the flag byte of text 0, right after the 16-bit text count.
                en[2] = 7; // three bytes per character
                writeFile(d + "/en", en);
                ::unlink((d + "/cdb3_1.dat").c_str());
                writeFile(d + "/cdb3_2.dat", { 0, 0 });
                // Cutting 3 bytes leaves the last of the 15 questions incomplete.
                truncate(d + "/cdb0_1.dat", readFile(d + "/cdb0_1.dat").size() - 3);
                ::unlink((d + "/Default@2x_png").c_str());
                writeFile(d + "/mq_loading_anim_03_LOW_png", { 'G', 'I', 'F' });
            },
            { "en: text 0 is damaged", "cdb3_1.dat: is missing", "cdb3_2.dat: is not named by topics.dat",
                "cdb0_1.dat: declares 15 questions but only 14 lie whole inside the file",
                "Default@2x_png: is missing or does not decode (the quiz opens it as \"/Default@2x.png\")",
                "mq_loading_anim_03_LOW_png: is missing or does not decode" } },
        { "sounds whose sizes disagree with their bytes",
            [](const std::string& d) {
                Bytes cut = resourceBytes(d, kFirstSoundId);
                // The first sound loses its last 100 bytes, so its data chunk still claims the old
                // length.
                cut.resize(cut.size() - 100);
                putLe32(cut, 4, uint32_t(cut.size() - 8)); // a RIFF size that agrees; the data chunk does not
                replaceResource(d, kFirstSoundId, cut);
                Bytes riff = resourceBytes(d, kFirstSoundId + 1);
                // The second sound's RIFF size becomes its whole length, 8 more than the bytes
                // that follow the size field.
                putLe32(riff, 4, uint32_t(riff.size()));
                replaceResource(d, kFirstSoundId + 1, riff);
            },
            { "sound 292: its \"data\" chunk claims", "sound 293: its RIFF size is" } },
        { "answers and questions that read the same",
            [](const std::string& d) {
                // Answers that differ only by surrounding spaces or by letter case count as the
                // same, and so does a question with a trailing space.
                rewriteQuestion(d + "/cdb1_0.dat", 0, [](Question& q) { q.wrong1 = " " + q.right + " "; });
                rewriteQuestion(d + "/cdb1_1.dat", 0, [](Question& q) {
                    q.wrong1 = "Same Words";
                    q.wrong2 = "same words";
                });
                // The pool is read before the rewrite so that question 2's text can be copied into
                // question 7.
                std::vector<DbRecord> pool = decodeDatabase(readFile(d + "/shuffle_db.dat"));
                rewriteQuestion(d + "/shuffle_db.dat", 7, [&](Question& q) { q.question = pool[2].question + " "; });
            },
            { "cdb1_0.dat question 0: two answers are the same", "cdb1_1.dat question 0: two answers are the same",
                "shuffle_db.dat question 7: repeats question 2 of the Test pool" } },
        // The main font's sheet cut in half: its entry stays free and the numbers font's sheet lands in it.
        { "glyph sheet cut short",
            [](const std::string& d) {
                Bytes sheet = resourceBytes(d, 3);
                sheet.resize(sheet.size() / 2);
                replaceResource(d, 3, sheet);
            },
            { "font 1: its glyph sheet does not decode" }, { "font 1: its glyph sheet has" } },
        // Start-up's comparison with the builder's table: a change no reader could see, and no table at all.
        { "a byte changed after the build",
            [](const std::string& d) {
                Bytes b = readFile(d + "/cdb5_0.dat");
                b[b.size() / 2] ^= 0x01;
                writeFile(d + "/cdb5_0.dat", b);
            },
            { "/cdb5_0.dat\" is damaged: its checksum differs from the one it was built with" } },
        { "no table of checksums", [](const std::string& d) { ::unlink((d + "/checksums").c_str()); },
            { "/checksums\" is missing" } },
        { "small Test pool",
            [](const std::string& d) { writeFile(d + "/shuffle_db.dat", readFile(d + "/cdb0_0.dat")); },
            { "shuffle_db.dat: 15 questions" } },
        { "topics with a 15th entry",
            [](const std::string& d) {
                Bytes b = readFile(d + "/topics.dat");
                // One byte after the 14th category.
                b.push_back(0);
                writeFile(d + "/topics.dat", b);
            },
            { "topics.dat: 1 bytes after the 14th category" } },
        { "texts the quiz would show wrongly",
            [](const std::string& d) {
                std::string many;
                for (int i = 0; i < 30; ++i)
                    many += "Words fill lines. ";
                // The first question holds a four-byte UTF-8 sequence; the second holds a lone
                // 0xE9, so its first bad byte is at index 3 after "Caf".
                rewriteFirstQuestion(d + "/cdb2_0.dat", "Which \xF0\x9F\x98\x80?", "So.");
                rewriteFirstQuestion(d + "/cdb2_1.dat", "Caf\xE9?", "So.");
                // 30 repeats of an 18-character sentence make a question too long to show.
                rewriteFirstQuestion(d + "/cdb4_0.dat", many + "Which?", "So.");
            },
            { "cdb2_0.dat question 0: the question holds a character the quiz cannot read",
                "cdb2_1.dat question 0: the question is not UTF-8 (byte 3)",
                "cdb4_0.dat question 0: the question takes" } },
    };
    // The check records the bundle directory for the engine's readers and puts the caller's back.
    setAppPathIs("/elsewhere");
    // Each case works on its own copy of the good bundle, named by the case's index, so damages
    // never add up across cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = tmp.file(std::string("damaged-") + std::to_string(&c - cases));
        ::mkdir(dir.c_str(), 0755);
        for (const std::string& f : listFiles(tmp.file("good")))
            writeFile(dir + "/" + f, readFile(tmp.file("good/" + f)));
        c.damage(dir);
        CheckReport report = checkBundle(dir);
        for (const char* e : c.expect)
            EXPECT_NE(joined(report.faults).find(e), std::string::npos) << "missing \"" << e << "\" in:\n"
                                                                        << joined(report.faults);
        for (const char* e : c.forbid)
            EXPECT_EQ(joined(report.faults).find(e), std::string::npos) << "wrongly \"" << e << "\" in:\n"
                                                                        << joined(report.faults);
        // After each case the check must have put the caller's path back.
        EXPECT_STREQ(appPathIs(), "/elsewhere");
    }
    // Clears the recorded path for later tests.
    setAppPathIs("");
}

TEST(BundleBuild, IncompleteContentFailsWithMessagesNotACrash)
{
    testsupport::TempDir tmp("bundle-content-");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::vector<const char*> expect;
    };
    auto append = [](const std::string& path, const std::string& text) { std::ofstream(path, std::ios::app) << text; };
    // For "three fields so far", 3 files of 30 sums plus the 80 pool questions make the 170 in the
    // message.
    const Case cases[] = {
        { "no content folder", [](const std::string&) {}, { "no such folder" } },
        { "three fields so far", [](const std::string& d) { writeFixture(d, 3); },
            { "3 category files; the quiz has exactly 14", "the Test pool holds 170" } },
        { "a block cut short",
            [&](const std::string& d) {
                writeFixture(d);
                append(d + "/categories/02-field.txt", "Q: Unfinished?\nA: yes\nW: no\n");
            },
            { "02-field.txt:", "unfinished question block" } },
        { "answers out of order",
            [&](const std::string& d) {
                writeFixture(d);
                append(d + "/test-pool.txt", "Q: Which?\nW: a\nA: b\n");
            },
            { "test-pool.txt:", "expected \"A:\" here" } },
        { "an answer too wide to break",
            [&](const std::string& d) {
                writeFixture(d);
                append(d + "/test-pool.txt",
                    "\nQ: Long?\nA: Pneumonoultramicroscopicsilicovolcanoconiosis\nW: b\nW: c\nE: d.\n");
            },
            { "test-pool.txt:", "px wide" } },
        { "a character no font holds",
            [&](const std::string& d) {
                writeFixture(d);
                append(d + "/test-pool.txt",
                    "\nQ: Which city is \xE6\x9D\xB1\xE4\xBA\xAC?\nA: Tokyo\nW: Kyoto\nW: Osaka\nE: It is Tokyo.\n");
            },
            { "U+6771" } },
        { "the same answer twice",
            [&](const std::string& d) {
                writeFixture(d);
                append(d + "/test-pool.txt", "\nQ: Pick?\nA: same\nW: same\nW: other\nE: Same.\n");
            },
            { "the three answers must differ" } },
    };
    // Each case gets a fresh content folder, and all cases share one output folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = tmp.file(std::string("content-") + std::to_string(&c - cases));
        c.make(content);
        ToolRun r = runTool("--content '" + content + "' --out '" + tmp.file("out") + "'", tmp.path());
        EXPECT_EQ(r.status, 1) << r.errors;
        for (const char* e : c.expect)
            EXPECT_NE(r.errors.find(e), std::string::npos) << "missing \"" << e << "\" in:\n" << r.errors;
        // A failed build must not leave a resource map in the output folder.
        EXPECT_FALSE(fileExists(tmp.file("out/resmap")));
    }
}

TEST(BundleBuild, TheBuiltBundlePassesTheCheck)
{
    // Skips unless a bundle was built into the configured folder.
    if (!fileExists(PLIMSETT_BUILT_BUNDLE "/resmap"))
        GTEST_SKIP() << "no bundle built in " PLIMSETT_BUILT_BUNDLE;
    CheckReport report = checkBundle(PLIMSETT_BUILT_BUNDLE);
    EXPECT_TRUE(report.faults.empty()) << joined(report.faults);
}
