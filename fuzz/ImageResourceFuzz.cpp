// Image resources over arbitrary bytes, through the image cache's own loader. The input is a flags byte, a
// colour count n, n palette colours of 4 bytes, then the image resource. Whatever loads is measured and drawn,
// every cell under every transform and anchor, into a small target.
#include "engine/images/ImageCache.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using engine::ImageCache;
using javax::microedition::lcdui::Graphics;

namespace {

JavaPtr<JArray<signed char>> bytes(const uint8_t* data, size_t size)
{
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(size));
    if (size)
        std::memcpy(a->span(), data, size);
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1 << 20))
        return 0;
    int flags = data[0];
    size_t paletteBytes = std::min(size_t(data[1]) * 4, size - 2);
    JavaPtr<JArray<signed char>> image = bytes(data + 2 + paletteBytes, size - 2 - paletteBytes);
    JavaPtr<JArray<signed char>> palette = bytes(data + 2, paletteBytes);
    JavaPtr<JArray<signed char>> second = bytes(data + 2, std::min(paletteBytes, size_t(8)));

    ImageCache cache([&](int id) -> JavaPtr<JArray<signed char>> {
        switch (id) {
        case 0:
            return bytes(reinterpret_cast<const uint8_t*>(image->span()), size_t(image->length));
        case 1:
            return bytes(reinterpret_cast<const uint8_t*>(palette->span()), size_t(palette->length));
        case 2:
            return bytes(reinterpret_cast<const uint8_t*>(second->span()), size_t(second->length));
        default:
            return nullptr;
        }
    });
    int s = cache.loadImageID(0, -1, (flags & 2) ? 2 : -1, 1, flags & 1);
    if (s != 0)
        abort();
    if (!cache.inUse(s))
        return 0;

    std::vector<uint32_t> target(32 * 32, 0xFF000000u);
    JavaPtr<Graphics> g = jnew<Graphics>();
    g->setSoftwareTarget(target.data(), 32, 32);
    int across = cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_NUM_CELLS_WIDE);
    int down = cache.getImageDimension(s, 0, 0, ImageCache::IMAGEDIMENSION_NUM_CELLS_HIGH);
    if (across <= 0 || down <= 0)
        abort();
    int cells = std::min(across * down, 64);
    for (int cell = -1; cell <= cells; ++cell) {
        for (int t = 0; t < 8; ++t) {
            for (int q = 0; q <= 10; ++q)
                cache.getImageDimension(s, cell, t, q);
            cache.drawImageID(g, s, cell, t, 16, 16, (t * 5) & 63);
        }
        cache.drawImageIDNoTransform(g, s, cell, 3, 3, Graphics::BOTTOM | Graphics::RIGHT);
        cache.drawImageCell(g, s, cell, 0, -2, -2);
    }
    cache.unloadImageID(s);
    // The pixel decoders straight over the same bytes, at a small size.
    int w = 1 + (flags >> 4), h = 1 + ((flags >> 2) & 3);
    ImageCache::decodeImage(image, 0, w, h, data[1]);
    ImageCache::decodeImage(image, 0, w, h);
    return 0;
}
