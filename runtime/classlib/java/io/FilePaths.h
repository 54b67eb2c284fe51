#pragma once
// The two directories every file path starts from: the application bundle (read-only resources) and the data
// directory (the application's writable files). The platform records both once at start-up, before any file
// is opened, as plain paths without a trailing "/".
#include "JavaPtr.h"
#include <string>

void setAppPathIs(const char* dir);
void setSavePathIs(const char* dir);
const char* appPathIs();
const char* savePathIs();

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

} // namespace java::io
