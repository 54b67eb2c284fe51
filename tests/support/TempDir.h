#pragma once
// A fresh directory under the system temp dir, removed with everything in it.
#include <string>

namespace testsupport {

class TempDir {
public:
    // The directory is named prefix + six random characters.
    explicit TempDir(const std::string& prefix = "plimsett-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace testsupport
