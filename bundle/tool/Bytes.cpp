/*
 * Reads and writes whole files as raw bytes and tests for a regular file; read and write faults
 * are thrown as std::runtime_error naming the path.
 */
#include "Bytes.h"

#include <fstream>
#include <sys/stat.h>

namespace bundle {

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened");
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error(path + ": read failed");
    return bytes;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // Checked after close, so a failed open, a short write or a failed flush all end in this one
    // error.
    if (!out)
        throw std::runtime_error(path + ": cannot be written");
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace bundle
