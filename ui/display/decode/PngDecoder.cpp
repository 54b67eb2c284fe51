/*
 * Decodes PNG data held in memory through libpng, always producing 8-bit RGBA. Construction feeds
 * libpng from a MemorySource, reads the header, checks the size limits and sets up the transforms.
 * readInto then points libpng's row pointers into the caller's buffer and reads the image once.
 * libpng errors long-jump back to the setjmp in readHeader or readRows, which return false. The
 * destructor frees whatever part of State was created. decodePng pairs a reader with a buffer from
 * malloc.
 */
#include "decode/PngDecoder.h"
#include "host/ImageCodecs.h"
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace imagedecode {

namespace {

    struct MemorySource {
        const uint8_t* base;
        size_t length;
        size_t position;
    };

    // libpng asks for exact counts; a request past the end of the data is an error, not a read.
    void readFromMemory(png_structp png, png_bytep out, size_t count)
    {
        auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
        // The position never exceeds length, so the subtraction cannot wrap. png_error does not
        // return; it reaches onError.
        if (count > source->length - source->position)
            png_error(png, "PNG data ends early");
        std::memcpy(out, source->base + source->position, count);
        source->position += count;
    }

    // Each error jumps back to the setjmp that is active at that moment. Warnings are ignored.
    void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    void onWarning(png_structp, png_const_charp) { }

} // namespace

struct PngReader::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemorySource source {};
    png_bytep* rows = nullptr;
    bool readable = false; // the header was read and no read was tried since
};

namespace {

    // Nothing in this frame has a destructor: a libpng error long-jumps back to the setjmp below. Whatever was
    // allocated is in *s, which the reader frees.
    bool readHeader(PngReader::State* s, png_uint_32* width, png_uint_32* height)
    {
        if (setjmp(png_jmpbuf(s->png)))
            return false;
        png_set_read_fn(s->png, &s->source, readFromMemory);
        // With these limits, png_read_info itself rejects a width or height above the host's
        // limit.
        png_set_user_limits(s->png, host::kMaxImageSide, host::kMaxImageSide);
        png_read_info(s->png, s->info);
        int bitDepth = 0, colorType = 0;
        png_get_IHDR(s->png, s->info, width, height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
        if (*width == 0 || *height == 0 || size_t(*width) * size_t(*height) > host::kMaxImagePixels)
            return false;

        png_set_strip_16(s->png);
        // Sub-byte depths are unpacked to one byte per sample.
        png_set_packing(s->png);
        if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
            png_set_expand(s->png);
        if (colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_expand(s->png);
        if (png_get_valid(s->png, s->info, PNG_INFO_tRNS))
            png_set_expand(s->png);
        // Grey rows would otherwise hold two bytes per pixel.
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(s->png);
        // The filler adds alpha 0xFF after RGB for images that have no alpha. A palette image
        // without tRNS becomes 3 bytes plus this filler, so 4 bytes.
        png_set_filler(s->png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(s->png);
        png_read_update_info(s->png, s->info);
        // readInto relies on exactly 4 bytes per pixel. Any other result leaves the reader
        // unusable, with width 0.
        return png_get_rowbytes(s->png, s->info) == size_t(*width) * 4;
    }

    // As readHeader: no destructors here.
    bool readRows(PngReader::State* s)
    {
        if (setjmp(png_jmpbuf(s->png)))
            return false;
        // All passes of an interlaced image land in the finished rows.
        png_read_image(s->png, s->rows);
        png_read_end(s->png, nullptr);
        return true;
    }

} // namespace

PngReader::PngReader(const uint8_t* data, size_t length)
{
    if (!data || !isPng(data, length))
        return;
    // State exists before the libpng structures, so the destructor frees even a partial set-up.
    // The width stays 0 on every early return.
    m_state = new State;
    m_state->source = { data, length, 0 };
    m_state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!m_state->png)
        return;
    m_state->info = png_create_info_struct(m_state->png);
    png_uint_32 width = 0, height = 0;
    if (!m_state->info || !readHeader(m_state, &width, &height))
        return;
    m_state->readable = true;
    m_width = int(width);
    m_height = int(height);
}

PngReader::~PngReader()
{
    if (!m_state)
        return;
    if (m_state->png)
        png_destroy_read_struct(&m_state->png, m_state->info ? &m_state->info : nullptr, nullptr);
    std::free(m_state->rows);
    delete m_state;
}

bool PngReader::readInto(uint8_t* base, size_t rowStride)
{
    if (!m_state || !m_state->readable || !base || rowStride < size_t(m_width) * 4)
        return false;
    // readable is cleared before anything can fail, so a second call returns false even if this
    // one fails.
    m_state->readable = false;
    // The row table lives in State until the destructor frees it, because a long jump out of
    // readRows must not leak it.
    m_state->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * size_t(m_height)));
    if (!m_state->rows)
        return false;
    for (int y = 0; y < m_height; ++y)
        m_state->rows[y] = base + rowStride * size_t(y);
    return readRows(m_state);
}

bool isPng(const uint8_t* data, size_t length) { return length >= 8 && png_sig_cmp(data, 0, 8) == 0; }

bool decodePng(const uint8_t* data, size_t length, DecodedPixels& out)
{
    PngReader reader(data, length);
    // A width of 0 means the header was rejected.
    if (reader.width() == 0)
        return false;
    size_t rowBytes = size_t(reader.width()) * 4;
    auto* pixels = static_cast<uint8_t*>(std::malloc(rowBytes * size_t(reader.height())));
    // On failure the buffer is freed and out is left untouched.
    if (!pixels || !reader.readInto(pixels, rowBytes)) {
        std::free(pixels);
        return false;
    }
    out.width = reader.width();
    out.height = reader.height();
    out.rgba = pixels;
    return true;
}

} // namespace imagedecode
