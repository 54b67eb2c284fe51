/*
 * Turns a TrueType face into a quiz bitmap font and reads such a font back to measure and wrap
 * text. buildBitmapFont renders each glyph into a Cell that holds its coverage and a dilated rim.
 * It lays the cells on a sheet of up to 32 columns with one shared baseline, composites fill over
 * rim, and writes the character table, the advance table, the glyph sheet and a placeholder
 * palette. BitmapFontReader parses the same four resources, checks that their counts agree, and
 * answers has and charWidth by a linear search of the codes. lineWidth and splitText measure only
 * through the reader, so they see exactly the widths the written resources give.
 */
#include "BitmapFont.h"

#include "FreeTypeFace.h"

#include <algorithm>
#include <map>

namespace bundle {

namespace {

    // One rendered glyph before placement: fill and rim are both width x rows masks, and top
    // places the cell's first row against the sheet's shared baseline.
    struct Cell {
        char32_t code;
        int advance;
        int left; // ink box relative to the pen, rim included
        int crop; // the cell's column the code draws at the pen: the pen's own column less the rim
        int top; // baseline to the ink's first row (positive = up)
        int width;
        int rows;
        std::vector<uint8_t> fill;
        std::vector<uint8_t> rim;
    };

    // Formats a code point for fault messages, with at least four hex digits.
    std::string hex(char32_t c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
        return buf;
    }

} // namespace

FontResources buildBitmapFont(const FontSpec& spec, const std::set<char32_t>& characters)
{
    FreeTypeFace face(spec.path, spec.pixelSize);
    int r = spec.outlineRadius;
    std::vector<Cell> cells;
    for (char32_t c : characters) {
        // The space gets no cell; its advance goes into the table instead.
        if (c == U' ')
            continue;
        // Codes are written as signed 16-bit values, and the reader rejects a negative one, so
        // 0x8000 and above cannot be stored.
        if (c >= 0x8000)
            throw std::runtime_error("character " + hex(c) + " cannot be in a bitmap font (codes stop at U+7FFF)");
        if (!face.hasGlyph(c))
            throw std::runtime_error("character " + hex(c) + " is not in " + spec.path);
        GlyphBitmap g = face.render(c);
        // The code draws a cell's crop at the pen, so the crop starts at a fixed distance from the pen's
        // column (the rim's width, so that a rim left of the pen is kept): blank columns for the left side
        // bearing keep each glyph where the face puts it, where "(T" would otherwise gain the bracket's
        // bearing and lose the T's. Every glyph moves right by the rim alike.
        const int pad = std::max(0, g.left);
        Cell cell;
        cell.code = c;
        // With g.left 2, g.width 5 and r 1: pad is 2, width 9, ink in columns 3 to 7, crop 0. With
        // g.left -1: pad is 0, width 7, ink in columns 1 to 5, crop 1. In both cases crop is the
        // pen's column less the rim.
        cell.width = pad + g.width + 2 * r;
        cell.rows = g.rows + 2 * r;
        cell.left = g.left - r;
        cell.top = g.top + r;
        cell.crop = pad - g.left;
        cell.fill.assign(size_t(cell.width) * size_t(cell.rows), 0);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                cell.fill[size_t(y + r) * size_t(cell.width) + size_t(pad + x + r)]
                    = g.coverage[size_t(y) * size_t(g.width) + size_t(x)];
        // With radius 0 there is nothing to dilate, so the rim mask is a copy of the fill mask.
        cell.rim = r > 0 ? dilate(cell.fill, cell.width, cell.rows, r) : cell.fill;
        // The advance also keeps the next glyph off this glyph's fill.
        cell.advance = std::max(g.advance, std::max(0, g.left) + g.width) + spec.tracking;
        cells.push_back(std::move(cell));
    }
    // The layout below divides by the column count, which would be 0 with no cells.
    if (cells.empty())
        throw std::runtime_error("a font needs at least one glyph");

    // Ascent and descent start from the face's metrics grown by the rim, then widen for any cell
    // that reaches further, so every cell fits one line height.
    int ascent = face.ascender() + r, descent = face.descender() + r;
    int cellWidth = 1;
    for (const Cell& c : cells) {
        ascent = std::max(ascent, c.top);
        descent = std::max(descent, c.rows - c.top);
        cellWidth = std::max(cellWidth, c.width);
    }
    int lineHeight = ascent + descent;
    // Cells go row by row, at most 32 per row: 100 glyphs give 32 columns and 4 rows, with the
    // last row holding 4 cells.
    int columns = std::min<int>(32, int(cells.size()));
    int rows = (int(cells.size()) + columns - 1) / columns;
    Raster sheet(columns * cellWidth, rows * lineHeight);
    std::vector<CellRect> rects(size_t(columns) * size_t(rows));
    uint32_t fill = spec.fill, rim = spec.outline;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        int cx = int(i) % columns * cellWidth;
        // The cell's top row sits ascent - top below its slot's top, so every baseline lands
        // ascent rows down its slot.
        int cy = int(i) / columns * lineHeight + ascent - c.top;
        int minX = c.width, minY = c.rows, maxX = -1, maxY = -1;
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Fill over rim, straight alpha.
                double fa = c.fill[size_t(y) * size_t(c.width) + size_t(x)] / 255.0 * ((fill >> 24) / 255.0);
                double ra = c.rim[size_t(y) * size_t(c.width) + size_t(x)] / 255.0 * ((rim >> 24) / 255.0);
                // Each alpha is mask coverage times the colour's alpha byte, and a is the over
                // operator. The colour below is the alpha-weighted mix divided back by a, as
                // straight alpha needs; where fa is 1, the pixel is the plain fill colour.
                double a = fa + ra * (1 - fa);
                if (a <= 0)
                    continue;
                uint8_t* p = sheet.at(cx + x, cy + y);
                // k maps red, green and blue from bits 16, 8 and 0 of 0xAARRGGBB to bytes 0 to 2,
                // with alpha in byte 3.
                for (int k = 0; k < 3; ++k) {
                    int shift = 16 - 8 * k;
                    double v = (((fill >> shift) & 0xFF) * fa + ((rim >> shift) & 0xFF) * ra * (1 - fa)) / a;
                    p[k] = uint8_t(std::min(255.0, v + 0.5));
                }
                p[3] = uint8_t(std::min(255.0, a * 255 + 0.5));
                // A pixel whose alpha rounds to 0 stays out of the ink box.
                if (p[3] == 0)
                    continue;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        if (maxX >= 0) {
            // The rect never starts right of the crop column, so the column drawn at the pen keeps
            // its fixed distance from the pen even when the ink starts further right.
            const int from = std::min(minX, c.crop);
            rects[i] = { cx + from, cy + minY, maxX - from + 1, maxY - minY + 1 };
        } else
            rects[i] = { int(i) % columns * cellWidth, int(i) / columns * lineHeight, 0, 0 };
    }

    FontResources out;
    ByteWriter table;
    // The table holds the count, then the space advance, then one code per glyph in cell order.
    // The metrics list advances in that same order, so index i ties together a code, its advance
    // and its cell.
    table.s16(int(cells.size()));
    GlyphBitmap space = face.render(U' ');
    int spaceAdvance = space.advance + spec.tracking;
    // The reader takes only the low byte as the space advance and the high byte as extra spacing.
    if (spaceAdvance > 255)
        throw std::runtime_error("space advance does not fit a byte");
    table.s16(spaceAdvance); // extra spacing 0 in the high byte
    for (const Cell& c : cells)
        table.s16(int(c.code));
    out.table = table.take();
    ByteWriter metrics;
    for (const Cell& c : cells)
        metrics.s16(c.advance);
    out.metrics = metrics.take();
    out.sheet = encodeCellImage(sheet, columns, rows, rects);
    // The sheet is full colour; the loader still reads the resource after it, so it holds one transparent colour.
    out.palette = { 0, 0, 0, 0 };
    return out;
}

BitmapFontReader::BitmapFontReader(const Bytes& table, const Bytes& metrics, const Bytes& sheet, const Bytes& palette)
{
    // Each count is checked against the bytes that follow it before use, so that short resources
    // raise FormatError.
    ByteReader t(table);
    int count = t.s16();
    if (count < 1)
        throw FormatError("character table holds " + std::to_string(count) + " glyphs");
    int spacing = t.u16();
    m_space = spacing & 0xFF;
    // The high byte is a signed extra spacing that charWidth adds to every width, the space's
    // included.
    m_extra = int8_t(spacing >> 8);
    if (size_t(count) * 2 > t.remaining())
        throw FormatError("character table lists fewer codes than its count " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        int code = t.s16();
        // s16 reads a signed value, so a stored code of 0x8000 or more comes back negative.
        if (code < 0)
            throw FormatError("character code " + std::to_string(code & 0xFFFF) + " is at or above U+8000");
        m_codes.push_back(int16_t(code));
    }
    if (metrics.size() / 2 < size_t(count))
        throw FormatError("advance table has " + std::to_string(metrics.size() / 2) + " entries for "
            + std::to_string(count) + " glyphs");
    ByteReader m(metrics);
    for (int i = 0; i < count; ++i)
        m_advances.push_back(int16_t(m.s16()));
    int f = sheet.empty() ? -1 : sheet[0];
    // The sheet's first byte must have its low two bits at least 2 and the cell table flag set. An
    // empty sheet gives -1, which fails like 0; 0x89 is refused too.
    if (f <= 0 || f == 0x89 || (f & 3) < 2 || !(f & kImageCellTable))
        throw FormatError("glyph sheet is not header form kind 2 with a cell table");
    // A full-colour sheet, as buildBitmapFont writes it, needs no palette.
    if (!(f & kImageFullColour) && palette.size() < 4)
        throw FormatError("paletted glyph sheet without a palette");
    m_image = decodeImageResource(sheet, palette);
    if (size_t(m_image.cellsWide) * size_t(m_image.cellsHigh) < size_t(count))
        throw FormatError("glyph sheet has fewer cells than the font has glyphs");
}

bool BitmapFontReader::has(char32_t c) const
{
    if (c == U' ')
        return true;
    if (c >= 0x8000)
        return false;
    // Linear search; int16_t(c) is exact because c is below 0x8000 here.
    return std::find(m_codes.begin(), m_codes.end(), int16_t(c)) != m_codes.end();
}

int BitmapFontReader::charWidth(char32_t c) const
{
    if (c == U' ')
        return m_space + m_extra;
    if (c >= 0x8000)
        return 0;
    auto it = std::find(m_codes.begin(), m_codes.end(), int16_t(c));
    if (it == m_codes.end())
        return 0;
    return m_advances[size_t(it - m_codes.begin())] + m_extra;
}

// Characters missing from the font add 0.
int lineWidth(const std::u32string& line, const BitmapFontReader& font)
{
    int w = 0;
    for (char32_t c : line)
        w += font.charWidth(c);
    return w;
}

// Returned lines have U+00A0 and U+00AC turned into spaces. A word wider than width keeps its own
// line whole and overflows.
std::vector<std::u32string> splitText(const std::u32string& text, const BitmapFontReader& font, int width)
{
    auto hard = [](char32_t c) { return c == 0xA0 || c == 0xAC; };
    auto soften = [&](std::u32string s) {
        for (char32_t& c : s)
            if (hard(c))
                c = U' ';
        return s;
    };
    int spaceW = font.charWidth(U' ');
    std::vector<int> widths;
    int total = 0;
    bool feed = false;
    for (char32_t c : text) {
        widths.push_back(font.charWidth(c));
        total += widths.back();
        feed = feed || c == U'\n';
    }
    // A text that fits and holds no line feed comes back as one line.
    if (total <= width && !feed)
        return { soften(text) };
    std::vector<std::u32string> lines;
    size_t n = text.size();
    size_t lineStart = 0, since = 0;
    int lineW = 0, wordW = 0;
    // i runs one past the end, where a line feed is assumed, so the last word is measured and the
    // last line pushed. A text ending in a line feed therefore ends with an empty line.
    for (size_t i = 0; i <= n; ++i) {
        char32_t c = i == n ? U'\n' : text[i];
        if (c == U' ' || c == U'\n') {
            // Width 20, letters 5, space 4, "ab cd": at the space lineW becomes 14. At the end 10
            // + 14 > 20, so "ab" is pushed without its space and "cd" opens the next line.
            if (wordW + lineW > width) {
                // since counts the current word's characters, so breakPos is where that word
                // starts.
                size_t breakPos = i - since;
                // lineW 0 means the word is first on its line, so nothing is pushed.
                if (lineW != 0) {
                    size_t end = breakPos;
                    if (end > lineStart && text[end - 1] == U' ')
                        --end;
                    lines.push_back(soften(text.substr(lineStart, end - lineStart)));
                }
                lineStart = breakPos;
                lineW = 0;
            }
            // lineW counts each word together with the space after it, so the next fit test
            // includes that space.
            if (c == U' ')
                lineW += spaceW;
            int piece = wordW;
            wordW = 0;
            since = 0;
            if (c == U'\n') {
                lines.push_back(soften(text.substr(lineStart, i - lineStart)));
                lineStart = i + 1;
                lineW = 0;
            } else {
                lineW += piece;
            }
        } else {
            wordW += hard(c) ? spaceW : widths[i];
            ++since;
        }
    }
    return lines;
}

} // namespace bundle
