#pragma once

#include <cerrno>
#include <string>
#include <unistd.h>

namespace host {

// Writes every byte to the descriptor, again after an interrupted or short write; false with errno on failure.
inline bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

} // namespace host
