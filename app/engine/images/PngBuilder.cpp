/*
 * Builds uncompressed PNG files in memory and hands them to the platform decoder. Each builder
 * validates its input, computes the exact file size, allocates it once, and fills it through
 * Writer: signature, IHDR, for paletted files PLTE and tRNS, then IDAT holding a zlib stream of
 * stored blocks, then IEND. Chunk CRCs and the stream's Adler-32 are computed over bytes already
 * written into the output array. pngCalcCrc and pngCalcAdler compute the same sums over a range of
 * a given array.
 */
#include "engine/images/PngBuilder.h"
#include "java/lang/Exception.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <array>
#include <climits>
#include <cstring>

namespace engine {

using javax::microedition::lcdui::Graphics;

namespace {

    // Each table entry is its byte value shifted through 8 steps of the reflected CRC-32
    // polynomial used by PNG.
    constexpr std::array<uint32_t, 256> makeCrcTable()
    {
        std::array<uint32_t, 256> table {};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }
    constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

    uint32_t crc32(const uint8_t* p, size_t n)
    {
        // Starts from all ones and inverts the result, as CRC-32 requires.
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i)
            c = kCrcTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
        return ~c;
    }

    constexpr uint32_t kAdlerBase = 65521;

    // Running Adler-32; the sums are reduced every 5,552 bytes, the most that cannot overflow 32 bits.
    struct Adler {
        uint32_t a = 1, b = 0;
        void add(const uint8_t* p, size_t n)
        {
            while (n > 0) {
                size_t step = n < 5552 ? n : 5552;
                n -= step;
                for (size_t i = 0; i < step; ++i) {
                    a += p[i];
                    b += a;
                }
                p += step;
                a %= kAdlerBase;
                b %= kAdlerBase;
            }
        }
        // The sum of sums goes in the high 16 bits, the byte sum in the low 16.
        uint32_t value() const { return b << 16 | a; }
    };

    constexpr uint8_t kSignature[8] = { 137, 80, 78, 71, 13, 10, 26, 10 };

    // Writes into an array sized exactly beforehand.
    class Writer {
    public:
        explicit Writer(uint8_t* out)
            : m_out(out)
        {
        }
        void bytes(const void* p, size_t n)
        {
            if (n)
                std::memcpy(m_out + m_pos, p, n);
            m_pos += n;
        }
        void byte(uint32_t v) { m_out[m_pos++] = uint8_t(v); }
        void int32(uint32_t v)
        {
            byte(v >> 24);
            byte(v >> 16);
            byte(v >> 8);
            byte(v);
        }
        // Starts a chunk: its length and type. The CRC covers the type and the data that follow.
        void beginChunk(uint32_t length, const char* type)
        {
            int32(length);
            // The start is taken after the length, so the CRC covers the type and data but not the
            // length.
            m_chunkStart = m_pos;
            bytes(type, 4);
        }
        void endChunk() { int32(crc32(m_out + m_chunkStart, m_pos - m_chunkStart)); }
        uint8_t* here() { return m_out + m_pos; }
        void skip(size_t n) { m_pos += n; }

    private:
        uint8_t* m_out;
        size_t m_pos = 0;
        size_t m_chunkStart = 0;
    };

    void writeHeader(Writer& w, int width, int height, int depth, int colourType)
    {
        w.bytes(kSignature, 8);
        // Width, height, depth, colour type and three zero bytes (compression, filter, interlace)
        // make 13 bytes; with the 12 bytes of length, type and CRC the chunk takes the 25 bytes
        // counted in every file size.
        w.beginChunk(13, "IHDR");
        w.int32(uint32_t(width));
        w.int32(uint32_t(height));
        w.byte(uint32_t(depth));
        w.byte(uint32_t(colourType));
        w.byte(0);
        w.byte(0);
        w.byte(0);
        w.endChunk();
    }

    void writeEnd(Writer& w)
    {
        w.beginChunk(0, "IEND");
        w.endChunk();
    }

    // The IDAT contents from rows: zlib header, stored blocks of whole rows, Adler-32. writeRow(row, out) writes
    // one row's pixel bytes (rowBytes of them) after its filter byte.
    template <class RowWriter> void writeStoredRows(Writer& w, int64_t rowBytes, int height, RowWriter writeRow)
    {
        int64_t stride = rowBytes + 1;
        int64_t total = stride * height;
        // A block takes the largest whole number of rows that fits 64,000 bytes; a 99-byte row
        // makes a 100-byte stride and 640 rows a block.
        int64_t block = (PngBuilder::kMaxStoredBlock / stride) * stride;
        Adler adler;
        w.byte(0x78);
        w.byte(0xDA);
        for (int64_t start = 0; start < total; start += block) {
            int64_t length = total - start < block ? total - start : block;
            // The first byte of a stored block is 1 only on the last block, which ends the stream.
            w.byte(start + length == total ? 1 : 0);
            // The block length is written little-endian, followed by its ones' complement, as
            // stored blocks require.
            w.byte(uint32_t(length) & 0xFF);
            w.byte(uint32_t(length) >> 8);
            w.byte(~uint32_t(length) & 0xFF);
            w.byte((~uint32_t(length) >> 8) & 0xFF);
            for (int64_t row = start / stride; row < (start + length) / stride; ++row) {
                uint8_t* at = w.here();
                // Filter byte 0 leaves each row unfiltered; the row is then written in place, and
                // the checksum covers the filter byte and the row.
                w.byte(0);
                writeRow(int(row), w.here());
                w.skip(size_t(rowBytes));
                adler.add(at, size_t(stride));
            }
        }
        w.int32(adler.value());
    }

    // Size of the IDAT contents for rows of rowBytes, or -1 when a row does not fit one stored block.
    int64_t storedContentsSize(int64_t rowBytes, int height)
    {
        int64_t stride = rowBytes + 1;
        if (stride > PngBuilder::kMaxStoredBlock)
            return -1;
        int64_t data = stride * height;
        int64_t block = (PngBuilder::kMaxStoredBlock / stride) * stride;
        int64_t blocks = (data - 1 + block) / block;
        // The data plus a 5-byte header for each block, plus the 2-byte zlib header and the 4-byte
        // Adler-32. A 100-byte row, 1,000 rows high, gives 101,000 data bytes in 2 blocks of up to
        // 63,933: 101,016.
        return data + 5 * blocks + 6;
    }

    PngBuilder::Bytes newArray(int64_t size)
    {
        // Sizes above INT_MAX cannot be a Java array length; an array of a different length than
        // asked gives null.
        if (size <= 0 || size > INT_MAX)
            return nullptr;
        PngBuilder::Bytes out = new JArray<signed char>(int(size));
        return out->length == size ? out : nullptr;
    }

    const uint8_t* raw(const PngBuilder::Bytes& a) { return reinterpret_cast<const uint8_t*>(a->span()); }

    JavaPtr<PngBuilder::Image> decode(const PngBuilder::Bytes& file)
    {
        if (!file)
            return nullptr;
        // A file the platform cannot decode throws, and is reported as null.
        try {
            return PngBuilder::Image::createImageFromBytes(raw(file), size_t(file->length));
        } catch (java::lang::Exception&) {
            return nullptr;
        }
    }

} // namespace

PngBuilder::Bytes PngBuilder::pngCreateByteArray(
    int width, int height, int depth, Bytes palette, Bytes pixels, bool raw)
{
    if (!palette || !pixels || width <= 0 || height <= 0)
        return nullptr;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8)
        return nullptr;
    // Four palette bytes per colour; trailing bytes short of a whole entry are ignored.
    int64_t colours = palette->length / 4;
    if (colours < 1 || colours > 256)
        return nullptr;
    int64_t rowBytes = (int64_t(width) * depth + 7) / 8;
    int64_t contents;
    if (raw) {
        // In raw mode the pixels are the whole IDAT contents and are not checked.
        contents = pixels->length;
    } else {
        contents = storedContentsSize(rowBytes, height);
        if (contents < 0 || int64_t(pixels->length) < rowBytes * height)
            return nullptr;
    }
    // Signature, IHDR, PLTE with 3 bytes per colour, tRNS with 1, IDAT and IEND, each chunk with
    // 12 bytes of overhead. For 16 colours and 101,016 bytes of contents this is 101,161 bytes.
    Bytes file = newArray(8 + 25 + (12 + 3 * colours) + (12 + colours) + (12 + contents) + 12);
    if (!file)
        return nullptr;

    Writer w(reinterpret_cast<uint8_t*>(file->span()));
    writeHeader(w, width, height, depth, 3);
    const uint8_t* pal = ::engine::raw(palette);
    w.beginChunk(uint32_t(3 * colours), "PLTE");
    // PLTE takes the red, green and blue bytes of each entry, skipping its leading alpha.
    for (int64_t c = 0; c < colours; ++c)
        w.bytes(pal + c * 4 + 1, 3);
    w.endChunk();
    w.beginChunk(uint32_t(colours), "tRNS");
    for (int64_t c = 0; c < colours; ++c)
        w.byte(pal[c * 4]);
    w.endChunk();
    w.beginChunk(uint32_t(contents), "IDAT");
    const uint8_t* px = ::engine::raw(pixels);
    if (raw)
        w.bytes(px, size_t(contents));
    else
        writeStoredRows(w, rowBytes, height,
            [&](int row, uint8_t* out) { std::memcpy(out, px + int64_t(row) * rowBytes, size_t(rowBytes)); });
    w.endChunk();
    writeEnd(w);
    return file;
}

PngBuilder::Bytes PngBuilder::pngCreateByteArray(int width, int height, Bytes argb)
{
    if (!argb || width <= 0 || height <= 0)
        return nullptr;
    int64_t pixels = int64_t(width) * height;
    if (int64_t(argb->length) < pixels * 4)
        return nullptr;
    const uint8_t* in = raw(argb);
    bool opaque = true;
    // The scan stops at the first alpha below 255, and the file then keeps alpha for every pixel.
    for (int64_t i = 0; i < pixels && opaque; ++i)
        opaque = in[i * 4] == 255;
    int64_t rowBytes = int64_t(width) * (opaque ? 3 : 4);
    int64_t contents = storedContentsSize(rowBytes, height);
    if (contents < 0)
        return nullptr;
    Bytes file = newArray(8 + 25 + (12 + contents) + 12);
    if (!file)
        return nullptr;

    Writer w(reinterpret_cast<uint8_t*>(file->span()));
    writeHeader(w, width, height, 8, opaque ? 2 : 6);
    w.beginChunk(uint32_t(contents), "IDAT");
    writeStoredRows(w, rowBytes, height, [&](int row, uint8_t* out) {
        // Input rows are width x 4 bytes; output bytes are reordered from alpha, red, green, blue
        // to red, green, blue and, when not opaque, alpha.
        const uint8_t* p = in + int64_t(row) * width * 4;
        for (int x = 0; x < width; ++x, p += 4) {
            *out++ = p[1];
            *out++ = p[2];
            *out++ = p[3];
            if (!opaque)
                *out++ = p[0];
        }
    });
    w.endChunk();
    writeEnd(w);
    return file;
}

JavaPtr<PngBuilder::Image> PngBuilder::pngCreateImage(
    int width, int height, int depth, Bytes palette, Bytes pixels, bool raw)
{
    return decode(pngCreateByteArray(width, height, depth, palette, pixels, raw));
}

JavaPtr<PngBuilder::Image> PngBuilder::pngCreateImage(int width, int height, Bytes argb)
{
    return decode(pngCreateByteArray(width, height, argb));
}

JavaPtr<PngBuilder::Image> PngBuilder::pngMakeMutable(JavaPtr<Image> image)
{
    if (!image)
        return nullptr;
    // The copy is a new mutable image; drawing the original into it at the top-left corner fills
    // it.
    JavaPtr<Image> copy = Image::createImage(image->getWidth(), image->getHeight());
    copy->getGraphics()->drawImage(image, 0, 0, Graphics::TOP | Graphics::LEFT);
    return copy;
}

JavaPtr<PngBuilder::Image> PngBuilder::createRGBImage(
    JavaPtr<JArray<int>> argb, int width, int height, bool processAlpha)
{
    return Image::createRGBImage(argb, width, height, processAlpha);
}

const uint32_t* PngBuilder::pngCalcCrcTable() { return kCrcTable.data(); }

int PngBuilder::pngCalcCrc(Bytes data, int end, int length)
{
    // The range is the length bytes just before end; an end beyond the array or a length longer
    // than end gives 0.
    if (!data || length <= 0 || end > data->length || end - length < 0)
        return 0;
    return int(crc32(raw(data) + (end - length), size_t(length)));
}

int PngBuilder::pngCalcAdler(Bytes data, int end, int length, int blockSize)
{
    if (!data || length <= 0 || end > data->length || end - length < 0)
        return 1;
    const uint8_t* p = raw(data);
    Adler adler;
    int inBlock = 0;
    // After every blockSize bytes, the next 5 bytes are skipped. With blockSize 3 from index 0,
    // bytes 0 to 2 are summed, 3 to 7 skipped, summing resumes at 8. A blockSize of 0 or less
    // skips nothing.
    for (int at = end - length; at < end; ++at) {
        if (blockSize > 0 && inBlock == blockSize) {
            inBlock = 0;
            at += 5;
            if (at >= end)
                break;
        }
        adler.add(p + at, 1);
        ++inBlock;
    }
    return int(adler.value());
}

} // namespace engine
