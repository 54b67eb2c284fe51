// The canvas's image operations: the image cache and the PNG builder do the work.
#include "HookCanvas.h"

using engine::PngBuilder;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

// Goes to the PngBuilder statics rather than through a member of this canvas, as do the other png
// operations and createRGBImage; the result is handed back as given.
JavaPtr<HookCanvas::ByteArray> HookCanvas::pngCreateByteArray(int width, int height, JavaPtr<ByteArray> argb)
{
    return PngBuilder::pngCreateByteArray(width, height, argb);
}

// The indexed form passes depth, palette, pixels and raw through in the same order.
JavaPtr<HookCanvas::ByteArray> HookCanvas::pngCreateByteArray(
    int width, int height, int depth, JavaPtr<ByteArray> palette, JavaPtr<ByteArray> pixels, bool raw)
{
    return PngBuilder::pngCreateByteArray(width, height, depth, palette, pixels, raw);
}

JavaPtr<Image> HookCanvas::pngCreateImage(int width, int height, JavaPtr<ByteArray> argb)
{
    return PngBuilder::pngCreateImage(width, height, argb);
}

JavaPtr<Image> HookCanvas::pngCreateImage(
    int width, int height, int depth, JavaPtr<ByteArray> palette, JavaPtr<ByteArray> pixels, bool raw)
{
    return PngBuilder::pngCreateImage(width, height, depth, palette, pixels, raw);
}

// Decoding is a static ImageCache call, apart from the images member that the loading, drawing and
// querying operations below all share.
JavaPtr<HookCanvas::ByteArray> HookCanvas::decodeImage(JavaPtr<ByteArray> data, int offset, int width, int height)
{
    return engine::ImageCache::decodeImage(data, offset, width, height);
}

JavaPtr<HookCanvas::ByteArray> HookCanvas::decodeImage(
    JavaPtr<ByteArray> data, int offset, int width, int height, int colours)
{
    return engine::ImageCache::decodeImage(data, offset, width, height, colours);
}

// The getImage overloads differ only in how many palette arguments reach images; the one-argument
// form passes the id alone.
JavaPtr<Image> HookCanvas::getImage(int id, int palette, int index) { return images.getImage(id, palette, index); }

JavaPtr<Image> HookCanvas::getImage(int id, int palette, int palette2, int index)
{
    return images.getImage(id, palette, palette2, index);
}

JavaPtr<Image> HookCanvas::getImage(int id) { return images.getImage(id); }

// Returns whatever images gives back; the form with palette2 is otherwise the same.
int HookCanvas::loadImageID(int id, int palette, int transforms, bool separateCells)
{
    return images.loadImageID(id, palette, transforms, separateCells);
}

int HookCanvas::loadImageID(int id, int palette, int palette2, int transforms, bool separateCells)
{
    return images.loadImageID(id, palette, palette2, transforms, separateCells);
}

void HookCanvas::drawImageID(JavaPtr<Graphics> g, int imageId, int cell, int transform, int x, int y, int anchor)
{
    images.drawImageID(g, imageId, cell, transform, x, y, anchor);
}

// Like drawImageID, but passes no transform to images.
void HookCanvas::drawImageIDNoTransform(JavaPtr<Graphics> g, int imageId, int cell, int x, int y, int anchor)
{
    images.drawImageIDNoTransform(g, imageId, cell, x, y, anchor);
}

void HookCanvas::unloadImageID(int imageId) { images.unloadImageID(imageId); }

int HookCanvas::getImageDimension(int imageId, int cell, int transform, int query)
{
    return images.getImageDimension(imageId, cell, transform, query);
}

// Two load paths: ARGB bytes here, palette indices plus a palette in the overload below; both pass
// width, height, transforms and separateCells through unchanged.
void HookCanvas::loadImage(
    int imageId, JavaPtr<ByteArray> argb, int width, int height, int transforms, bool separateCells)
{
    images.loadImage(imageId, argb, width, height, transforms, separateCells);
}

void HookCanvas::loadImage(int imageId, JavaPtr<ByteArray> indices, JavaPtr<ByteArray> palette, int width, int height,
    int transforms, bool separateCells)
{
    images.loadImage(imageId, indices, palette, width, height, transforms, separateCells);
}

void HookCanvas::drawImageCell(JavaPtr<Graphics> g, int imageId, int cell, int transform, int x, int y)
{
    images.drawImageCell(g, imageId, cell, transform, x, y);
}

// Takes the pixels as an int array, unlike the byte-array png builders.
JavaPtr<Image> HookCanvas::createRGBImage(JavaPtr<JArray<int>> argb, int width, int height, bool processAlpha)
{
    return PngBuilder::createRGBImage(argb, width, height, processAlpha);
}

int HookCanvas::currentImageTransforms(int imageId) { return images.currentImageTransforms(imageId); }

JavaPtr<Image> HookCanvas::pngMakeMutable(JavaPtr<Image> image) { return PngBuilder::pngMakeMutable(image); }

// Hands on the pointer PngBuilder returns; this wrapper neither copies the table nor owns it.
const uint32_t* HookCanvas::pngCalcCrcTable() { return PngBuilder::pngCalcCrcTable(); }

// end and length reach PngBuilder exactly as given; pngCalcAdler also passes its block size on.
int HookCanvas::pngCalcCrc(JavaPtr<ByteArray> data, int end, int length)
{
    return PngBuilder::pngCalcCrc(data, end, length);
}

int HookCanvas::pngCalcAdler(JavaPtr<ByteArray> data, int end, int length, int blockSize)
{
    return PngBuilder::pngCalcAdler(data, end, length, blockSize);
}
