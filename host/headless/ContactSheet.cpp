/*
 * Keeps a shrunk copy of each scene's frame and later lays the copies out in a grid of PNG pages.
 * add box-averages a frame down to at most kThumbWidth pixels across. write sizes every cell to
 * the largest thumbnail plus a label strip and fits as many rows as kMaxImageSide allows. Scenes
 * beyond a page go on further files named by pagePath. Labels are drawn only when nativeText()
 * returns a renderer.
 */
#include "headless/ContactSheet.h"

#include "host/ImageCodecs.h"
#include "host/NativeText.h"

#include <algorithm>

namespace host {

namespace {

    constexpr int kColumns = 4;
    constexpr int kGap = 12;
    constexpr int kLabelHeight = 24;
    constexpr uint8_t kBackground = 0x30;

    std::u16string asciiToUtf16(const std::string& text)
    {
        // Scene names are plain ASCII in practice; other bytes become '?' rather than broken characters.
        std::u16string out;
        for (unsigned char c : text)
            out.push_back(c < 0x80 ? char16_t(c) : u'?');
        return out;
    }

} // namespace

void ContactSheet::add(const std::string& name, const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0)
        return;
    // Each thumbnail pixel is the average of a whole block of frame pixels, so text stays even.
    const int step = (width + kThumbWidth - 1) / kThumbWidth;
    Thumb thumb;
    thumb.name = name;
    // Partial blocks at the right and bottom edges are dropped; e.g. a 1300x1001 frame gives step
    // 5 and a 260x200 thumbnail, while a frame 320 or fewer wide keeps step 1 and its size.
    thumb.width = width / step;
    thumb.height = height / step;
    thumb.rgba.resize(size_t(thumb.width) * size_t(thumb.height) * 4);
    for (int y = 0; y < thumb.height; ++y) {
        for (int x = 0; x < thumb.width; ++x) {
            int sum[4] = { 0, 0, 0, 0 };
            for (int dy = 0; dy < step; ++dy) {
                const uint8_t* row = rgba + (size_t(y * step + dy) * size_t(width) + size_t(x * step)) * 4;
                for (int dx = 0; dx < step; ++dx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row[dx * 4 + c];
            }
            uint8_t* out = &thumb.rgba[(size_t(y) * size_t(thumb.width) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = uint8_t(sum[c] / (step * step));
            // Alpha is averaged above but then forced opaque, so a transparent frame still shows
            // on the sheet.
            out[3] = 255;
        }
    }
    m_thumbs.push_back(std::move(thumb));
}

std::string ContactSheet::pagePath(const std::string& path, int page)
{
    // Page 1 (or less) is the path itself; e.g. page 2 of "out/sheet.png" is "out/sheet-2.png",
    // and page 3 of "run.d/sheet" is "run.d/sheet-3", since a dot before the last slash is not an
    // extension.
    if (page <= 1)
        return path;
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
    return path.substr(0, at) + "-" + std::to_string(page) + path.substr(at);
}

bool ContactSheet::write(const std::string& path, std::vector<std::string>& pages, std::string& error) const
{
    if (m_thumbs.empty()) {
        error = "no scenes";
        return false;
    }
    // One cell size serves every thumbnail, so smaller ones sit at the top left of their cell.
    int cellWidth = 0;
    int cellHeight = 0;
    for (const Thumb& t : m_thumbs) {
        cellWidth = std::max(cellWidth, t.width);
        cellHeight = std::max(cellHeight, t.height);
    }
    cellHeight += kLabelHeight;
    const int count = int(m_thumbs.size());
    // Fewer than four scenes make a narrower sheet; the width then stays the same on every page,
    // including a short last one.
    const int columns = std::min(count, kColumns);
    // As many rows as a picture may be tall; the scenes beyond them start the next page.
    const int rowsPerPage = std::max(1, (kMaxImageSide - kGap) / (cellHeight + kGap));
    const int perPage = columns * rowsPerPage;
    for (int first = 0, page = 1; first < count; first += perPage, ++page) {
        const int onPage = std::min(perPage, count - first);
        // Rows round up: 5 scenes on a page of 4 columns need 2 rows.
        const int rows = (onPage + columns - 1) / columns;
        const int width = kGap + columns * (cellWidth + kGap);
        const int height = kGap + rows * (cellHeight + kGap);
        std::vector<uint8_t> sheet(size_t(width) * size_t(height) * 4, kBackground);
        for (size_t i = 3; i < sheet.size(); i += 4)
            sheet[i] = 255;
        NativeText* text = nativeText();
        for (int k = 0; k < onPage; ++k) {
            const int i = first + k;
            const Thumb& t = m_thumbs[size_t(i)];
            // The cell comes from k, the place on this page, while the label number uses i + 1,
            // the scene's place in the whole run.
            const int left = kGap + (k % columns) * (cellWidth + kGap);
            const int top = kGap + (k / columns) * (cellHeight + kGap);
            for (int y = 0; y < t.height; ++y)
                std::copy_n(&t.rgba[size_t(y) * size_t(t.width) * 4], size_t(t.width) * 4,
                    &sheet[(size_t(top + y) * size_t(width) + size_t(left)) * 4]);
            if (text) {
                // The small system font, clipped to the cell so a long name cannot run into its neighbour.
                const int smallFont = 1 << 3;
                ClipRect clip { left, top + t.height, cellWidth, kLabelHeight };
                text->renderString(asciiToUtf16(std::to_string(i + 1) + "  " + t.name), sheet.data(), width, height,
                    left, top + t.height + 4, 0xF0F0F0, smallFont, clip);
            }
        }
        const std::string file = pagePath(path, page);
        // A failed page stops the write; pages already written stay listed in pages.
        if (!writePng(file, width, height, sheet.data(), error))
            return false;
        pages.push_back(file);
    }
    return true;
}

} // namespace host
