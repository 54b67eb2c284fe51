#pragma once
// One level of a texture file, found by the file readers before anything is uploaded.
#include <cstdint>
#include <vector>

namespace gles {

struct TextureLevel {
    int level = 0; // GL level number
    int width = 0;
    int height = 0;
    long long offset = 0; // from the start of the data
    long long bytes = 0; // bytes the level's data takes, all inside the data
};

// Little-endian reads; the callers have checked the bytes exist.
inline uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace gles
