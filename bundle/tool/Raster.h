#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bundle {

// Straight (not premultiplied) RGBA pixels, rows top first.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Raster() = default;
    Raster(int w, int h)
        : width(w)
        , height(h)
        , rgba(size_t(w) * size_t(h) * 4, 0)
    {
    }
    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    bool opaque() const
    {
        for (size_t i = 3; i < rgba.size(); i += 4)
            if (rgba[i] != 255)
                return false;
        return true;
    }
};

// Source-over of src onto dst at (x, y), clipped to dst.
void blend(Raster& dst, const Raster& src, int x, int y);

} // namespace bundle
