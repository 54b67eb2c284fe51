#pragma once

#include "Bytes.h"
#include "Raster.h"

namespace bundle {

// 8-bit RGBA PNG (RGB when every pixel is opaque), maximum compression, no time or text chunks: the same
// pixels always give the same bytes.
Bytes encodePng(const Raster& image);
// Throws FormatError for bytes that libpng does not read as a PNG.
Raster decodePng(const uint8_t* data, size_t size);

} // namespace bundle
