/*
 * Tests how file names become paths and how the file streams and the shared `FileSystem` behave on
 * top of that mapping. `FileRoots` sets up a root, a bundle directory and a data directory for
 * each test. Read-side names starting with "/" resolve into the bundle and others into the data
 * directory, with a trailing lower-case ".png" rewritten to "_png" on the `File` side only. Data
 * names that would leave the data directory are refused by every operation. Output failures
 * surface through `writeErrorOccurred` rather than exceptions. `FileFaults` injects failures into
 * write, fsync and rename calls, and `FaultsOff` disarms it when a test's scope ends.
 */
#include "java/io/File.h"
#include "ClasslibTestSupport.h"
#include "java/io/DirectoryFileList.h"
#include "java/io/FileFaults.h"
#include "java/io/FileInputStream.h"
#include "java/io/FileOutputStream.h"
#include "java/io/FileSystem.h"
#include "java/lang/Class.h"
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace java::io;
using classlibtest::bytes;
using classlibtest::FileRoots;
using classlibtest::text;
using classlibtest::unsignedBytes;
using java::lang::String;

namespace {

// Builds the name from raw bytes, so tests can pass names that are not valid text.
JavaPtr<String> name(const std::string& bytes) { return stringFromBytes(bytes); }

// Answers the resolved path, or the empty string when the name is refused.
std::string pathOf(const std::string& fileName) { return text(jnew<File>(name(fileName))->path); }

JavaPtr<FileInputStream> openInput(const std::string& fileName)
{
    return jnew<FileInputStream>(jnew<File>(name(fileName)));
}

// Converts the file system's recursive listing of the data directory into plain strings for
// comparison.
std::vector<std::string> listing()
{
    JavaPtr<JArray<JavaPtr<String>>> names = FileSystem::getFileSystem()->listFilenames();
    std::vector<std::string> out;
    for (int i = 0; i < names->length; ++i)
        out.push_back(text(names->data[i]));
    return out;
}

// Lowers the process's file-size limit for its lifetime; writes beyond it fail with EFBIG instead of a signal.
class FileSizeLimit {
public:
    // Saves the old limit and old handler first so the destructor can put back exactly what was
    // there; only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the limit before the handler, so SIGXFSZ is still ignored while the old limit comes
    // back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved {};
    void (*m_oldHandler)(int) = nullptr;
};

// Disarms fault injection on scope exit, including when an `ASSERT` leaves the test early, so no
// later test inherits armed faults.
struct FaultsOff {
    ~FaultsOff() { FileFaults::disarm(); }
};

} // namespace

TEST(File, MapsNamesIntoTheBundleAndTheDataDirectory)
{
    FileRoots roots;
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        { "/topics.dat", roots.bundle() + "/topics.dat" },
        { "rs_1", roots.data() + "/rs_1" },
        { "/a.png", roots.bundle() + "/a_png" },
        { "b.png", roots.data() + "/b_png" },
        { "/c.PNG", roots.bundle() + "/c.PNG" },
        { "d.png.bak", roots.data() + "/d.png.bak" },
        { "/../up.png", roots.bundle() + "/../up_png" },
        { "\\u0041", roots.data() + "/\\u0041" },
        { "caf\xC3\xA9", roots.data() + "/caf\xC3\xA9" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathOf(c.name), c.path) << c.name;

    // The writing side never looks in the bundle and never rewrites ".png".
    EXPECT_EQ(text(jnew<FileOutputStream>(name("/x.png"))->path), roots.data() + "/x.png");
    // Without a leading slash the output side likewise resolves into the data directory.
    EXPECT_EQ(text(jnew<FileOutputStream>(name("x"))->path), roots.data() + "/x");
}

TEST(File, DataNamesThatLeaveTheDirectoryAreRefused)
{
    FileRoots roots;
    FileRoots::writeFile(roots.root() + "/secret", "outside");
    // Each name climbs out of the data directory; every read, test, delete, rename and write on it
    // must fail without touching the file placed beside that directory.
    for (const char* escape : { "../secret", "a/../../secret", ".." }) {
        EXPECT_EQ(pathOf(escape), "") << escape;
        EXPECT_FALSE(openInput(escape)->opened) << escape;
        EXPECT_FALSE(FileSystem::getFileSystem()->fileExists(name(escape))) << escape;
        EXPECT_FALSE(FileSystem::getFileSystem()->deleteFile(name(escape))) << escape;
        EXPECT_FALSE(FileSystem::getFileSystem()->renameFile(name(escape), name("stolen"))) << escape;
        JavaPtr<FileOutputStream> out = jnew<FileOutputStream>(name(escape));
        out->write(1);
        out->close();
        EXPECT_TRUE(out->writeErrorOccurred()) << escape;
    }
    EXPECT_EQ(FileRoots::readFile(roots.root() + "/secret"), "outside");
    // No bytes of the secret arrived under "stolen", so no refused rename moved it in.
    EXPECT_TRUE(FileRoots::readFile(roots.data() + "/stolen").empty());

    // Without a recorded data directory a name would become a path from the file-system root.
    setSavePathIs("");
    // With no data directory recorded, every data name resolves to the empty path and writes
    // report an error.
    EXPECT_EQ(pathOf("etc"), "");
    JavaPtr<FileOutputStream> out = jnew<FileOutputStream>(name("x"));
    out->write(1);
    EXPECT_TRUE(out->writeErrorOccurred());
}

TEST(FileInputStream, ReadsSkipsAndResets)
{
    FileRoots roots;
    FileRoots::writeFile(roots.bundle() + "/ten", "0123456789");
    JavaPtr<FileInputStream> in = openInput("/ten");
    ASSERT_TRUE(in->opened);
    EXPECT_EQ(in->fileLength, 10);
    JavaPtr<JArray<signed char>> b = new JArray<signed char>(4);
    // Here a zero-length read and a read starting at the array's end both answer -1, not 0.
    EXPECT_EQ(in->read(b, 0, 0), -1);
    EXPECT_EQ(in->read(b, 4, 5), -1);
    // Reading five bytes from offset 2 of a four-byte array is cut to two, storing '0' and '1' in
    // b[2..3]. The next full read then overwrites b with '2'..'5', leaving the position at 6.
    EXPECT_EQ(in->read(b, 2, 5), 2) << "a request is cut to the array's end";
    EXPECT_EQ(in->read(b, 0, 4), 4);
    EXPECT_EQ(unsignedBytes(b), (std::vector<int> { '2', '3', '4', '5' }));
    EXPECT_EQ(in->getReadPos(), 6);
    EXPECT_EQ(in->available(), 4);
    // Only four bytes remain after position 6, so `skip(100)` reports 4.
    EXPECT_EQ(in->skip(100), 4);
    EXPECT_EQ(in->available(), 0);
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->read(b), -1);
    // `reset` returns to the file's start, so the next read gives '0' again.
    in->reset();
    EXPECT_EQ(in->read(), '0');
    EXPECT_EQ(in->getReadPos(), 1);
    EXPECT_THROW(in->read(b, -1, 2), java::lang::IndexOutOfBoundsException);
    in->close();
    // A second `close` must not fail, and reads after it answer -1.
    in->close();
    EXPECT_FALSE(in->opened);
    EXPECT_EQ(in->read(), -1);
}

TEST(FileInputStream, MissingFilesAndDirectoriesGiveAClosedStream)
{
    FileRoots roots;
    std::filesystem::create_directory(roots.data() + "/folder");
    std::filesystem::create_directory(roots.bundle() + "/folder");
    // Missing names and directories, on both the bundle and data side, yield an unopened stream
    // that acts as empty and a `File` length of 0.
    for (const char* missing : { "/nothing", "nothing", "folder", "/folder" }) {
        JavaPtr<FileInputStream> in = openInput(missing);
        EXPECT_FALSE(in->opened) << missing;
        EXPECT_EQ(in->fileLength, 0) << missing;
        EXPECT_EQ(in->available(), 0) << missing;
        EXPECT_EQ(in->read(), -1) << missing;
        EXPECT_EQ(in->read(new JArray<signed char>(10), 0, 10), -1) << missing;
        EXPECT_EQ(in->skip(5), 0) << missing;
        in->reset();
        EXPECT_EQ(in->getReadPos(), 0) << missing;
        in->close();
        EXPECT_EQ(jnew<File>(name(missing))->length(), 0) << missing;
    }
    EXPECT_FALSE(FileSystem::getFileSystem()->fileExists(name("folder")));
}

TEST(Class, GetResourceAsStreamOpensBundleFilesOrAnswersNull)
{
    FileRoots roots;
    FileRoots::writeFile(roots.bundle() + "/a_png", "PNG");
    JavaPtr<java::lang::Class> c = jnew<java::lang::Object>()->getClass();
    // "/a.png" maps to bundle file "a_png", so the resource is found under its rewritten name.
    JavaPtr<InputStream> in = c->getResourceAsStream(name("/a.png"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->read(), 'P');
    EXPECT_EQ(in->available(), 2);
    EXPECT_EQ(jnew<File>(name("/a.png"))->length(), 3);
    EXPECT_FALSE(c->getResourceAsStream(name("/missing")));
    // An empty name and a null name both give a null stream instead of an exception.
    EXPECT_FALSE(c->getResourceAsStream(name("")));
    EXPECT_FALSE(c->getResourceAsStream(nullptr));
}

TEST(FileOutputStream, OpensLazilyReplacesAndAppendsAfterFlush)
{
    FileRoots roots;
    std::string target = roots.data() + "/store";
    FileRoots::writeFile(target, "old contents");

    // No file is opened until the first write, so closing unwritten leaves the old contents.
    JavaPtr<FileOutputStream> untouched = jnew<FileOutputStream>(name("store"));
    untouched->close();
    EXPECT_EQ(FileRoots::readFile(target), "old contents") << "closed without a write";
    EXPECT_FALSE(untouched->writeErrorOccurred());

    JavaPtr<FileOutputStream> out = jnew<FileOutputStream>(name("store"));
    // The first write replaces the old contents. The slice at offset 1, length 2 adds "bc", and
    // `flush` pushes the buffered bytes to disk.
    out->write('a');
    out->write(bytes({ 'x', 'b', 'c', 'y' }), 1, 2);
    out->flush();
    EXPECT_EQ(FileRoots::readFile(target), "abc");
    out->write('d');
    out->close();
    EXPECT_EQ(FileRoots::readFile(target), "abcd") << "a write after flush keeps the earlier bytes";
    EXPECT_FALSE(out->writeErrorOccurred());
    // Bounds are still checked after `close`: length 2 on a one-byte array throws.
    EXPECT_THROW(out->write(bytes({ 1 }), 0, 2), java::lang::IndexOutOfBoundsException);
    out->setWriteErrorOccurred(true);
    EXPECT_TRUE(out->writeErrorOccurred());
}

TEST(FileOutputStream, ReportsEveryFailure)
{
    FileRoots roots;
    FaultsOff faultsOff;
    JavaPtr<FileOutputStream> noFolder = jnew<FileOutputStream>(name("missing/folder/file"));
    noFolder->write(1);
    noFolder->close();
    EXPECT_TRUE(noFolder->writeErrorOccurred()) << "the open failed";

    // A file-size limit lets the open and the buffered write through, then fails when the bytes are handed over.
    {
        // Two bytes allowed, three written: the open and the buffered write succeed and only the
        // hand-over at `close` fails.
        FileSizeLimit limit(2);
        JavaPtr<FileOutputStream> big = jnew<FileOutputStream>(name("big"));
        big->write(bytes({ 1, 2, 3 }));
        big->close();
        EXPECT_TRUE(big->writeErrorOccurred()) << "the flush failed";
    }

    struct Case {
        FileFaults::Op op;
        int n;
        std::string contents;
    };
    // The write seam failing on its second call leaves "a" on disk; the fsync seam failing on its
    // first call leaves both bytes. In both cases the two writes reach the file as two write calls
    // and `close` makes one fsync, even after a failed write.
    for (const Case& c : { Case { FileFaults::Write, 2, "a" }, Case { FileFaults::Fsync, 1, "ab" } }) {
        FileFaults::arm();
        FileFaults::failAt(c.op, c.n);
        JavaPtr<FileOutputStream> out = jnew<FileOutputStream>(name("faulty"));
        out->write('a');
        out->write(bytes({ 'b' }));
        out->close();
        EXPECT_TRUE(out->writeErrorOccurred()) << c.op;
        EXPECT_EQ(FileRoots::readFile(roots.data() + "/faulty"), c.contents) << c.op;
        EXPECT_EQ(FileFaults::calls(FileFaults::Write), 2);
        EXPECT_EQ(FileFaults::calls(FileFaults::Fsync), 1);
    }
    FileFaults::disarm();
    JavaPtr<FileOutputStream> healthy = jnew<FileOutputStream>(name("faulty"));
    healthy->write('z');
    healthy->close();
    EXPECT_FALSE(healthy->writeErrorOccurred()) << "a disarmed seam fails nothing";
}

// Rename and delete report failure by returning false; the injected rename failure must leave the
// old target untouched.
TEST(FileSystem, TestsDeletesAndRenames)
{
    FileRoots roots;
    FaultsOff faultsOff;
    FileSystem* fs = FileSystem::getFileSystem();
    EXPECT_TRUE(FileSystem::isValid());
    FileRoots::writeFile(roots.data() + "/rs_tmp1", "new");
    FileRoots::writeFile(roots.data() + "/rs_1", "old");
    EXPECT_TRUE(fs->fileExists(name("rs_1")));
    EXPECT_TRUE(fs->fileExists(name("/rs_1"))) << "a leading slash only doubles the separator";

    FileFaults::arm();
    FileFaults::failAt(FileFaults::Rename, 1);
    EXPECT_FALSE(fs->renameFile(name("rs_tmp1"), name("rs_1")));
    EXPECT_EQ(FileRoots::readFile(roots.data() + "/rs_1"), "old") << "a failed rename leaves the old file";
    FileFaults::disarm();

    // A successful rename replaces an existing target and removes the source, so renaming the
    // source again fails.
    EXPECT_TRUE(fs->renameFile(name("rs_tmp1"), name("rs_1")));
    EXPECT_EQ(FileRoots::readFile(roots.data() + "/rs_1"), "new") << "the rename replaces the old file";
    EXPECT_FALSE(fs->fileExists(name("rs_tmp1")));
    EXPECT_FALSE(fs->renameFile(name("rs_tmp1"), name("rs_2")));
    EXPECT_TRUE(fs->deleteFile(name("rs_1")));
    EXPECT_FALSE(fs->fileExists(name("rs_1")));
    EXPECT_FALSE(fs->deleteFile(name("rs_1")));

    // After `destroyFileSystem`, `getFileSystem` still answers a file system.
    FileSystem::destroyFileSystem();
    EXPECT_TRUE(FileSystem::isValid());
    EXPECT_NE(FileSystem::getFileSystem(), nullptr);
}

TEST(FileSystem, ListsEveryEntryRecursively)
{
    FileRoots roots;
    EXPECT_TRUE(listing().empty());
    std::filesystem::create_directories(roots.data() + "/sub/deeper");
    FileRoots::writeFile(roots.data() + "/rs_2", "");
    FileRoots::writeFile(roots.data() + "/sub/deeper/rs_3", "");
    // A name that is no text in any encoding is listed as its bytes, and the names after it still come.
    FileRoots::writeFile(roots.data() + "/\xFF\xFE", "");
    FileRoots::writeFile(roots.data() + "/z_last", "");
    std::vector<std::string> names = listing();
    // Directories are listed themselves and their contents by relative paths joined with "/". The
    // expected order is the names compared as unsigned bytes, which puts the 0xFF name last.
    EXPECT_EQ(
        names, (std::vector<std::string> { "rs_2", "sub", "sub/deeper", "sub/deeper/rs_3", "z_last", "\xFF\xFE" }));

    // A data directory that does not exist lists as empty rather than failing.
    setSavePathIs((roots.data() + "/absent").c_str());
    EXPECT_TRUE(listing().empty());
}

TEST(FileSystem, PlatformListingCalls)
{
    FileRoots roots;
    FileRoots::writeFile(roots.data() + "/one", "");
    directoryFileListStart(roots.data().c_str());
    // Each call yields one name, then `nullptr`, and keeps yielding `nullptr` on further calls.
    EXPECT_STREQ(directoryFileListNext(), "one");
    EXPECT_EQ(directoryFileListNext(), nullptr);
    EXPECT_EQ(directoryFileListNext(), nullptr);
    // Starting on a missing directory gives `nullptr` at once.
    directoryFileListStart((roots.data() + "/absent").c_str());
    EXPECT_EQ(directoryFileListNext(), nullptr);
}
