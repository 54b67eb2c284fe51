#pragma once
#include "java/io/File.h"
#include "java/io/InputStream.h"
#include <cstdio>

namespace java::io {

// Reads a file through the C library's buffered stream. A missing or unusable file gives a closed stream
// (`opened` false), never an exception.
class FileInputStream : public InputStream {
public:
    bool opened = false;
    long long fileLength = 0;
    JavaPtr<File> sourceFile;
    JavaPtr<::java::lang::String> path;
    long long readPos = 0;
    FILE* handle = nullptr;

    ~FileInputStream() override;
    TOLV_CLASS(FileInputStream, "java.io.FileInputStream", InputStream)

    FileInputStream* TOLVinvokeconstructor(JavaPtr<File> file);

    int available() override;
    void close() override;
    int read() override;
    int read(JavaPtr<JArray<signed char>> b) override;
    int read(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void reset() override;
    long long skip(long long n) override;

    // Bytes consumed since the open or the last reset: the file offset of the next byte.
    long long getReadPos();

private:
    void closeHandle();
};

} // namespace java::io
