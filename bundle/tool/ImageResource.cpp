/*
 * Encodes glyph-sheet images into the engine's header form and decodes every image form the loader
 * reads back into an RGBA Raster. encodeCellImage writes a flags byte, the image and grid sizes
 * and one rectangle per cell. It then writes the pixels as ARGB, run-length coded or raw,
 * whichever is shorter. decodeImageResource chooses its path from the leading bytes: a PNG
 * signature, a zero byte followed by a PNG, or the header form. In the header form, checkCells
 * validates the cell table before any pixels are decoded. Paletted pixels are read through the
 * palette resource's bytes, which the caller passes in.
 */
#include "ImageResource.h"

#include "Png.h"

namespace bundle {

namespace {

    // Cell i belongs at column i % cellsWide and row i / cellsWide. With a 64x32 image in a 4x2
    // grid, cells are 16x16, so cell 5 must lie within x 16..32 and y 16..32. Zero-width cells
    // skip the grid test.
    void checkCells(const ImageResource& image)
    {
        int cw = image.cellWidth();
        int ch = image.cellHeight();
        for (size_t i = 0; i < image.cells.size(); ++i) {
            const CellRect& c = image.cells[i];
            std::string where = "cell " + std::to_string(i);
            // Negative sizes and origins are refused first, so the grid test below only sees
            // non-negative values.
            if (c.w < 0 || c.h < 0 || c.x < 0 || c.y < 0 || c.x + c.w > image.width || c.y + c.h > image.height)
                throw FormatError(where + " lies outside the image");
            int col = int(i) % image.cellsWide;
            int row = int(i) / image.cellsWide;
            // The drawing code finds a crop's place from its remainder by the cell size: it must stay in its cell.
            if (c.w > 0
                && (c.x < col * cw || c.x + c.w > (col + 1) * cw || c.y < row * ch || c.y + c.h > (row + 1) * ch))
                throw FormatError(where + " reaches outside its grid cell");
        }
    }

} // namespace

Bytes encodeCellImage(const Raster& image, int cellsWide, int cellsHigh, const std::vector<CellRect>& cells)
{
    // Sizes go into s16 fields, so anything above 32767 cannot be stored. cells must hold exactly
    // one rectangle per grid cell, in the order checkCells reads them.
    if (image.width > 32767 || image.height > 32767 || cellsWide < 1 || cellsHigh < 1
        || cells.size() != size_t(cellsWide) * size_t(cellsHigh))
        throw std::runtime_error("cell image: size or cell count out of range");
    ByteWriter w;
    // Kind 2 sits in the low two bits, which the decoder reads back as f & 3; the full-colour and
    // cell-table flags sit above it.
    w.u8(2 | kImageFullColour | kImageCellTable);
    w.s16(image.width);
    w.s16(image.height);
    w.s16(cellsWide);
    w.s16(cellsHigh);
    for (const CellRect& c : cells) {
        w.s16(c.x);
        w.s16(c.y);
        w.s16(c.w);
        w.s16(c.h);
    }
    size_t pixels = size_t(image.width) * size_t(image.height);
    ByteWriter rle;
    // Each run record is five bytes: A, R, G, B, then the run length minus one. A run therefore
    // covers 1 to 256 equal pixels; for example, 300 transparent pixels become a run of 256
    // followed by a run of 44.
    for (size_t p = 0; p < pixels;) {
        size_t run = 1;
        while (run < 256 && p + run < pixels
            && std::equal(&image.rgba[p * 4], &image.rgba[p * 4 + 4], &image.rgba[(p + run) * 4]))
            ++run;
        const uint8_t* px = &image.rgba[p * 4];
        rle.u8(px[3]);
        rle.u8(px[0]);
        rle.u8(px[1]);
        rle.u8(px[2]);
        rle.u8(int(run - 1));
        p += run;
    }
    // Run coding is kept only when it beats four raw bytes per pixel, and the mode byte (0 runs, 1
    // raw) tells the decoder which follows. A 10x10 image of all distinct pixels gives 500 run
    // bytes against 400 raw, so raw is written.
    if (rle.size() < pixels * 4) {
        w.u8(0);
        w.append(rle.bytes());
    } else {
        w.u8(1);
        for (size_t p = 0; p < pixels; ++p) {
            const uint8_t* px = &image.rgba[p * 4];
            w.u8(px[3]);
            w.u8(px[0]);
            w.u8(px[1]);
            w.u8(px[2]);
        }
    }
    return w.take();
}

ImageResource decodeImageResource(const Bytes& bytes, const std::optional<Bytes>& palette)
{
    ImageResource out;
    // A bare PNG file carries no header or cell table and becomes the whole image.
    if (bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') {
        out.pixels = decodePng(bytes.data(), bytes.size());
        out.width = out.pixels.width;
        out.height = out.pixels.height;
        return out;
    }
    ByteReader r(bytes);
    int f = r.u8();
    // A flag byte of 0 means a PNG follows at once, with no sizes or cells.
    if (f == 0) {
        out.flags = 0;
        out.pixels = decodePng(bytes.data() + 1, bytes.size() - 1);
        out.width = out.pixels.width;
        out.height = out.pixels.height;
        return out;
    }
    out.flags = f;
    out.width = r.s16();
    out.height = r.s16();
    // Sizes are checked before any allocation; more than 64 Mi pixels (67,108,864) is refused.
    if (out.width <= 0 || out.height <= 0 || size_t(out.width) * size_t(out.height) > (size_t(64) << 20))
        throw FormatError("header size " + std::to_string(out.width) + "x" + std::to_string(out.height));
    if (f & kImageCellTable) {
        out.cellsWide = r.s16();
        out.cellsHigh = r.s16();
        // Each grid dimension must be at least 1 and no larger than the image, so every cell is at
        // least one pixel on each side.
        if (out.cellsWide <= 0 || out.cellsHigh <= 0 || out.cellsWide > out.width || out.cellsHigh > out.height)
            throw FormatError("cell grid " + std::to_string(out.cellsWide) + "x" + std::to_string(out.cellsHigh));
        for (int i = 0; i < out.cellsWide * out.cellsHigh; ++i) {
            CellRect c;
            c.x = r.s16();
            c.y = r.s16();
            c.w = r.s16();
            c.h = r.s16();
            out.cells.push_back(c);
        }
        checkCells(out);
    }
    // The low two bits give the kind: 0 is a PNG after the header, 1 is refused, and 2 and 3 are
    // decoded from the pixel stream below.
    int kind = f & 3;
    if (kind == 0) {
        // Kind 0 takes its size from the embedded PNG, replacing the header's size.
        Raster png = decodePng(r.here(), r.remaining());
        out.width = png.width;
        out.height = png.height;
        out.pixels = std::move(png);
        return out;
    }
    if (kind == 1)
        throw FormatError("kind 1 (raw paletted IDAT) is not produced or checked here");

    size_t pixels = size_t(out.width) * size_t(out.height);
    out.pixels = Raster(out.width, out.height);
    // Mode 0 means run records follow; any other value means one entry per pixel.
    int mode = r.u8();
    // The stream stores A, R, G, B, but the Raster holds R, G, B, A.
    auto put = [&](size_t p, int a, int red, int g, int b) {
        uint8_t* d = &out.pixels.rgba[p * 4];
        d[0] = uint8_t(red);
        d[1] = uint8_t(g);
        d[2] = uint8_t(b);
        d[3] = uint8_t(a);
    };
    if (f & kImageFullColour) {
        if (mode == 0) {
            for (size_t p = 0; p < pixels;) {
                int a = r.u8(), red = r.u8(), g = r.u8(), b = r.u8();
                size_t run = size_t(r.u8()) + 1;
                // With 10 pixels left, a run byte of 10 (a run of 11) throws instead of writing
                // past the raster.
                if (run > pixels - p)
                    throw FormatError("a run reaches past the last pixel");
                for (size_t k = 0; k < run; ++k)
                    put(p++, a, red, g, b);
            }
        } else {
            for (size_t p = 0; p < pixels; ++p) {
                int a = r.u8(), red = r.u8(), g = r.u8(), b = r.u8();
                put(p, a, red, g, b);
            }
        }
        return out;
    }
    if (!palette || palette->size() < 4)
        throw FormatError("paletted pixels without a palette resource");
    size_t colours = palette->size() / 4;
    // Index width follows the palette size: 3 colours need 2 bits, 17 colours need 8.
    int bits = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    auto colour = [&](size_t p, size_t index) {
        if (index >= colours)
            throw FormatError("palette index " + std::to_string(index) + " of " + std::to_string(colours));
        // Palette entries are stored in A, R, G, B order, like full-colour pixels.
        const uint8_t* c = &(*palette)[index * 4];
        put(p, c[0], c[1], c[2], c[3]);
    };
    if (mode == 0) {
        for (size_t p = 0; p < pixels;) {
            size_t index, run;
            if (bits == 8) {
                index = size_t(r.u8());
                run = size_t(r.u8()) + 1;
            } else {
                // With narrower indices, one byte holds the index in its top bits and the run
                // minus one below it. With 4-bit indices, 0x35 gives index 3 and a run of 6.
                int b = r.u8();
                index = size_t(b >> (8 - bits));
                run = size_t(b & ((1 << (8 - bits)) - 1)) + 1;
            }
            if (run > pixels - p)
                throw FormatError("a run reaches past the last pixel");
            for (size_t k = 0; k < run; ++k)
                colour(p++, index);
        }
    } else {
        // Packed indices are taken from the low bits upward. With 2-bit indices, byte 0xE4 yields
        // 0, 1, 2, 3; left counts the bits still unread in the current byte.
        int byte = 0, left = 0;
        for (size_t p = 0; p < pixels; ++p) {
            if (left == 0) {
                byte = r.u8();
                left = 8;
            }
            colour(p, size_t(byte & ((1 << bits) - 1)));
            byte >>= bits;
            left -= bits;
        }
    }
    return out;
}

} // namespace bundle
