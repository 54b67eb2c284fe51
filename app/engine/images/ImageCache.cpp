/*
 * Decodes image resources into a fixed table of numbered entries. load first reuses an entry in
 * use with the same id and palette key; otherwise it reserves a free entry under the lock, lets
 * fill decode it outside the lock, then release ends the reservation and frees the entry if
 * nothing was published. fill accepts a PNG as it is or after a 0 byte, or a header form: format
 * byte, big-endian 16-bit width and height, an optional cell table, then PNG data or encoded
 * pixels. Encoded pixels become palette indices or ARGB through decodeImage, and makeImages builds
 * one image or one per cell. getImage frees any entry it created itself.
 */
#include "engine/images/ImageCache.h"
#include "engine/images/ImagePixels.h"
#include "engine/images/PngBuilder.h"
#include "java/lang/Exception.h"
#include <algorithm>
#include <cstring>

namespace engine {

namespace {

    constexpr uint8_t kPngSignature[4] = { 137, 80, 78, 71 };

    // Reads the signed byte array as unsigned bytes.
    const uint8_t* bytesOf(const ImageCache::Bytes& a) { return reinterpret_cast<const uint8_t*>(a->span()); }

    // Big-endian signed 16-bit read: bytes 1, 2 give 258, and bytes 255, 254 give -2.
    int int16At(const uint8_t* p) { return int16_t(uint16_t(p[0] << 8 | p[1])); }

    // Writes the low 16 bits of v big-endian, the inverse of int16At.
    void putInt16(signed char* p, int v)
    {
        p[0] = static_cast<signed char>(v >> 8);
        p[1] = static_cast<signed char>(v);
    }

    // Cuts every cell record down to the part inside the image; a record wholly outside keeps width and height 0.
    void clipCells(const ImageCache::Bytes& table, int width, int height)
    {
        const uint8_t* t = bytesOf(table);
        // The table starts with cells across and cells down as 16-bit values, then one 8-byte
        // record (x, y, width, height) per cell.
        int count = int16At(t) * int16At(t + 2);
        for (int i = 0; i < count; ++i) {
            signed char* r = table->span() + 4 + size_t(i) * 8;
            const uint8_t* u = reinterpret_cast<const uint8_t*>(r);
            int x = int16At(u), y = int16At(u + 2);
            // Example in a 5-pixel-wide image: x = -3 and width 10 give right = min(7, 5) = 5,
            // then x = 0 and width 5.
            int right = std::min(x + int16At(u + 4), width), bottom = std::min(y + int16At(u + 6), height);
            x = std::max(x, 0);
            y = std::max(y, 0);
            int w = right - x, h = bottom - y;
            if (w <= 0 || h <= 0)
                x = y = w = h = 0;
            putInt16(r, x);
            putInt16(r + 2, y);
            putInt16(r + 4, w);
            putInt16(r + 6, h);
        }
    }

    // Any Java exception from decoding becomes null, which fill reports as false.
    JavaPtr<ImageCache::Image> decodePng(const uint8_t* data, size_t length)
    {
        try {
            return ImageCache::Image::createImageFromBytes(data, length);
        } catch (java::lang::Exception&) {
            return nullptr;
        }
    }

} // namespace

ImageCache::ImageCache(ResourceReader reader)
    : m_reader(std::move(reader))
{
    // One element per entry; an entry counts as in use only once its image_cache element is set.
    image_cache = new JArray<JavaPtr<JArray<JavaPtr<Image>>>>(kEntries);
    image_cell_info = new JArray<JavaPtr<JArray<signed char>>>(kEntries);
}

bool ImageCache::inUse(int imageId)
{
    if (imageId < 0 || imageId >= kEntries)
        return false;
    std::lock_guard<std::mutex> hold(m_lock);
    return bool(image_cache[imageId]);
}

// 255 for any entry in use and 0 otherwise; the transforms asked for at load time are not looked
// at.
int ImageCache::currentImageTransforms(int imageId) { return inUse(imageId) ? 255 : 0; }

int ImageCache::loadImageID(int id, int palette, int transforms, bool separateCells)
{
    return loadImageID(id, palette, palette, transforms, separateCells);
}

int ImageCache::loadImageID(int id, int palette, int palette2, int transforms, bool separateCells)
{
    bool found = false;
    return load(id, palette, palette2, transforms, separateCells, found);
}

int ImageCache::load(int id, int palette, int palette2, int transforms, bool separateCells, bool& found)
{
    if (palette == -1)
        palette = id + 1;
    if (palette2 == -1)
        palette2 = id + 1;
    // Palette in the high 16 bits, palette2 in the low: id 10 with both palettes -1 gives 11 | 11
    // << 16 = 720907.
    int key = palette2 | int(uint32_t(palette) << 16);
    int slot = -1;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Every entry in use carries every transform, so a matching entry never needs more.
        for (int s = 0; s < kEntries; ++s) {
            // Only entries in use match; an entry still being filled is reserved but not in use,
            // so two loads of the same resource at once each take their own entry.
            if (image_cache[s] && image_cache_keys[size_t(2 * s)] == id && image_cache_keys[size_t(2 * s + 1)] == key) {
                found = true;
                return s;
            }
        }
        // Reserved entries are skipped although their image_cache element is still null, so no
        // other load can take an entry while fill runs without the lock.
        for (int s = 0; s < kEntries && slot < 0; ++s)
            if (!image_cache[s] && !m_reserved[size_t(s)])
                slot = s;
        if (slot < 0)
            return -1;
        m_reserved[size_t(slot)] = true;
        image_cache_keys[size_t(2 * slot)] = id;
        image_cache_keys[size_t(2 * slot + 1)] = key;
        image_cells_separate[size_t(slot)] = separateCells;
        image_cell_info[slot] = nullptr;
    }
    // fill runs outside the lock; on an exception the entry is freed and the exception passes on.
    // The slot is returned even when fill failed, leaving that entry free.
    bool filled = false;
    try {
        filled = fill(slot, id, palette, palette2, transforms & 255, separateCells);
    } catch (...) {
        release(slot, false);
        throw;
    }
    release(slot, filled);
    return slot;
}

// Ends the reservation of an entry; one that was not filled is left free.
void ImageCache::release(int slot, bool filled)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Clearing on failure drops what fill may already have stored, such as the cell table set
    // before decoding failed.
    if (!filled) {
        image_cache[slot] = nullptr;
        image_cell_info[slot] = nullptr;
    }
    m_reserved[size_t(slot)] = false;
}

// Decodes resource id into the reserved entry slot; false leaves it free.
bool ImageCache::fill(int slot, int id, int palette, int palette2, int requested, bool separateCells)
{
    // A missing resource leaves the entry free.
    Bytes data = m_reader(id);
    if (!data)
        return false;
    const uint8_t* d = bytesOf(data);
    size_t length = size_t(data->length);

    // A complete PNG file, as it is or after a 0 byte.
    size_t pngStart = 0;
    bool png = length >= 4 && std::memcmp(d, kPngSignature, 4) == 0;
    // A leading 0 byte also marks a PNG; decoding starts after it.
    if (!png && length >= 1 && d[0] == 0) {
        png = true;
        pngStart = 1;
    }
    if (png) {
        JavaPtr<Image> img = decodePng(d + pngStart, length - pngStart);
        if (!img)
            return false;
        return publishSingle(slot, img, nullptr);
    }

    // Header form.
    if (length < 5)
        return false;
    // Header form: byte 0 is the format flags, bytes 1-4 width and height, and a cell table, if
    // present, starts at byte 5.
    int format = d[0];
    int width = int16At(d + 1), height = int16At(d + 3);
    size_t start = 5;
    Bytes cells;
    if (format & IMAGEFORMAT_CONTAINSCELLINFO) {
        if (length < 9)
            return false;
        int across = int16At(d + 5), down = int16At(d + 7);
        if (across <= 0 || down <= 0)
            return false;
        // Example: 3 across and 2 down give 4 + 8 * 6 = 52 table bytes. length is at least 9 here,
        // so length - 5 cannot wrap.
        size_t tableBytes = 4 + 8 * size_t(across) * size_t(down);
        if (length - 5 < tableBytes)
            return false;
        cells = new JArray<signed char>(int(tableBytes));
        std::memcpy(cells->span(), d + 5, tableBytes);
        start = 5 + tableBytes;
    }
    // The low two bits choose how the pixels are stored; kind 3 is handled as kind 2.
    int kind = format & 3;
    if (kind == 3)
        kind = IMAGEFORMAT_ENCODEDPIXELDATA_NOPALETTE;

    if (kind == IMAGEFORMAT_RAWPNG) {
        JavaPtr<Image> img = decodePng(d + start, length - start);
        if (!img)
            return false;
        return publishSingle(slot, img, cells);
    }

    if (!imagepixels::sizeAcceptable(width, height))
        return false;
    // width / across is 0 exactly when there are more cells across than pixels, and likewise down.
    if (cells && (width / int16At(bytesOf(cells)) == 0 || height / int16At(bytesOf(cells) + 2) == 0))
        return false; // cells less than a pixel wide or high
    Bytes pal;
    if (!(format & IMAGEFORMAT_FULLCOLOUR)) {
        pal = m_reader(palette);
        if (!pal)
            return false;
        // The second palette's bytes overwrite the start of the first, up to the shorter of the
        // two lengths.
        if (palette2 != palette) {
            Bytes second = m_reader(palette2);
            if (!second)
                return false;
            // An empty palette has no storage at all, and memcpy must not be handed a null pointer.
            size_t overlap = size_t(std::min(pal->length, second->length));
            if (overlap)
                std::memcpy(pal->span(), second->span(), overlap);
        }
    }

    if (kind == IMAGEFORMAT_RAWPNG_NOPALETTE) {
        if (!pal)
            return false;
        // Everything after the header and cell table is handed with the palette to PngBuilder.
        Bytes contents = new JArray<signed char>(int(length - start));
        if (length > start)
            std::memcpy(contents->span(), d + start, length - start);
        JavaPtr<Image> img = PngBuilder::pngCreateImage(width, height, 8, pal, contents, true);
        if (!img)
            return false;
        return publishSingle(slot, img, cells);
    }

    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Dimensions and the clipped cell table are stored before decoding because makeImages
        // reads the cells from image_cell_info; the entry is still not in use since image_cache
        // stays null.
        image_dimensions[size_t(2 * slot)] = width;
        image_dimensions[size_t(2 * slot + 1)] = height;
        if (cells)
            clipCells(cells, width, height);
        image_cell_info[slot] = cells;
    }
    if (pal) {
        // Four palette bytes per colour: a 64-byte palette gives 16 colours.
        int colours = pal->length / 4;
        if (!imagepixels::couldHold(d, length, start, width, height, colours, false))
            return false;
        Bytes indices = decodeImage(data, int(start), width, height, colours);
        if (!indices)
            return false;
        loadImage(slot, indices, pal, width, height, requested, separateCells);
    } else {
        if (!imagepixels::couldHold(d, length, start, width, height, 0, true))
            return false;
        Bytes argb = decodeImage(data, int(start), width, height);
        if (!argb)
            return false;
        loadImage(slot, argb, width, height, requested, separateCells);
    }
    // Success is whether makeImages stored an image array for the entry.
    return inUse(slot);
}

// An entry of one decoded image. Its cells, if any, are drawn as regions of that image.
bool ImageCache::publishSingle(int slot, JavaPtr<Image> img, Bytes cells)
{
    int width = img->getWidth(), height = img->getHeight();
    // The same cell check as in fill, here against the decoded PNG's own size.
    if (cells && (width / int16At(bytesOf(cells)) == 0 || height / int16At(bytesOf(cells) + 2) == 0))
        return false;
    if (cells)
        clipCells(cells, width, height);
    JavaPtr<JArray<JavaPtr<Image>>> images = new JArray<JavaPtr<Image>>(1);
    images[0] = img;
    std::lock_guard<std::mutex> hold(m_lock);
    image_dimensions[size_t(2 * slot)] = width;
    image_dimensions[size_t(2 * slot + 1)] = height;
    image_cell_info[slot] = cells;
    // A single image holds every cell, so cells are drawn as regions of it rather than as separate
    // images.
    image_cells_separate[size_t(slot)] = false;
    image_cache[slot] = images;
    return true;
}

ImageCache::Bytes ImageCache::decodeImage(Bytes data, int offset, int width, int height, int colours)
{
    if (!data || offset < 0 || !imagepixels::sizeAcceptable(width, height)
        || !imagepixels::couldHold(bytesOf(data), size_t(data->length), size_t(offset), width, height, colours, false))
        return nullptr;
    // The output length is checked before the decoder writes width x height bytes into it.
    Bytes out = new JArray<signed char>(width * height);
    if (out->length != width * height
        || !imagepixels::decodePaletted(bytesOf(data), size_t(data->length), size_t(offset), width, height, colours,
            reinterpret_cast<uint8_t*>(out->span())))
        return nullptr;
    return out;
}

ImageCache::Bytes ImageCache::decodeImage(Bytes data, int offset, int width, int height)
{
    if (!data || offset < 0 || !imagepixels::sizeAcceptable(width, height)
        || !imagepixels::couldHold(bytesOf(data), size_t(data->length), size_t(offset), width, height, 0, true))
        return nullptr;
    // Four bytes per pixel, checked against width x height x 4 before decoding.
    Bytes out = new JArray<signed char>(width * height * 4);
    if (out->length != width * height * 4
        || !imagepixels::decodeFullColour(bytesOf(data), size_t(data->length), size_t(offset), width, height,
            reinterpret_cast<uint8_t*>(out->span())))
        return nullptr;
    return out;
}

// transforms is ignored; the indices must cover at least width x height pixels.
void ImageCache::loadImage(int imageId, Bytes indices, Bytes palette, int width, int height, int, bool separateCells)
{
    if (!indices || !palette || !imagepixels::sizeAcceptable(width, height)
        || int64_t(indices->length) < int64_t(width) * height)
        return;
    makeImages(imageId, indices, 1, palette, width, height, separateCells);
}

void ImageCache::loadImage(int imageId, Bytes argb, int width, int height, int, bool separateCells)
{
    if (!argb || !imagepixels::sizeAcceptable(width, height) || int64_t(argb->length) < int64_t(width) * height * 4)
        return;
    makeImages(imageId, argb, 4, nullptr, width, height, separateCells);
}

// Builds the images of an entry from pixels of pixelBytes each (1: palette indices, 4: alpha, red, green, blue):
// one image of the whole, or one per cell of the entry's cell table that has a visible part.
void ImageCache::makeImages(
    int imageId, const Bytes& pixels, int pixelBytes, const Bytes& palette, int width, int height, bool separateCells)
{
    if (imageId < 0 || imageId >= kEntries)
        return;
    auto build = [&](int w, int h, const Bytes& cut) {
        return palette ? PngBuilder::pngCreateImage(w, h, 8, palette, cut, false)
                       : PngBuilder::pngCreateImage(w, h, cut);
    };

    JavaPtr<JArray<JavaPtr<Image>>> images;
    Bytes cells;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        images = image_cache[imageId];
        cells = image_cell_info[imageId];
    }
    // Without separate cells an entry that already has images is left as it is.
    if (!separateCells) {
        if (images)
            return;
        JavaPtr<Image> img = build(width, height, pixels);
        if (!img)
            return;
        images = new JArray<JavaPtr<Image>>(1);
        images[0] = img;
    } else {
        const uint8_t* table = cells ? bytesOf(cells) : nullptr;
        // With no cell table, separate mode builds one image of the whole.
        int count = table ? int16At(table) * int16At(table + 2) : 1;
        if (!images)
            images = new JArray<JavaPtr<Image>>(count);
        // An existing array may be shorter than the table's count, so i is also bounded by its
        // length; cells that already have an image are kept.
        for (int i = 0; i < count && i < images->length; ++i) {
            int x = 0, y = 0, w = width, h = height;
            if (table) {
                const uint8_t* r = table + 4 + size_t(i) * 8;
                x = int16At(r);
                y = int16At(r + 2);
                w = int16At(r + 4);
                h = int16At(r + 6);
            }
            // Empty cells and cells reaching outside the image get no image.
            if (w <= 0 || h <= 0 || images[i] || x < 0 || y < 0 || x + w > width || y + h > height)
                continue;
            Bytes cut = new JArray<signed char>(w * h * pixelBytes);
            // Row by row copy: width 10, x 2, y 1 and 4 bytes per pixel start row 0 at byte (1 *
            // 10 + 2) * 4 = 48 of the source.
            for (int row = 0; row < h; ++row)
                std::memcpy(cut->span() + size_t(row) * size_t(w) * size_t(pixelBytes),
                    pixels->span() + (size_t(y + row) * size_t(width) + size_t(x)) * size_t(pixelBytes),
                    size_t(w) * size_t(pixelBytes));
            images[i] = build(w, h, cut);
        }
    }
    std::lock_guard<std::mutex> hold(m_lock);
    image_cache[imageId] = images;
}

void ImageCache::unloadImageID(int imageId)
{
    if (imageId < 0 || imageId >= kEntries)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    image_cache[imageId] = nullptr;
    image_cell_info[imageId] = nullptr;
}

JavaPtr<ImageCache::Image> ImageCache::getImage(int id, int palette, int palette2, int index)
{
    bool found = false;
    // Index 3 asks for transform bit 8; an index outside 0-7 asks for none.
    int transforms = index >= 0 && index < 8 ? 1 << index : 0;
    // Loaded without separate cells, a new entry holds a single image, so an index above 0 finds
    // an image only in an entry that was already loaded with separate cells.
    int slot = load(id, palette, palette2, transforms, false, found);
    if (slot < 0)
        return nullptr;
    JavaPtr<Image> img;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        JavaPtr<JArray<JavaPtr<Image>>> images = image_cache[slot];
        if (images && index >= 0 && index < images->length)
            img = images[index];
    }
    // An entry that was loaded before belongs to whoever loaded it.
    if (!found)
        unloadImageID(slot);
    return img;
}

JavaPtr<ImageCache::Image> ImageCache::getImage(int id, int palette, int index)
{
    return getImage(id, palette, palette, index);
}

JavaPtr<ImageCache::Image> ImageCache::getImage(int id) { return getImage(id, -1, -1, 0); }

} // namespace engine
