#include "java/io/FileInputStream.h"
#include "java/io/FileAccess.h"
#include "java/io/FilePaths.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include <algorithm>
#include <climits>
#include <utility>

namespace java::io {

FileInputStream::~FileInputStream() { closeHandle(); }

FileInputStream* FileInputStream::TOLVinvokeconstructor(JavaPtr<File> file)
{
    InputStream::TOLVinvokeconstructor();
    sourceFile = file;
    if (!file)
        return this;
    path = file->path;
    handle = file->openForReading();
    if (handle) {
        fileLength = openFileSize(handle);
        opened = true;
    }
    return this;
}

void FileInputStream::closeHandle()
{
    if (handle)
        fclose(handle);
    handle = nullptr;
    opened = false;
}

int FileInputStream::available()
{
    long long left = fileLength - readPos;
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

void FileInputStream::close() { closeHandle(); }

int FileInputStream::read()
{
    if (!handle)
        return -1;
    int c = fgetc(handle);
    if (c == EOF)
        return -1;
    ++readPos;
    return c;
}

int FileInputStream::read(JavaPtr<JArray<signed char>> b) { return InputStream::read(std::move(b)); }

// Reads up to len bytes, fewer where the array ends first; a request that comes to no bytes answers -1.
int FileInputStream::read(JavaPtr<JArray<signed char>> b, int off, int len)
{
    if (!handle)
        return -1;
    if (!b)
        throw ::java::lang::NullPointerException();
    if (off < 0)
        throw ::java::lang::IndexOutOfBoundsException();
    int n = static_cast<int>(std::min<long long>(len, static_cast<long long>(b->length) - off));
    if (n <= 0)
        return -1;
    int got = 0;
    while (got < n) {
        size_t r = fread(b->data + off + got, 1, size_t(n - got), handle);
        got += static_cast<int>(r);
        // The end of the file and a read error both end the request with what has arrived.
        if (r == 0 || feof(handle) || ferror(handle))
            break;
    }
    readPos += got;
    return got == 0 ? -1 : got;
}

void FileInputStream::reset()
{
    if (handle) {
        fseek(handle, 0, SEEK_SET);
        clearerr(handle);
    }
    readPos = 0;
}

// Consumes the bytes one read at a time instead of seeking, so getReadPos stays the true offset.
long long FileInputStream::skip(long long n) { return InputStream::skip(n); }

long long FileInputStream::getReadPos() { return readPos; }

} // namespace java::io
