#pragma once
// Helpers of the image tests: byte arrays, image resources held in memory behind a counting reader, and
// read-back of images and of an off-screen drawing surface.
#include "JArray.h"
#include "engine/images/ImageCache.h"
#include "javax/microedition/lcdui/Image.h"
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

namespace imagetest {

using ByteVec = std::vector<uint8_t>;
using Bytes = JavaPtr<JArray<signed char>>;
using javax::microedition::lcdui::Image;

inline Bytes array(const ByteVec& v)
{
    Bytes a = new JArray<signed char>(int(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
        a->span()[i] = static_cast<signed char>(v[i]);
    return a;
}

inline ByteVec vec(const Bytes& a)
{
    if (!a)
        return {};
    return ByteVec(
        reinterpret_cast<const uint8_t*>(a->span()), reinterpret_cast<const uint8_t*>(a->span()) + a->length);
}

// Resources by id, served as fresh arrays; reads counts the requests. The map is not changed while a cache
// reads it, so several threads may load at once.
struct Resources {
    std::map<int, ByteVec> byId;
    std::atomic<int> reads { 0 };

    engine::ImageCache::ResourceReader reader()
    {
        return [this](int id) -> Bytes {
            ++reads;
            auto it = byId.find(id);
            return it == byId.end() ? nullptr : array(it->second);
        };
    }
};

// A palette of ARGB colours, 4 bytes each.
inline ByteVec palette(const std::vector<uint32_t>& argb)
{
    ByteVec out;
    for (uint32_t c : argb)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(c >> shift));
    return out;
}

inline void put16(ByteVec& out, int v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

struct CellRect {
    int x, y, w, h;
};

// A header-form resource: format byte, size, optional cell table, then the data.
inline ByteVec headerForm(int format, int width, int height, const ByteVec& data, int across = 0, int down = 0,
    const std::vector<CellRect>& cells = {})
{
    ByteVec out;
    out.reserve(13 + cells.size() * 8 + data.size());
    out.push_back(uint8_t(format));
    put16(out, width);
    put16(out, height);
    if (format & engine::ImageCache::IMAGEFORMAT_CONTAINSCELLINFO) {
        put16(out, across);
        put16(out, down);
        for (const CellRect& c : cells) {
            put16(out, c.x);
            put16(out, c.y);
            put16(out, c.w);
            put16(out, c.h);
        }
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Every pixel of an image as ARGB, rows top first.
inline std::vector<uint32_t> pixelsOf(const JavaPtr<Image>& img)
{
    int n = img->getWidth() * img->getHeight();
    JavaPtr<JArray<int>> out = new JArray<int>(n);
    img->getRGB(out, 0, img->getWidth(), 0, 0, img->getWidth(), img->getHeight());
    return std::vector<uint32_t>(
        reinterpret_cast<uint32_t*>(out->span()), reinterpret_cast<uint32_t*>(out->span()) + n);
}

} // namespace imagetest
