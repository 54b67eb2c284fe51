/*
 * Writes data-directory files through a FILE opened lazily. Each write calls openStream, which
 * opens the name relative to the held data-directory descriptor, or by path when none is held. The
 * first open truncates the file, and an open after a flush appends. syncAndClose flushes, fsyncs
 * and closes, and runs from flush, close and the destructor. Every failing step, including those
 * injected by FileFaults, only sets writeError.
 */
#include "java/io/FileOutputStream.h"
#include "java/io/ArrayRange.h"
#include "java/io/FileFaults.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace java::io {

FileOutputStream::~FileOutputStream() { syncAndClose(); }

// The name always lands in the data directory and is never rewritten.
FileOutputStream* FileOutputStream::TOLVinvokeconstructor(JavaPtr<::java::lang::String> name)
{
    OutputStream::TOLVinvokeconstructor();
    m_name = narrowBytes(name.get());
    path = stringFromBytes(dataDirectoryPath(m_name, false));
    return this;
}

namespace {

    // Only a regular file is written: a FIFO or a device in the name's place is neither waited on nor fed.
    FILE* openRegularFileForWriting(const DataFile& file, bool append)
    {
        // An empty name means the name would leave the data directory or none is recorded, so
        // nothing is opened.
        if (file.name.empty())
            return nullptr;
        // O_NONBLOCK keeps a FIFO in the name's place from blocking the open; the 0666 mode is
        // further limited by the umask.
        int fd = openat(file.dir, file.name.c_str(),
            O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0)
            return nullptr;
        struct stat info = {};
        int flags = fcntl(fd, F_GETFL);
        // The descriptor is kept only when it is a regular file and blocking mode is restored;
        // otherwise it is closed below.
        FILE* f = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flags != -1
                && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0
            ? fdopen(fd, append ? "ab" : "wb")
            : nullptr;
        if (!f)
            close(fd);
        return f;
    }

} // namespace

bool FileOutputStream::openStream()
{
    if (opened)
        return true;
    // flushedOnce picks append, so a reopen after a flush continues the file instead of emptying
    // it.
    handle = openRegularFileForWriting(dataDirectoryFile(m_name), flushedOnce);
    // The stream stays unopened, so each later write tries the open again.
    if (!handle) {
        writeError = true;
        return false;
    }
    opened = true;
    return true;
}

void FileOutputStream::write(int b)
{
    if (!openStream())
        return;
    if (FileFaults::fails(FileFaults::Write) || fputc(b & 0xFF, handle) == EOF)
        writeError = true;
}

void FileOutputStream::write(JavaPtr<JArray<signed char>> b) { OutputStream::write(std::move(b)); }

void FileOutputStream::write(JavaPtr<JArray<signed char>> b, int off, int len)
{
    checkArrayRange(b.get(), off, len);
    if (!openStream())
        return;
    // A zero-length write has already opened the file, so it creates or truncates it.
    if (len == 0)
        return;
    if (FileFaults::fails(FileFaults::Write) || fwrite(b->data + off, 1, size_t(len), handle) != size_t(len))
        writeError = true;
}

// Hands the bytes to the file, makes them durable and closes it, recording any failure on the way.
void FileOutputStream::syncAndClose()
{
    if (!opened)
        return;
    // Each step runs even after an earlier one failed, so the handle is always closed.
    if (fflush(handle) != 0)
        writeError = true;
    if (FileFaults::fails(FileFaults::Fsync) || fsync(fileno(handle)) != 0)
        writeError = true;
    if (fclose(handle) != 0)
        writeError = true;
    handle = nullptr;
    opened = false;
    // The next write reopens the file and appends to it.
    flushedOnce = true;
}

void FileOutputStream::flush() { syncAndClose(); }

void FileOutputStream::close()
{
    flush();
    opened = false;
}

bool FileOutputStream::writeErrorOccurred() { return writeError; }

void FileOutputStream::setWriteErrorOccurred(bool error) { writeError = error; }

} // namespace java::io
