#pragma once

#include "Bytes.h"
#include "Raster.h"

#include <optional>

namespace bundle {

struct CellRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// An image resource as the engine's loader sees it.
struct ImageResource {
    int flags = 0; // first byte of the header form; -1 for a bare PNG
    int width = 0;
    int height = 0;
    int cellsWide = 1;
    int cellsHigh = 1;
    std::vector<CellRect> cells; // empty without a cell table
    Raster pixels; // decoded whole image

    int cellWidth() const { return width / cellsWide; }
    int cellHeight() const { return height / cellsHigh; }
};

constexpr int kImageFullColour = 64;
constexpr int kImageCellTable = 128;

// Header form kind 2, full colour, with a cell table: what the glyph sheets need, since the fonts draw each cell
// as an image of its own. Pixels are run-length coded when that is shorter.
Bytes encodeCellImage(const Raster& image, int cellsWide, int cellsHigh, const std::vector<CellRect>& cells);

// Reads every form the loader accepts: a PNG file, 0 then a PNG, or the header form of kinds 0, 2 and 3 (kind 1
// needs a rebuilt PNG and is refused). palette: the palette resource's bytes for paletted kind-2 data.
// Throws FormatError naming the fault: runs past the pixel count, cells outside the image, a missing palette.
ImageResource decodeImageResource(const Bytes& bytes, const std::optional<Bytes>& palette = std::nullopt);

} // namespace bundle
