#pragma once
// Files whose names come from outside the program (the bundle's, the data folder's, the CA files the
// environment names) are opened here. Each is judged by its name before it is opened, so no FIFO or device is
// ever opened on purpose; opened without waiting and without becoming anyone's terminal, so a FIFO or device
// that takes the name meanwhile cannot hold the open; and judged again through the descriptor, which is what
// is then read. A reader that knows the size a file should have reads no more than that and one byte.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace java::io {

// What a file that is no regular file is, in words ("a FIFO", "a directory"); empty for a regular file.
const char* nonRegularKind(mode_t mode);

struct RegularFile {
    int fd = -1; // open for reading, close-on-exec; -1 when refused or not found
    struct stat info = {}; // the last judgement: of the name before the open, of the descriptor after it
    int error = 0; // errno of the stat or open that failed; 0 when it was judged no regular file
};

// Opens path for reading, relative to dir (AT_FDCWD: as it stands), when it names a regular file.
RegularFile openRegularFile(int dir, const char* path);

// Reads an open file through `use` chunk by chunk to its end, but never more than limit bytes and one more:
// a file that grew past limit shows as one byte longer. False, with errno set, when a read fails.
bool readAtMost(int fd, unsigned long long limit, const std::function<void(const char*, size_t)>& use);

// Reads up to count bytes at the offset of an open file without moving its position, reading again where the
// system gives fewer; the count read, fewer only at the end of the file or on an error.
size_t readAt(int fd, void* to, size_t count, long long at);

// Opens a regular file for reading (openRegularFile); null for anything else.
FILE* openRegularFileForReading(const char* path);
FILE* openRegularFileForReading(int dir, const char* path);

// Size in bytes of an open file, 0 when it cannot be measured.
long long openFileSize(FILE* f);

} // namespace java::io
