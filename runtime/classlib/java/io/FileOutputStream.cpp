#include "java/io/FileOutputStream.h"
#include "java/io/ArrayRange.h"
#include "java/io/FileFaults.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include <unistd.h>
#include <utility>

namespace java::io {

FileOutputStream::~FileOutputStream() { syncAndClose(); }

// The name always lands in the data directory and is never rewritten.
FileOutputStream* FileOutputStream::TOLVinvokeconstructor(JavaPtr<::java::lang::String> name)
{
    OutputStream::TOLVinvokeconstructor();
    path = stringFromBytes(dataDirectoryPath(narrowBytes(name.get()), false));
    return this;
}

bool FileOutputStream::openStream()
{
    if (opened)
        return true;
    std::string target = narrowBytes(path.get());
    handle = target.empty() ? nullptr : fopen(target.c_str(), flushedOnce ? "ab" : "wb");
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
    if (fflush(handle) != 0)
        writeError = true;
    if (FileFaults::fails(FileFaults::Fsync) || fsync(fileno(handle)) != 0)
        writeError = true;
    if (fclose(handle) != 0)
        writeError = true;
    handle = nullptr;
    opened = false;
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
