#pragma once
#include <cstdio>

namespace java::io {

// Opens a regular file for reading; null for anything else. A directory opens under glibc and then measures
// as a huge file, and a FIFO would block the open, so both are refused here.
FILE* openRegularFileForReading(const char* path);

// Size in bytes of an open file, 0 when it cannot be measured.
long long openFileSize(FILE* f);

} // namespace java::io
