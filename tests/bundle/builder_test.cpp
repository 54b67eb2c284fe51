#include "Bytes.h"
#include "Validator.h"

#include "TempDir.h"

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
    int n = 0;
    auto block = [&](std::ofstream& out) {
        int a = 2 + n % 37, b = 3 + n / 37;
        ++n;
        out << "Q: What is " << a << " plus " << b << "?\n"
            << "A: " << a + b << "\nW: " << a + b + 1 << "\nW: " << a + b - 1 << "\n"
            << "E: Adding " << b << " to " << a << " gives " << a + b << ".\n\n";
    };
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
    std::string log = scratch + "/stderr.txt";
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" PLIMSETT_BUNDLE_TOOL "' --art '" PLIMSETT_BUNDLE_ART "' " + args
        + " >/dev/null 2>'" + log + "'";
    int raw = std::system(cmd.c_str());
    Bytes err = fileExists(log) ? readFile(log) : Bytes {};
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end()) };
}

std::vector<std::string> listFiles(const std::string& dir)
{
    std::vector<std::string> names;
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

} // namespace

TEST(BundleBuild, TwoBuildsAreByteIdenticalAndPassTheCheck)
{
    testsupport::TempDir tmp("bundle-build-");
    writeFixture(tmp.file("content"));
    for (const char* out : { "a", "b" }) {
        ToolRun r = runTool("--content '" + tmp.file("content") + "' --out '" + tmp.file(out) + "'", tmp.path());
        ASSERT_EQ(r.status, 0) << r.errors;
    }
    std::vector<std::string> files = listFiles(tmp.file("a"));
    EXPECT_EQ(files, listFiles(tmp.file("b")));
    for (const char* must : { "resmap", "pk0", "en", "topics.dat", "shuffle_db.dat", "cdb0_0.dat", "cdb13_1.dat",
             "Default_png", "Default@2x_png", "mq_loading_anim_01_LOW_png", "mq_loading_anim_08_HIGH_png" })
        EXPECT_TRUE(std::count(files.begin(), files.end(), must)) << must;
    EXPECT_EQ(
        std::count_if(files.begin(), files.end(), [](const std::string& f) { return f.rfind("cdb", 0) == 0; }), 28);
    for (const std::string& f : files)
        EXPECT_TRUE(readFile(tmp.file("a/" + f)) == readFile(tmp.file("b/" + f))) << f << " differs between builds";

    CheckReport report = checkBundle(tmp.file("a"));
    EXPECT_TRUE(report.faults.empty()) << joined(report.faults);
    std::string notes = joined(report.notes);
    EXPECT_NE(notes.find("313 of 313 resource ids resolve"), std::string::npos) << notes;
    EXPECT_NE(notes.find("266 pictures decode"), std::string::npos) << notes;
    EXPECT_NE(notes.find("21 sounds decode"), std::string::npos) << notes;
    EXPECT_NE(notes.find("5 fade scripts"), std::string::npos) << notes;
    EXPECT_NE(notes.find("30 level thresholds"), std::string::npos) << notes;
    EXPECT_NE(notes.find("Test pool of 500"), std::string::npos) << notes;
}

TEST(BundleBuild, TheCheckNamesTheDamagedFile)
{
    testsupport::TempDir tmp("bundle-check-");
    writeFixture(tmp.file("content"));
    ToolRun r = runTool("--content '" + tmp.file("content") + "' --out '" + tmp.file("good") + "'", tmp.path());
    ASSERT_EQ(r.status, 0) << r.errors;

    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        const char* expect;
    };
    auto truncate = [](const std::string& path, size_t keep) {
        Bytes b = readFile(path);
        b.resize(std::min(keep, b.size()));
        writeFile(path, b);
    };
    const Case cases[] = {
        { "short resource map", [&](const std::string& d) { truncate(d + "/resmap", 100); },
            "resmap: resource count 313 does not fit the file" },
        { "short pack", [&](const std::string& d) { truncate(d + "/pk0", 1000); }, "runs past its block or the pack" },
        { "missing database", [](const std::string& d) { ::unlink((d + "/cdb3_1.dat").c_str()); }, "cdb3_1.dat: " },
        { "leftover database",
            [](const std::string& d) {
                writeFile(d + "/cdb3_2.dat", { 0, 0 });
            },
            "cdb3_2.dat: is not named by topics.dat" },
        { "small Test pool",
            [](const std::string& d) { writeFile(d + "/shuffle_db.dat", readFile(d + "/cdb0_0.dat")); },
            "shuffle_db.dat: 15 questions" },
        { "topics with a 15th entry",
            [](const std::string& d) {
                Bytes b = readFile(d + "/topics.dat");
                b.push_back(0);
                writeFile(d + "/topics.dat", b);
            },
            "topics.dat: 1 bytes after" },
        { "missing splash", [](const std::string& d) { ::unlink((d + "/Default@2x_png").c_str()); }, "Default@2x_png" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = tmp.file(std::string("damaged-") + std::to_string(&c - cases));
        ::mkdir(dir.c_str(), 0755);
        for (const std::string& f : listFiles(tmp.file("good")))
            writeFile(dir + "/" + f, readFile(tmp.file("good/" + f)));
        c.damage(dir);
        CheckReport report = checkBundle(dir);
        EXPECT_NE(joined(report.faults).find(c.expect), std::string::npos) << joined(report.faults);
    }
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = tmp.file(std::string("content-") + std::to_string(&c - cases));
        c.make(content);
        ToolRun r = runTool("--content '" + content + "' --out '" + tmp.file("out") + "'", tmp.path());
        EXPECT_EQ(r.status, 1) << r.errors;
        for (const char* e : c.expect)
            EXPECT_NE(r.errors.find(e), std::string::npos) << "missing \"" << e << "\" in:\n" << r.errors;
        EXPECT_FALSE(fileExists(tmp.file("out/resmap")));
    }
}

TEST(BundleBuild, TheBuiltBundlePassesTheCheck)
{
    if (!fileExists(PLIMSETT_BUILT_BUNDLE "/resmap"))
        GTEST_SKIP() << "no bundle built in " PLIMSETT_BUILT_BUNDLE;
    CheckReport report = checkBundle(PLIMSETT_BUILT_BUNDLE);
    EXPECT_TRUE(report.faults.empty()) << joined(report.faults);
}
