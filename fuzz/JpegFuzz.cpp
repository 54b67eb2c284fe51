// The JPEG path: arbitrary bytes behind a JPEG start marker through the image creator and the shell's
// decoder. A decoded image is opaque with a sane size.
#include "javax/microedition/lcdui/Image.h"
#include <cstdint>
#include <cstdlib>
#include <vector>

using javax::microedition::lcdui::Image;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes = { 0xFF, 0xD8 };
    bool marked = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    bytes.insert(bytes.end(), data + (marked ? 2 : 0), data + size);
    JavaPtr<Image> img = Image::createImageFromBytes(bytes.data(), bytes.size());
    if (!img)
        return 0;
    if (img->getWidth() <= 0 || img->getHeight() <= 0 || img->hasTransparentPixels || img->hasTranslucentPixels)
        abort();
    return 0;
}
