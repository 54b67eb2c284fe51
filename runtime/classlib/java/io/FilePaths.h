#pragma once
// The two directories every file path starts from: the application bundle (read-only resources) and the data
// directory (the application's writable files). The platform records both once at start-up, before any file
// is opened, as plain paths without a trailing "/".
//
// The data directory is also held open by the program (the descriptor its lock is on): every file operation
// in it then goes through that descriptor, so a folder moved away while the program runs keeps receiving this
// program's files, and a folder made later at the old path, perhaps another program's, receives none of them.
// The path stays what messages name.
#include "JavaPtr.h"
#include <fcntl.h>
#include <string>

void setAppPathIs(const char* dir);
// Records the data directory by its path alone, forgetting any descriptor held before.
void setSavePathIs(const char* dir);
// Records the data directory and the descriptor of it this program holds (not taken over: never closed here).
void setSavePathIs(const char* dir, int heldFd);
const char* appPathIs();
const char* savePathIs();
// The held descriptor of the data directory; -1 when it is known by its path alone.
int saveDirFd();

namespace java::lang {
class String;
}

namespace java::io {

// A string holding the bytes p[0..n), one unit per byte taken without sign. Paths are built this way, never
// through literal decoding, so any byte sequence survives the trip to the C library and back.
JavaPtr<::java::lang::String> stringFromBytes(const char* p, size_t n);
inline JavaPtr<::java::lang::String> stringFromBytes(const std::string& s)
{
    return stringFromBytes(s.data(), s.size());
}

// The narrow form of s (its units' low bytes up to the first zero unit); empty for null.
std::string narrowBytes(::java::lang::String* s);

// Path of a name in the data directory: the directory, then "/" (unless the name starts with one), then the
// name. Empty when the name would leave the directory (a ".." component) or no data directory is recorded.
std::string dataDirectoryPath(const std::string& name, bool separatorBeforeSlash);

// A name in the data directory as the system's *at calls take it: relative to the held descriptor, or the
// whole path from the working directory when none is held. The name is empty when the path would be.
struct DataFile {
    int dir = AT_FDCWD;
    std::string name;
};
DataFile dataDirectoryFile(const std::string& name);

} // namespace java::io
