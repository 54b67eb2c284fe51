/*
 * Resolves an image id to its cached images, cell table and size, then answers size queries and
 * draws cells for it. view copies one entry out of parallel per-id arrays while holding m_lock;
 * every other method works on that copy. A cell table is read as big-endian 16-bit values: cells
 * across, cells down, then one 8-byte x, y, width, height record per cell. A transform never
 * rotates pixels: dimension swaps width and height when transform bit 0 is set, and the draw
 * methods only use it to move the cell's position.
 */
#include "engine/images/ImageCache.h"

namespace engine {

namespace {

    // Two bytes read big-endian as a signed 16-bit value, e.g. 0xFF 0xFE gives -2.
    int int16At(const signed char* p) { return int16_t(uint16_t(uint8_t(p[0]) << 8 | uint8_t(p[1]))); }

} // namespace

bool ImageCache::view(int imageId, EntryView& out)
{
    // Rejects ids outside the fixed table before the lock is taken; an id with no cached images
    // also gives false.
    if (imageId < 0 || imageId >= kEntries)
        return false;
    std::lock_guard<std::mutex> hold(m_lock);
    if (!image_cache[imageId])
        return false;
    out.images = image_cache[imageId];
    out.cells = image_cell_info[imageId];
    out.separate = image_cells_separate[size_t(imageId)];
    // Width and height are stored interleaved, two ints per id.
    out.width = image_dimensions[size_t(2 * imageId)];
    out.height = image_dimensions[size_t(2 * imageId + 1)];
    return true;
}

// An image without a cell table counts as one cell across and one down.
int ImageCache::cellsAcross(const EntryView& e) { return e.cells ? int16At(e.cells->span()) : 1; }
int ImageCache::cellsDown(const EntryView& e) { return e.cells ? int16At(e.cells->span() + 2) : 1; }

// The cropped rectangle of a cell, untransformed; the whole image for cell 0 of an image without cells.
bool ImageCache::cellRecord(const EntryView& e, int cell, Cell& out)
{
    // The bound is across times down, so cell 0 is the only valid cell without a table.
    if (cell < 0 || cell >= cellsAcross(e) * cellsDown(e))
        return false;
    if (!e.cells) {
        out = { 0, 0, e.width, e.height };
        return true;
    }
    // Records start after the 4-byte grid counts, 8 bytes each; cell 3 starts at byte 4 + 24 = 28.
    const signed char* r = e.cells->span() + 4 + size_t(cell) * 8;
    out = { int16At(r), int16At(r + 2), int16At(r + 4), int16At(r + 6) };
    return true;
}

// Answers one IMAGEDIMENSION query for the cell under the transform, or -1 when the query or cell
// is unknown. Grid cell sizes divide the whole image evenly, e.g. width 96 with 4 cells across
// gives 24.
int ImageCache::dimension(const EntryView& e, int cell, int transform, int query)
{
    bool turned = transform & 1;
    int W = e.width, H = e.height;
    int across = cellsAcross(e), down = cellsDown(e);
    switch (query) {
    case IMAGEDIMENSION_WIDTH:
        return turned ? H : W;
    case IMAGEDIMENSION_HEIGHT:
        return turned ? W : H;
    case IMAGEDIMENSION_NUM_CELLS_WIDE:
        return across;
    case IMAGEDIMENSION_NUM_CELLS_HIGH:
        return down;
    case IMAGEDIMENSION_CELL_WIDTH:
        return turned ? H / down : W / across;
    case IMAGEDIMENSION_CELL_HEIGHT:
        return turned ? W / across : H / down;
    default:
        break;
    }
    // Only the cropped queries from CELL_CROPPED_WIDTH to CELL_CROPPED_TL_Y go on; any other value
    // gives -1.
    if (query < IMAGEDIMENSION_CELL_CROPPED_WIDTH || query > IMAGEDIMENSION_CELL_CROPPED_TL_Y)
        return -1;
    Cell c;
    if (!cellRecord(e, cell, c))
        return -1;
    if (query == IMAGEDIMENSION_CELL_CROPPED_WIDTH)
        return turned ? c.h : c.w;
    if (query == IMAGEDIMENSION_CELL_CROPPED_HEIGHT)
        return turned ? c.w : c.h;
    // Without a table the single cell is the whole image, so its cropped corner is at 0.
    if (!e.cells)
        return 0;
    // Which edge lands at the top-left after the transform: 0 y, 1 x, 2 the bottom edge, 3 the right edge.
    int k = (transform + 1 - (query & 1)) & 3;
    // For transforms above 3, a TL_X query measures from the opposite edge.
    if (transform > 3 && query == IMAGEDIMENSION_CELL_CROPPED_TL_X)
        k = (k + 2) & 3;
    switch (k) {
    case 0:
        return c.y;
    case 1:
        return c.x;
    case 2:
        return H - c.y - c.h;
    default:
        return W - c.x - c.w;
    }
}

int ImageCache::getImageDimension(int imageId, int cell, int transform, int query)
{
    EntryView e;
    if (!view(imageId, e))
        return -1;
    return dimension(e, cell, transform, query);
}

void ImageCache::drawImageID(JavaPtr<Graphics> g, int imageId, int cell, int transform, int x, int y, int anchor)
{
    EntryView e;
    if (!g || !view(imageId, e))
        return;
    int cellW = dimension(e, cell, transform, IMAGEDIMENSION_CELL_WIDTH);
    int cellH = dimension(e, cell, transform, IMAGEDIMENSION_CELL_HEIGHT);
    // Anchors move the point by the transformed cell size; HCENTER takes precedence over RIGHT and
    // VCENTER over BOTTOM.
    if (anchor & Graphics::HCENTER)
        x -= cellW >> 1;
    else if (anchor & Graphics::RIGHT)
        x -= cellW;
    if (anchor & Graphics::VCENTER)
        y -= cellH >> 1;
    else if (anchor & Graphics::BOTTOM)
        y -= cellH;
    if (e.cells) {
        int tlx = dimension(e, cell, transform, IMAGEDIMENSION_CELL_CROPPED_TL_X);
        int tly = dimension(e, cell, transform, IMAGEDIMENSION_CELL_CROPPED_TL_Y);
        if (tlx < 0 || tly < 0 || cellW <= 0 || cellH <= 0)
            return; // a cell outside the table
        // Only the corner's offset inside its own grid cell is added, e.g. a corner at 30 in
        // 24-wide cells adds 6.
        x += tlx % cellW;
        y += tly % cellH;
    }
    drawCell(*g, e, cell, x, y);
}

void ImageCache::drawImageIDNoTransform(JavaPtr<Graphics> g, int imageId, int cell, int x, int y, int anchor)
{
    EntryView e;
    if (!g || !view(imageId, e))
        return;
    // The same anchoring, but with the untransformed grid cell size and the cell record's own x
    // and y.
    int cellW = e.width / cellsAcross(e), cellH = e.height / cellsDown(e);
    if (anchor & Graphics::HCENTER)
        x -= cellW >> 1;
    else if (anchor & Graphics::RIGHT)
        x -= cellW;
    if (anchor & Graphics::VCENTER)
        y -= cellH >> 1;
    else if (anchor & Graphics::BOTTOM)
        y -= cellH;
    if (e.cells) {
        Cell c;
        if (!cellRecord(e, cell, c) || cellW <= 0 || cellH <= 0)
            return;
        // A record at x 56 in a 24-wide grid adds 8.
        x += c.x % cellW;
        y += c.y % cellH;
    }
    drawCell(*g, e, cell, x, y);
}

// The transform argument is not used, and no anchor is applied: the cell is drawn with its
// top-left at (x, y).
void ImageCache::drawImageCell(JavaPtr<Graphics> g, int imageId, int cell, int, int x, int y)
{
    EntryView e;
    if (g && view(imageId, e))
        drawCell(*g, e, cell, x, y);
}

// Cells of one image are drawn as regions of it; separate cells as their own images. Either way upright: no
// transformed copies are made, a transform only moves the position.
void ImageCache::drawCell(Graphics& g, const EntryView& e, int cell, int x, int y)
{
    if (e.separate) {
        // A separate-cells entry holds one image per cell; a null slot or an out-of-range cell
        // draws nothing.
        if (cell >= 0 && cell < e.images->length && e.images->span()[cell])
            g.drawImage(e.images->span()[cell], x, y, Graphics::TOP | Graphics::LEFT);
        return;
    }
    Cell c;
    // Otherwise every cell is a region of the first image, drawn with transform 0.
    JavaPtr<Image> img = e.images->length > 0 ? e.images->span()[0] : nullptr;
    if (!img || !cellRecord(e, cell, c) || c.w <= 0 || c.h <= 0)
        return;
    g.drawRegion(img, c.x, c.y, c.w, c.h, 0, x, y, Graphics::TOP | Graphics::LEFT);
}

} // namespace engine
