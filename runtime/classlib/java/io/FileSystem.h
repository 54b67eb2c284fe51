#pragma once
#include "JArray.h"

namespace java::lang {
class String;
}

namespace java::io {

// Lists, tests, deletes and renames files in the data directory. A plain class outside the object model with
// one shared instance.
class FileSystem {
public:
    static FileSystem* getFileSystem();
    static void destroyFileSystem();
    static bool isValid();

    // Every entry below the data directory, recursively, as names relative to it.
    JavaPtr<JArray<JavaPtr<::java::lang::String>>> listFilenames();
    bool deleteFile(JavaPtr<::java::lang::String> name);
    // True only for an existing regular file.
    bool fileExists(JavaPtr<::java::lang::String> name);
    // Replaces an existing file named `to`, as rename(2) does: atomically.
    bool renameFile(JavaPtr<::java::lang::String> from, JavaPtr<::java::lang::String> to);

private:
    FileSystem();
};

} // namespace java::io
