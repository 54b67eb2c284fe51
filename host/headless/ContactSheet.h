#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One picture of a run at a glance: a small copy of each scene's frame in a grid, read left to right and top
// to bottom, each with its number and name underneath.
class ContactSheet {
public:
    // Copies the frame (R, G, B, A rows, top first), shrunk to at most kThumbWidth pixels across.
    void add(const std::string& name, const uint8_t* rgba, int width, int height);
    bool empty() const { return m_thumbs.empty(); }
    size_t size() const { return m_thumbs.size(); }
    // Writes the sheet to path. A sheet taller than a picture may be goes on further pages beside it, the
    // name with -2, -3, ... before its extension; every file written is added to pages. False with a message
    // when a file cannot be written.
    bool write(const std::string& path, std::vector<std::string>& pages, std::string& error) const;
    // The file of page n (from 1) of a sheet written to path.
    static std::string pagePath(const std::string& path, int page);

    static constexpr int kThumbWidth = 320;

private:
    struct Thumb {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };
    std::vector<Thumb> m_thumbs;
};

} // namespace host
