/*
 * Turns encoded bytes into immutable Images. createImageFromBytes chooses the PNG reader or the
 * JPEG decoder by the first two bytes. imageFromRows makes the destination (a malloc'd buffer or a
 * texture), lets a callback fill its rows and then scans alpha for the transparency flags. The
 * stream overload copies exactly one framed image before decoding, and the name overload tries a
 * picture kept from launch, then the whole file, throwing IOException when nothing decodes.
 */
#include "NativeTextServices.h"
#include "decode/KeptPicture.h"
#include "decode/PngDecoder.h"
#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/io/FilePaths.h"
#include "java/io/IOException.h"
#include "java/io/InputStream.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include "platform/BuildConstants.h"
#include "raster/PixelFormat.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace javax::microedition::lcdui {

namespace {

    // Most bytes one image may take in a stream; a stream claiming more is damaged.
    constexpr size_t kMaxEncodedBytes = size_t(256) << 20;

    // An immutable image of width x height whose rows fill(base, row stride in bytes) writes; null when fill
    // fails. In 2D-over-3D mode the rows go straight into the texture's buffer, at its stride.
    template <class Fill> JavaPtr<Image> imageFromRows(int width, int height, Fill fill)
    {
        JavaPtr<Texture2DOver3D> texture;
        uint32_t* rows = nullptr;
        size_t stride = size_t(width);
        if (ATTEMPTS_2D_OVER_3D) {
            texture = Texture2DOver3D::withBufferFor(width, height);
            rows = texture->texturePixels;
            stride = size_t(texture->textureWidth);
        } else {
            rows = static_cast<uint32_t*>(std::malloc(size_t(width) * size_t(height) * 4));
        }
        // fill receives the row stride in bytes. On failure only a malloc'd buffer is freed here;
        // a texture keeps its own.
        if (!rows || !fill(reinterpret_cast<uint8_t*>(rows), stride * 4)) {
            if (!texture)
                std::free(rows);
            return nullptr;
        }
        raster::AlphaClass alpha;
        // Every pixel's alpha is scanned to set the transparency flags; texture padding past width
        // is skipped.
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = rows + size_t(y) * stride;
            for (int x = 0; x < width; ++x)
                alpha.note(raster::alphaOf(row[x]));
        }
        JavaPtr<Image> img = jnew<Image>();
        img->mutable_ = false;
        img->width = width;
        img->height = height;
        img->hasTransparentPixels = alpha.hasTransparentPixels;
        img->hasTranslucentPixels = alpha.hasTranslucentPixels;
        if (ATTEMPTS_2D_OVER_3D)
            img->adoptTexture2DOver3D(texture);
        else
            img->pixels = rows;
        return img;
    }

    JavaPtr<Image> imageFromPng(const uint8_t* data, size_t length)
    {
        imagedecode::PngReader reader(data, length);
        // A reader that reports width 0 yields null before any buffer is made.
        if (reader.width() == 0)
            return nullptr;
        return imageFromRows(reader.width(), reader.height(),
            [&](uint8_t* base, size_t rowStride) { return reader.readInto(base, rowStride); });
    }

    // The picture the shell decoded for the launch, when name is that picture's.
    JavaPtr<Image> keptImage(JavaPtr<java::lang::String> name)
    {
        int width = 0, height = 0;
        host::PictureBuffer rgba;
        if (!imagedecode::takeKeptPicture(java::io::narrowBytes(name.get()), width, height, rgba))
            return nullptr;
        // The kept picture is tightly packed at width x 4 bytes a row and is copied row by row to
        // the destination stride.
        return imageFromRows(width, height, [&](uint8_t* base, size_t rowStride) {
            const size_t row = size_t(width) * 4;
            for (int y = 0; y < height; ++y)
                std::memcpy(base + size_t(y) * rowStride, rgba.data() + size_t(y) * row, row);
            return true;
        });
    }

    JavaPtr<Image> imageFromJpeg(const uint8_t* data, size_t length)
    {
        // The decoder takes an int length, so longer inputs are refused.
        if (length > size_t(INT_MAX))
            return nullptr;
        int width = 0, height = 0;
        unsigned char* argb = decodeJPEGtoRGB(data, int(length), &width, &height);
        if (!argb)
            return nullptr;
        JavaPtr<Image> img;
        if (width > 0 && height > 0) {
            try {
                // The decoder's output is taken as ARGB ints and made opaque. A size that allocate
                // refuses gives null, and the decoded buffer is freed in both cases.
                img = Image::createRGBImage(reinterpret_cast<const int*>(argb), width, height, false);
            } catch (const java::lang::IllegalArgumentException&) {
                img = nullptr;
            }
        }
        std::free(argb);
        return img;
    }

    // Reads one byte into bytes; false at the end of the stream.
    bool take(java::io::InputStream& in, std::vector<uint8_t>& bytes, size_t n)
    {
        // Appends exactly n bytes, read one at a time; false if the stream ends first, with the
        // bytes read so far kept.
        for (size_t i = 0; i < n; ++i) {
            int b = in.read();
            if (b < 0)
                return false;
            bytes.push_back(uint8_t(b));
        }
        return true;
    }

    uint32_t bigEndian32(const uint8_t* p)
    {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    uint32_t littleEndian32(const uint8_t* p)
    {
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    // Consumes the rest of a BMP (header, palette and rows) without keeping it: nothing decodes BMP.
    void skipBmp(java::io::InputStream& in, std::vector<uint8_t>& bytes)
    {
        if (!take(in, bytes, 16 + 8))
            return;
        // After 26 bytes the width and height sit at offsets 18 and 22, little-endian.
        int64_t w = int32_t(littleEndian32(&bytes[18]));
        int64_t h = int32_t(littleEndian32(&bytes[22]));
        // Rows are padded to a multiple of 4. Example: width 10 and height 5 give pad 2 and count
        // 5 x 12 + 1052 = 1112 bytes skipped, capped at kMaxEncodedBytes.
        int64_t pad = (4 - w % 4) % 4;
        int64_t count = h * (w + pad) + 1052;
        count = std::min<int64_t>(count, int64_t(kMaxEncodedBytes));
        for (int64_t i = 0; i < count; ++i) {
            if (in.read() < 0)
                return;
        }
    }

    // Copies a PNG datastream up to and including its IEND chunk; false when the stream ends first.
    bool takePng(java::io::InputStream& in, std::vector<uint8_t>& bytes)
    {
        // Completes the 8-byte signature after the two bytes already taken.
        if (!take(in, bytes, 6))
            return false;
        for (;;) {
            size_t at = bytes.size();
            // Each chunk is a big-endian 4-byte length and a 4-byte type, then length data bytes
            // and a 4-byte CRC.
            if (!take(in, bytes, 8))
                return false;
            uint32_t length = bigEndian32(&bytes[at]);
            // A length above 2^31 - 1 or a total past kMaxEncodedBytes ends the copy as damaged.
            if (length > 0x7FFFFFFFu || bytes.size() + length + 4 > kMaxEncodedBytes)
                return false;
            bool last = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
            if (!take(in, bytes, size_t(length) + 4))
                return false;
            if (last)
                return true;
        }
    }

    // Used for JPEG: copies until the end of the stream; false once the data would pass
    // kMaxEncodedBytes.
    bool takeToEnd(java::io::InputStream& in, std::vector<uint8_t>& bytes)
    {
        for (;;) {
            int b = in.read();
            if (b < 0)
                return true;
            if (bytes.size() >= kMaxEncodedBytes)
                return false;
            bytes.push_back(uint8_t(b));
        }
    }

} // namespace

JavaPtr<Image> Image::createImageFromBytes(const uint8_t* data, size_t length)
{
    // Dispatches on the first two bytes; anything shorter than two bytes or unrecognised gives
    // null.
    if (!data || length < 2)
        return nullptr;
    if (data[0] == 0x89 && data[1] == 0x50)
        return imageFromPng(data, length);
    if (data[0] == 0xFF && data[1] == 0xD8)
        return imageFromJpeg(data, length);
    return nullptr;
}

// Decoders answer null rather than throwing, also for a range outside the array.
JavaPtr<Image> Image::createImage(JavaPtr<JArray<signed char>> data, int offset, int length)
{
    if (!data || offset < 0 || length < 0 || int64_t(offset) + length > data->length)
        return nullptr;
    return createImageFromBytes(reinterpret_cast<const uint8_t*>(data->span()) + offset, size_t(length));
}

// Copies exactly one image out of the stream by its format's framing. A stream that ends inside the framing
// gives null instead of padding the data.
JavaPtr<Image> Image::createImage(JavaPtr<java::io::InputStream> stream)
{
    if (!stream)
        throw java::lang::NullPointerException();
    java::io::InputStream& in = *stream;
    std::vector<uint8_t> bytes;
    if (!take(in, bytes, 2))
        return nullptr;
    bool complete = false;
    // A BMP is read past and still gives null, leaving the stream after it.
    if (bytes[0] == 0x42 && bytes[1] == 0x4D) {
        skipBmp(in, bytes);
        return nullptr;
    }
    if (bytes[0] == 0x89 && bytes[1] == 0x50)
        complete = takePng(in, bytes);
    else if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        complete = takeToEnd(in, bytes);
    // An unknown format or a stream ending inside the framing gives null.
    if (!complete)
        return nullptr;
    return createImageFromBytes(bytes.data(), bytes.size());
}

JavaPtr<Image> Image::createImage(JavaPtr<java::lang::String> name)
{
    if (!name)
        throw java::lang::NullPointerException();
    // A picture kept from launch under this name is tried before the file system.
    if (JavaPtr<Image> kept = keptImage(name))
        return kept;
    JavaPtr<java::io::File> file = jnew<java::io::File>(name);
    JavaPtr<java::io::FileInputStream> in = jnew<java::io::FileInputStream>(file);
    // The whole file is read with one read call, and only the bytes it returns are decoded.
    long long n = file->length();
    if (n > 0 && n <= INT_MAX) {
        JavaPtr<JArray<signed char>> data = new JArray<signed char>(int(n));
        int got = in->read(data, 0, int(n));
        if (got > 0) {
            JavaPtr<Image> img = createImageFromBytes(reinterpret_cast<const uint8_t*>(data->span()), size_t(got));
            if (img) {
                img->mutable_ = false;
                return img;
            }
        }
    }
    // An empty or oversized file, a failed read or undecodable data all end in IOException.
    throw java::io::IOException();
}

} // namespace javax::microedition::lcdui
