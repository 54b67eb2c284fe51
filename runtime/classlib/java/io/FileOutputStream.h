#pragma once
#include "java/io/OutputStream.h"
#include <cstdio>
#include <string>

namespace java::lang {
class String;
}

namespace java::io {

// Writes a file in the data directory. The file is opened by the first write, so a stream closed without a
// write leaves an existing file untouched. Every failure (open, write, flush, fsync, close) sets the write
// error that callers test after close; flush makes the bytes durable and closes the file, and a later write
// appends to it.
class FileOutputStream : public OutputStream {
public:
    JavaPtr<::java::lang::String> path;
    bool opened = false;
    bool writeError = false;
    FILE* handle = nullptr;
    // Set once flush has closed the file: reopening then appends instead of emptying it.
    bool flushedOnce = false;

    ~FileOutputStream() override;
    TOLV_CLASS(FileOutputStream, "java.io.FileOutputStream", OutputStream)

    FileOutputStream* TOLVinvokeconstructor(JavaPtr<::java::lang::String> name);

    void close() override;
    void flush() override;
    void write(JavaPtr<JArray<signed char>> b) override;
    void write(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void write(int b) override;

    bool openStream();
    bool writeErrorOccurred();
    void setWriteErrorOccurred(bool error);

private:
    void syncAndClose();

    std::string m_name; // as given: opened in the folder the program holds
};

} // namespace java::io
