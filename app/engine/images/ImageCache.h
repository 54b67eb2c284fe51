#pragma once
// The canvas's image cache: image resources decoded once into numbered entries (image IDs 0-255), measured and
// drawn by cell. An entry is in use exactly when its image_cache element is not null. A table lock guards the
// entries, so the loading thread may fill entries while the game thread draws others; decoding runs outside it.
#include "JArray.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>

namespace engine {

class ImageCache {
public:
    using Image = javax::microedition::lcdui::Image;
    using Graphics = javax::microedition::lcdui::Graphics;
    using Bytes = JavaPtr<JArray<signed char>>;
    // Fetches the bytes of a resource by id (the canvas's getResourceByteArray); null when missing.
    using ResourceReader = std::function<Bytes(int id)>;

    static constexpr int PARAM_VZ_IMAGEBASE_SIZE_OF_IMAGE_CACHE = 256;

    // First byte of a header-form image resource.
    static constexpr int IMAGEFORMAT_RAWPNG = 0;
    static constexpr int IMAGEFORMAT_RAWPNG_NOPALETTE = 1;
    static constexpr int IMAGEFORMAT_ENCODEDPIXELDATA_NOPALETTE = 2;
    static constexpr int IMAGEFORMAT_FULLCOLOUR = 64;
    static constexpr int IMAGEFORMAT_CONTAINSCELLINFO = 128;
    // First byte of kind-2 pixel data.
    static constexpr int IMAGEFORMAT_RLE_ENCODED = 0;
    static constexpr int IMAGEFORMAT_NONRLE_ENCODED = 1;

    static constexpr int IMAGEDIMENSION_WIDTH = 0;
    static constexpr int IMAGEDIMENSION_HEIGHT = 1;
    static constexpr int IMAGEDIMENSION_NUM_CELLS_WIDE = 2;
    static constexpr int IMAGEDIMENSION_NUM_CELLS_HIGH = 3;
    static constexpr int IMAGEDIMENSION_CELL_WIDTH = 4;
    static constexpr int IMAGEDIMENSION_CELL_HEIGHT = 5;
    static constexpr int IMAGEDIMENSION_CELL_CROPPED_WIDTH = 6;
    static constexpr int IMAGEDIMENSION_CELL_CROPPED_HEIGHT = 7;
    static constexpr int IMAGEDIMENSION_CELL_CROPPED_TL_X = 8;
    static constexpr int IMAGEDIMENSION_CELL_CROPPED_TL_Y = 9;

    static constexpr int DRAWIMAGETRANSFORM_NONE = 0;
    static constexpr int DRAWIMAGETRANSFORM_ROTCW90 = 1;
    static constexpr int DRAWIMAGETRANSFORM_ROTCW180 = 2;
    static constexpr int DRAWIMAGETRANSFORM_ROTCW270 = 3;
    static constexpr int DRAWIMAGETRANSFORM_HMIRROR = 4;
    static constexpr int DRAWIMAGETRANSFORM_ROTCW90_HMIRROR = 5;
    static constexpr int DRAWIMAGETRANSFORM_VFLIP = 6;
    static constexpr int DRAWIMAGETRANSFORM_ROTCW270_HMIRROR = 7;
    static constexpr int LOADIMAGETRANSFORM_NONE = 1 << DRAWIMAGETRANSFORM_NONE;

    explicit ImageCache(ResourceReader reader);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Loading. A palette of -1 stands for resource id + 1. The result is the entry's image ID, or -1 when every
    // entry is in use. A resource that is missing or does not decode leaves the returned entry free.
    int loadImageID(int id, int palette, int palette2, int transforms, bool separateCells);
    int loadImageID(int id, int palette, int transforms, bool separateCells);
    void unloadImageID(int imageId);
    // Loads, takes one image of the entry, frees the entry; null when there is no such image.
    JavaPtr<Image> getImage(int id, int palette, int palette2, int index);
    JavaPtr<Image> getImage(int id, int palette, int index);
    JavaPtr<Image> getImage(int id);
    int currentImageTransforms(int imageId);

    // Encoded pixel data (mode byte at data[offset]) to one palette index per pixel, or to 4 bytes (alpha, red,
    // green, blue) per pixel. Null when the data end before width x height pixels are made; runs reaching past
    // the last pixel are cut there.
    static Bytes decodeImage(Bytes data, int offset, int width, int height, int colours);
    static Bytes decodeImage(Bytes data, int offset, int width, int height);

    // Makes the images of entry imageId from palette indices or ARGB bytes; transforms is not used.
    void loadImage(
        int imageId, Bytes indices, Bytes palette, int width, int height, int transforms, bool separateCells);
    void loadImage(int imageId, Bytes argb, int width, int height, int transforms, bool separateCells);

    // Measures: -1 for a free or out-of-range id, a cell outside the cell table or an unknown query.
    int getImageDimension(int imageId, int cell, int transform, int query);
    // Drawing: a free id, a bad cell or a cell without an image draws nothing.
    void drawImageID(JavaPtr<Graphics> g, int imageId, int cell, int transform, int x, int y, int anchor);
    void drawImageIDNoTransform(JavaPtr<Graphics> g, int imageId, int cell, int x, int y, int anchor);
    void drawImageCell(JavaPtr<Graphics> g, int imageId, int cell, int transform, int x, int y);

    // Whether entry imageId holds images.
    bool inUse(int imageId);

private:
    static constexpr int kEntries = PARAM_VZ_IMAGEBASE_SIZE_OF_IMAGE_CACHE;

    struct Cell {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // What measuring and drawing need of one entry, copied out under the lock.
    struct EntryView {
        JavaPtr<JArray<JavaPtr<Image>>> images;
        JavaPtr<JArray<signed char>> cells;
        bool separate = false;
        int width = 0, height = 0;
    };

    bool view(int imageId, EntryView& out);
    static int cellsAcross(const EntryView& e);
    static int cellsDown(const EntryView& e);
    static bool cellRecord(const EntryView& e, int cell, Cell& out);
    static int dimension(const EntryView& e, int cell, int transform, int query);
    static void drawCell(Graphics& g, const EntryView& e, int cell, int x, int y);
    int load(int id, int palette, int palette2, int transforms, bool separateCells, bool& found);
    void release(int slot, bool filled);
    bool fill(int slot, int id, int palette, int palette2, int requested, bool separateCells);
    bool publishSingle(int slot, JavaPtr<Image> img, Bytes cells);
    void makeImages(int imageId, const Bytes& pixels, int pixelBytes, const Bytes& palette, int width, int height,
        bool separateCells);

    ResourceReader m_reader;
    std::mutex m_lock;
    std::array<bool, kEntries> m_reserved {};

public:
    // The cache tables, indexed by image ID (keys and dimensions hold two ints per entry).
    JavaPtr<JArray<JavaPtr<JArray<JavaPtr<Image>>>>> image_cache;
    std::array<int32_t, 2 * kEntries> image_cache_keys {};
    std::array<int32_t, 2 * kEntries> image_dimensions {};
    JavaPtr<JArray<JavaPtr<JArray<signed char>>>> image_cell_info;
    std::array<bool, kEntries> image_cells_separate {};
};

} // namespace engine
