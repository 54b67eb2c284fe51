// Files named from outside: only a regular file is opened, nothing waits on a FIFO or opens a device, and a
// reader bounded by a size reads no further than it and one byte. And the data folder the program holds:
// every file operation in it goes to that folder wherever it is moved, none to a folder made at its old name.
#include "java/io/FileAccess.h"
#include "ClasslibTestSupport.h"
#include "java/io/FileInputStream.h"
#include "java/io/FileOutputStream.h"
#include "java/io/FileSystem.h"
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace java::io;
using classlibtest::FileRoots;
using classlibtest::text;

namespace {

JavaPtr<java::lang::String> name(const std::string& bytes) { return stringFromBytes(bytes); }

std::vector<std::string> listing()
{
    JavaPtr<JArray<JavaPtr<java::lang::String>>> names = FileSystem::getFileSystem()->listFilenames();
    std::vector<std::string> out;
    for (int i = 0; i < names->length; ++i)
        out.push_back(text(names->data[i]));
    return out;
}

} // namespace

// Each kind of file in a name's place; the FIFO has no writer, so an open that waited would never return.
TEST(FileAccess, OnlyARegularFileIsOpenedAndNoOtherKindIsWaitedOn)
{
    FileRoots roots;
    const std::string dir = roots.root();
    FileRoots::writeFile(dir + "/regular", "bytes");
    std::filesystem::create_symlink(dir + "/regular", dir + "/link to regular");
    std::filesystem::create_directory(dir + "/directory");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir + "/device link");
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/socket", dir.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    struct Case {
        const char* name;
        const char* kind; // empty: opened
        int error;
    };
    const Case cases[] = {
        { "regular", "", 0 },
        { "link to regular", "", 0 },
        { "directory", "a directory", 0 },
        { "fifo", "a FIFO", 0 },
        { "device link", "a character device", 0 },
        { "socket", "a socket", 0 },
        { "missing", "", ENOENT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegularFile file = openRegularFile(AT_FDCWD, (dir + "/" + c.name).c_str());
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.fd >= 0, !*c.kind && !c.error);
        if (!c.error) {
            EXPECT_STREQ(nonRegularKind(file.info.st_mode), c.kind);
        }
        if (file.fd >= 0) {
            EXPECT_EQ(fcntl(file.fd, F_GETFL) & O_NONBLOCK, 0) << "a regular file is read as any other";
            close(file.fd);
        }
        EXPECT_EQ(openRegularFileForReading((dir + "/" + c.name).c_str()) != nullptr, !*c.kind && !c.error);
    }
    close(listener);
}

// A sparse file of a terabyte costs nothing on disk; read through the bound, only the bound and one byte come.
TEST(FileAccess, AReaderBoundedBySizeReadsItAndOneByteMoreOfAHugeFile)
{
    FileRoots roots;
    const std::string path = roots.root() + "/huge";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "head", 4), 4);
    if (ftruncate(fd, off_t(1) << 40) != 0) {
        ASSERT_EQ(ftruncate(fd, off_t(1) << 36), 0) << "a file system with a smaller largest file";
    }
    close(fd);
    RegularFile file = openRegularFile(AT_FDCWD, path.c_str());
    ASSERT_GE(file.fd, 0);
    for (unsigned long long limit : { 0ULL, 3ULL, 100000ULL }) {
        lseek(file.fd, 0, SEEK_SET);
        std::string bytes;
        EXPECT_TRUE(readAtMost(file.fd, limit, [&](const char* p, size_t n) { bytes.append(p, n); }));
        EXPECT_EQ(bytes.size(), limit + 1);
        EXPECT_EQ(bytes.substr(0, 4), std::string("head").substr(0, limit + 1));
    }
    close(file.fd);
}

// The folder is held by its descriptor, moved away, and a new folder made at its name with a file of another
// program's in it: reads, writes, renames, deletions and listings all go on in the moved folder, and the new
// one keeps exactly what it held.
TEST(FileAccess, EveryFileOperationGoesToTheHeldFolderWhereverItIsMoved)
{
    FileRoots roots;
    const std::string moved = roots.root() + "/moved";
    int held = open(roots.data().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    setSavePathIs(roots.data().c_str(), held);
    FileRoots::writeFile(roots.data() + "/mine", "held");
    ASSERT_EQ(rename(roots.data().c_str(), moved.c_str()), 0);
    std::filesystem::create_directory(roots.data());
    FileRoots::writeFile(roots.data() + "/mine", "another's");
    EXPECT_EQ(savePathIs(), roots.data()) << "messages name the folder as it was given";

    FileSystem* fs = FileSystem::getFileSystem();
    JavaPtr<FileInputStream> in = jnew<FileInputStream>(jnew<File>(name("mine")));
    EXPECT_EQ(in->fileLength, 4);
    EXPECT_EQ(in->read(), 'h');
    in->close();
    JavaPtr<FileOutputStream> out = jnew<FileOutputStream>(name("written"));
    out->write('w');
    out->close();
    EXPECT_FALSE(out->writeErrorOccurred());
    EXPECT_TRUE(fs->renameFile(name("written"), name("renamed")));
    EXPECT_TRUE(fs->fileExists(name("renamed")));
    EXPECT_EQ(jnew<File>(name("renamed"))->length(), 1);
    EXPECT_EQ(listing(), (std::vector<std::string> { "mine", "renamed" }));
    EXPECT_TRUE(fs->deleteFile(name("mine")));
    EXPECT_FALSE(fs->fileExists(name("mine")));

    EXPECT_EQ(FileRoots::readFile(moved + "/renamed"), "w");
    EXPECT_FALSE(std::filesystem::exists(moved + "/mine"));
    std::vector<std::string> inNewFolder;
    for (const auto& entry : std::filesystem::directory_iterator(roots.data()))
        inNewFolder.push_back(entry.path().filename().string());
    EXPECT_EQ(inNewFolder, std::vector<std::string> { "mine" });
    EXPECT_EQ(FileRoots::readFile(roots.data() + "/mine"), "another's");
    setSavePathIs("");
    close(held);
}
