/*
 * Checks the host's path helpers, device-profile table, locale lookup and command-line parser
 * against fixed inputs. Path cases work on real folders under a hosttest::TempDir and on
 * environment variables set through hosttest::ScopedEnv in nested blocks, so each block sees its
 * own values. The other tests are table-driven, each row pairing inputs with the exact fields,
 * locale or error text expected.
 */
#include "HostTestSupport.h"
#include "host/DeviceProfile.h"
#include "host/Options.h"
#include "host/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// Assumes the running test binary is named test_host and sits in the folder executableDir reports.
TEST(Paths, BundleSitsBesideTheExecutable)
{
    std::string dir = host::executableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir[0], '/');
    EXPECT_TRUE(std::filesystem::exists(dir + "/test_host"));
    EXPECT_EQ(host::defaultBundleDir(), dir + "/bundle");
}

// An absolute XDG_DATA_HOME is used as is, so /srv/data gives /srv/data/plimsett; a relative one
// such as relative/data is passed over for HOME's .local/share, exactly as when the variable is
// given as nullptr.
TEST(Paths, DataDirFollowsXdgThenHome)
{
    {
        hosttest::ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(host::defaultDataDir(), "/srv/data/plimsett");
    }
    hosttest::ScopedEnv home("HOME", "/home/quiz");
    {
        hosttest::ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(host::defaultDataDir(), "/home/quiz/.local/share/plimsett");
    }
    hosttest::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(host::defaultDataDir(), "/home/quiz/.local/share/plimsett");
}

// Missing parents (a, b) are made along the way and the last folder gets mode 0700 exactly; a
// second call on the existing directory succeeds, while a regular file, or a path running through
// one, fails with an error naming the path.
TEST(Paths, DataDirIsCreatedPrivate)
{
    hosttest::TempDir dir;
    std::string path = dir.path() + "/a/b/plimsett";
    std::string error;
    ASSERT_TRUE(host::createDataDir(path, error)) << error;
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(host::createDataDir(path, error)) << "an existing directory is fine";

    hosttest::writeFile(dir.file("file"), "x");
    EXPECT_FALSE(host::createDataDir(dir.file("file"), error));
    EXPECT_FALSE(host::createDataDir(dir.file("file/below"), error));
    EXPECT_NE(error.find("file"), std::string::npos);
}

// The folders a start makes are known, so a start that goes no further removes them: one that fails part way
// removes its own at once, and a later removal takes only those still empty and still the ones it made.
TEST(Paths, TheFoldersADataDirStartMakesAreRemovedAgain)
{
    hosttest::TempDir dir;
    std::string error;
    std::string deep = dir.path();
    // Sixty components of about 86 characters make a path of over 5,000 bytes, past the usual
    // 4096-byte limit on a whole path, so creation fails with ENAMETOOLONG's text, and made must
    // stay empty with nothing left on disk.
    for (int i = 0; i < 60; ++i)
        deep += "/folder-with-a-long-name-" + std::to_string(i) + std::string(60, 'x');
    std::vector<host::MadeFolder> made;
    EXPECT_FALSE(host::createDataDir(deep, error, &made));
    EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("folder-with-a-long-name-0" + std::string(60, 'x'))));

    // The path climbs through .. out of a folder that does not exist yet, so a and a/nothere must
    // be made first; made records each folder in creation order with the path as written, not
    // normalised, and removal then takes all three.
    ASSERT_TRUE(host::createDataDir(dir.file("a/nothere/../data"), error, &made)) << error;
    std::vector<std::string> paths;
    for (const host::MadeFolder& f : made)
        paths.push_back(f.path);
    EXPECT_EQ(
        paths, (std::vector<std::string> { dir.file("a"), dir.file("a/nothere"), dir.file("a/nothere/../data") }));
    host::removeMadeFolders(made);
    EXPECT_FALSE(std::filesystem::exists(dir.file("a")));

    // A made folder that holds a file by then stays, and so does another folder put in a made one's place.
    made.clear();
    ASSERT_TRUE(host::createDataDir(dir.file("b/c/d"), error, &made)) << error;
    hosttest::writeFile(dir.file("b/c/d/kept"), "x");
    host::removeMadeFolders(made);
    EXPECT_TRUE(std::filesystem::exists(dir.file("b/c/d/kept")));
    std::filesystem::remove(dir.file("b/c/d/kept"));
    std::filesystem::rename(dir.file("b/c/d"), dir.file("b/moved"));
    std::filesystem::create_directory(dir.file("b/c/d"));
    // This call takes nothing: the new d is not the made one, and c and b still hold d and moved.
    host::removeMadeFolders(made);
    EXPECT_TRUE(std::filesystem::exists(dir.file("b/c/d"))) << "not the folder that was made";
}

// Paths come back relative to the root, folders listed along with their contents, in byte order;
// an empty root and a missing one both give an empty list.
TEST(Paths, ListingIsRecursiveAndRelative)
{
    hosttest::TempDir dir;
    EXPECT_TRUE(host::listDirectoryRecursive(dir.path()).empty());
    EXPECT_TRUE(host::listDirectoryRecursive(dir.file("missing")).empty());
    hosttest::writeFile(dir.file("rs_1"), "x");
    std::filesystem::create_directory(dir.file("outbox"));
    hosttest::writeFile(dir.file("outbox/m.txt"), "x");
    EXPECT_EQ(
        host::listDirectoryRecursive(dir.path()), (std::vector<std::string> { "outbox", "outbox/m.txt", "rs_1" }));
}

// Lookup is by exact, case-sensitive name, so IPHONE and the unlisted ipod-retina give null, and
// the default profile is the one named iphone-retina. In the ipad row the 320x480 output sits
// inside a 768x1024 panel.
TEST(DeviceProfile, TableAndDefault)
{
    struct Case {
        const char* name;
        const char* model;
        const char* machine;
        int width;
        int height;
        bool retina;
        int shift;
        int family;
        int panelWidth;
        int panelHeight;
    };
    // The iPad runs the quiz, an iPhone application, on the phone's screen inside its own.
    const Case cases[] = {
        { "iphone", "iPhone", "iPhone1,2", 320, 480, false, 0, 1, 320, 480 },
        { "iphone-retina", "iPhone", "iPhone3,1", 640, 960, true, 1, 1, 640, 960 },
        { "ipod", "iPod touch", "iPod3,1", 320, 480, false, 0, 0, 320, 480 },
        { "ipad", "iPad", "iPad1,1", 320, 480, false, 0, 2, 768, 1024 },
    };
    for (const Case& c : cases) {
        const host::DeviceProfile* profile = host::findDeviceProfile(c.name);
        ASSERT_TRUE(profile) << c.name;
        EXPECT_STREQ(profile->modelText, c.model);
        EXPECT_STREQ(profile->machine, c.machine);
        EXPECT_EQ(profile->outputWidth, c.width);
        EXPECT_EQ(profile->outputHeight, c.height);
        EXPECT_EQ(profile->retina, c.retina);
        EXPECT_EQ(profile->shiftScale, c.shift);
        EXPECT_EQ(profile->deviceFamily, c.family);
        EXPECT_EQ(profile->panelWidth, c.panelWidth);
        EXPECT_EQ(profile->panelHeight, c.panelHeight);
    }
    EXPECT_FALSE(host::findDeviceProfile("ipod-retina"));
    EXPECT_FALSE(host::findDeviceProfile("IPHONE"));
    EXPECT_STREQ(host::defaultDeviceProfile().name, "iphone-retina");
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset; only
// language and territory are kept, so .UTF-8 and @euro are dropped, and C, C.UTF-8, POSIX or
// nothing at all give en_US.
TEST(DeviceProfile, LocaleFromTheEnvironment)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* locale;
    };
    const Case cases[] = {
        { "de_DE.UTF-8", "fr_FR", "it_IT", "de_DE" },
        { nullptr, "fr_FR@euro", "it_IT", "fr_FR" },
        { "", "", "pt_BR.UTF-8", "pt_BR" },
        { nullptr, nullptr, "C.UTF-8", "en_US" },
        { nullptr, nullptr, "POSIX", "en_US" },
        { nullptr, nullptr, nullptr, "en_US" },
    };
    for (const Case& c : cases) {
        hosttest::ScopedEnv all("LC_ALL", c.all);
        hosttest::ScopedEnv messages("LC_MESSAGES", c.messages);
        hosttest::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(host::localeFromEnvironment(), c.locale);
    }
}

// Valued options accept both --name value and --name=value. Parsing a bare command line into the
// same Options afterwards brings every checked field back to its default (device iphone-retina,
// exitAfterMs -1, empty bundleDir), so a successful parse keeps no earlier values.
TEST(Options, ParsesEveryOptionInBothForms)
{
    const char* argv[] = { "plimsett", "--bundle", "/b", "--data-dir=/d", "--device", "ipad", "--headless",
        "--script=/s.txt", "--frames", "/f", "--exit-after", "2500", "--fixed-step" };
    host::Options options;
    std::string error;
    ASSERT_TRUE(host::parseOptions(int(std::size(argv)), argv, options, error)) << error;
    EXPECT_EQ(options.bundleDir, "/b");
    EXPECT_EQ(options.dataDir, "/d");
    EXPECT_EQ(options.device, "ipad");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scriptPath, "/s.txt");
    EXPECT_EQ(options.framesDir, "/f");
    EXPECT_EQ(options.exitAfterMs, 2500);
    EXPECT_TRUE(options.fixedStep);

    const char* none[] = { "plimsett" };
    ASSERT_TRUE(host::parseOptions(1, none, options, error));
    EXPECT_EQ(options.device, "iphone-retina");
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.exitAfterMs, -1);
    EXPECT_FALSE(options.fixedStep);
    EXPECT_TRUE(options.bundleDir.empty());
}

// Each row must fail with exactly the listed text; 9300000000000000 ms is refused because 100
// years is about 3.16e12 ms, and option names match only in full, so --bundle-dir is unknown
// rather than taken as --bundle.
TEST(Options, RejectsBadCommandLines)
{
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        { { "--device", "nokia" }, "unknown device \"nokia\" (iphone, iphone-retina, ipod or ipad)" },
        { { "--bundle" }, "--bundle needs a value" },
        { { "--bundle=" }, "--bundle needs a value" },
        { { "--exit-after", "soon" }, "--exit-after needs a number of milliseconds" },
        { { "--exit-after", "-1" }, "--exit-after needs a number of milliseconds" },
        { { "--exit-after", "9300000000000000" }, "--exit-after 9300000000000000 is beyond 100 years" },
        { { "--headless=yes" }, "--headless takes no value" },
        { { "--fixed-step=33" }, "--fixed-step takes no value" },
        { { "--bundle-dir", "/x" }, "unknown option \"--bundle-dir\"" },
        { { "extra" }, "unknown option \"extra\"" },
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv { "plimsett" };
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        host::Options options;
        // A value no parse would produce, so any write to options on a failing parse shows up in
        // the check below.
        options.device = "kept";
        std::string error;
        EXPECT_FALSE(host::parseOptions(int(argv.size()), argv.data(), options, error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(options.device, "kept");
    }
}
