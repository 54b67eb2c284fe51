#pragma once
// Hand-built "vzbmpfnt" files for the font tests: any header form and run width, glyph rectangles on a
// pixel sheet, the space width bytes and the code list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fonttest {

struct FontFile {
    int tag = 0xBD; // anything else selects the short header: 1-bit glyphs, 4-bit runs
    int version = 0;
    int runBits = 8;
    int sheetWidth = 0;
    int sheetHeight = 0;
    int columns = 1;
    int rows = 1;
    std::vector<std::array<int, 4>> rects; // x, y, width, height per cell
    std::vector<uint8_t> sheet; // sheetWidth x sheetHeight values
    int spaceHigh = 0;
    int spaceLow = 3;
    std::vector<int> codes;
    int countOverride = -1;

    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out;
        auto s16 = [&](int v) {
            out.push_back(uint8_t((v >> 8) & 0xFF));
            out.push_back(uint8_t(v & 0xFF));
        };
        out.push_back(uint8_t(tag));
        int k = 4;
        if (tag == 0xBD) {
            s16(version);
            out.push_back(uint8_t(runBits));
            if (version == 0 && runBits == 8)
                out.push_back(0);
            k = runBits;
        }
        s16(sheetWidth);
        s16(sheetHeight);
        s16(columns);
        s16(rows);
        for (const auto& r : rects)
            for (int v : r)
                s16(v);
        out.push_back(0);
        // Run bits outside 1..8 are for damaged files: their runs are written as if k were 1.
        int shift = k >= 1 && k < 8 ? 8 - k : 7;
        int maxRun = k == 8 ? 256 : 1 << shift;
        for (std::size_t p = 0; p < sheet.size();) {
            std::size_t run = 1;
            while (int(run) < maxRun && p + run < sheet.size() && sheet[p + run] == sheet[p])
                ++run;
            if (k == 8) {
                out.push_back(sheet[p]);
                out.push_back(uint8_t(run - 1));
            } else {
                out.push_back(uint8_t(sheet[p] << shift | (run - 1)));
            }
            p += run;
        }
        s16(countOverride >= 0 ? countOverride : int(codes.size()));
        out.push_back(uint8_t(spaceHigh));
        out.push_back(uint8_t(spaceLow));
        for (int c : codes)
            s16(c);
        return out;
    }
};

// Two full blocks 4 rows high: 'A' 5 pixels wide and 'B' 7, coverage value v on a 12 x 4 sheet.
inline FontFile twoBlockFont(int tag = 0, int runBits = 4, uint8_t v = 1)
{
    FontFile f;
    f.tag = tag;
    f.runBits = runBits;
    f.sheetWidth = 12;
    f.sheetHeight = 4;
    f.columns = 2;
    f.rows = 1;
    f.rects = { { { 0, 0, 5, 4 } }, { { 5, 0, 7, 4 } } };
    f.sheet.assign(48, v);
    f.codes = { 'A', 'B' };
    return f;
}

} // namespace fonttest
