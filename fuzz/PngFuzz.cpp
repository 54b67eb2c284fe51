// The PNG path: the decoder over arbitrary bytes, and the stream creator's framing over the same bytes. A
// decoded image must have a sane size and alpha classes, and must draw into a small target under every
// transform without touching memory outside either buffer.
#include "decode/PngDecoder.h"
#include "java/io/ByteArrayInputStream.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include <cstdint>
#include <cstdlib>
#include <vector>

using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imagedecode::DecodedPixels decoded;
    if (imagedecode::decodePng(data, size, decoded)) {
        if (decoded.width <= 0 || decoded.height <= 0 || !decoded.rgba)
            abort();
        std::free(decoded.rgba);
    }

    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(int(size));
    for (size_t i = 0; i < size; ++i)
        bytes->span()[i] = static_cast<signed char>(data[i]);
    JavaPtr<Image> img
        = Image::createImage(JavaPtr<java::io::InputStream>(jnew<java::io::ByteArrayInputStream>(bytes)));
    if (!img)
        return 0;
    if (img->getWidth() <= 0 || img->getHeight() <= 0 || (img->hasTransparentPixels && img->hasTranslucentPixels))
        abort();
    std::vector<uint32_t> target(16 * 16, 0xFF000000u);
    JavaPtr<Graphics> g = jnew<Graphics>();
    g->setSoftwareTarget(target.data(), 16, 16);
    for (int t = 0; t < 8; ++t)
        g->drawRegion(img, 1, 1, img->getWidth(), img->getHeight(), t, 8, 8, Graphics::HCENTER | Graphics::VCENTER);
    return 0;
}
