#include "png/PngWriter.h"

#include "host/ImageCodecs.h"
#include "java/lang/ThreadStarts.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace host {

namespace {

    // Below this much picture per strip, handing a strip to a helper costs more than it saves.
    constexpr size_t kMinStripBytes = 128 * 1024;
    constexpr size_t kWindow = 32 * 1024;
    // Frames are written while the program runs: favour speed over size. Row filters would triple the time
    // for next to no gain on flat interface pictures at this level.
    constexpr int kLevel = 1;
    const uint8_t kNoFilter = 0;

    size_t rowBytes(int width) { return size_t(width) * 4; }

    // The bytes [from, to) of the picture as PNG filters it: each row preceded by its filter type, 0.
    void copyFiltered(const uint8_t* rgba, int width, size_t from, size_t to, uint8_t* out)
    {
        const size_t line = rowBytes(width) + 1;
        while (from < to) {
            size_t row = from / line;
            size_t column = from % line;
            size_t count = std::min(line - column, to - from);
            if (column == 0) {
                *out++ = kNoFilter;
                --count;
                ++from;
                column = 1;
            }
            std::memcpy(out, rgba + row * rowBytes(width) + (column - 1), count);
            out += count;
            from += count;
        }
    }

    void putBigEndian(uint8_t* out, uint32_t value)
    {
        out[0] = uint8_t(value >> 24);
        out[1] = uint8_t(value >> 16);
        out[2] = uint8_t(value >> 8);
        out[3] = uint8_t(value);
    }

    struct Piece {
        const uint8_t* data;
        size_t length;
    };

    bool writeChunk(FILE* file, const char type[4], std::initializer_list<Piece> pieces)
    {
        size_t length = 0;
        for (const Piece& piece : pieces)
            length += piece.length;
        uint8_t head[8];
        putBigEndian(head, uint32_t(length));
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(0, head + 4, 4);
        bool ok = std::fwrite(head, 1, 8, file) == 8;
        for (const Piece& piece : pieces) {
            if (piece.length == 0)
                continue;
            crc = crc32(crc, piece.data, uInt(piece.length));
            ok = ok && std::fwrite(piece.data, 1, piece.length, file) == piece.length;
        }
        uint8_t tail[4];
        putBigEndian(tail, uint32_t(crc));
        return ok && std::fwrite(tail, 1, 4, file) == 4;
    }

    // Room for at least `more` bytes after what deflate has written; the buffer grows, keeping its bytes.
    bool makeRoom(z_stream& z, PngWriter::Strip& strip, size_t more)
    {
        if (z.avail_out >= more)
            return true;
        const size_t used = strip.capacity - z.avail_out;
        const size_t capacity = std::max(strip.capacity * 2, used + more);
        std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[capacity]);
        if (!grown)
            return false;
        if (used)
            std::memcpy(grown.get(), strip.out.get(), used);
        strip.out = std::move(grown);
        strip.capacity = capacity;
        z.next_out = strip.out.get() + used;
        z.avail_out = uInt(capacity - used);
        return true;
    }

} // namespace

PngWriter::PngWriter(int helpers)
    : m_strips(size_t(std::max(helpers, 0)) + 1)
{
    for (size_t i = 0; i < size_t(std::max(helpers, 0)); ++i)
        m_helpers.push_back(java::lang::startThread("a frame writer thread", [this, i] { helperMain(i); }));
}

PngWriter::~PngWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

void PngWriter::helperMain(size_t index)
{
    unsigned seen = 0;
    for (;;) {
        size_t stripsInUse = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping)
                return;
            seen = m_generation;
            stripsInUse = m_stripsInUse;
        }
        // Helper i deflates strip i + 1; the writing thread takes strip 0.
        if (index + 1 >= stripsInUse)
            continue;
        deflateStrip(m_strips[index + 1]);
        {
            std::lock_guard lock(m_mutex);
            --m_pending;
        }
        m_done.notify_one();
    }
}

void PngWriter::deflateStrip(Strip& strip) const
{
    strip.ok = false;
    strip.length = 0;
    strip.adler = adler32(0, nullptr, 0);
    const Picture& picture = m_picture;
    const size_t line = rowBytes(picture.width) + 1;
    z_stream z {};
    // Raw deflate: the zlib header and checksum are written around the strips.
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    bool ok = true;
    if (strip.firstRow > 0) {
        // The window a serial deflate would have here, so matches reach back into the strip above.
        const size_t end = size_t(strip.firstRow) * line;
        const size_t start = end > kWindow ? end - kWindow : 0;
        if (!strip.window)
            strip.window.reset(new (std::nothrow) uint8_t[kWindow]);
        ok = strip.window != nullptr;
        if (ok) {
            copyFiltered(picture.rgba, picture.width, start, end, strip.window.get());
            ok = deflateSetDictionary(&z, strip.window.get(), uInt(end - start)) == Z_OK;
        }
    }
    const size_t bound = deflateBound(&z, uLong(size_t(strip.rows) * line)) + 64;
    if (ok && strip.capacity < bound) {
        strip.out.reset(new (std::nothrow) uint8_t[bound]);
        strip.capacity = strip.out ? bound : 0;
    }
    ok = ok && strip.out;
    z.next_out = strip.out.get();
    z.avail_out = uInt(strip.capacity);
    for (int y = strip.firstRow; ok && y < strip.firstRow + strip.rows; ++y) {
        const uint8_t* row = picture.rgba + size_t(y) * rowBytes(picture.width);
        strip.adler = adler32(strip.adler, &kNoFilter, 1);
        strip.adler = adler32(strip.adler, row, uInt(rowBytes(picture.width)));
        z.next_in = const_cast<Bytef*>(&kNoFilter);
        z.avail_in = 1;
        ok = makeRoom(z, strip, 64) && deflate(&z, Z_NO_FLUSH) == Z_OK;
        z.next_in = const_cast<Bytef*>(row);
        z.avail_in = uInt(rowBytes(picture.width));
        while (ok && z.avail_in > 0)
            ok = makeRoom(z, strip, 64) && deflate(&z, Z_NO_FLUSH) == Z_OK;
    }
    // The last strip ends the stream; the others end on a byte boundary so the next one can follow.
    const int flush = strip.last ? Z_FINISH : Z_SYNC_FLUSH;
    for (int result = Z_OK; ok && result == Z_OK;) {
        ok = makeRoom(z, strip, 64);
        if (!ok)
            break;
        result = deflate(&z, flush);
        // A sync flush is complete once it leaves room over; asked again with nothing left, deflate says
        // it can make no progress.
        if (result == Z_STREAM_END
            || (flush == Z_SYNC_FLUSH && ((result == Z_OK && z.avail_out > 0) || result == Z_BUF_ERROR)))
            break;
        ok = result == Z_OK;
    }
    strip.length = strip.capacity - z.avail_out;
    deflateEnd(&z);
    strip.ok = ok;
}

bool PngWriter::write(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide || !rgba) {
        error = "bad image size";
        return false;
    }
    m_picture = Picture { width, height, rgba };
    const size_t bytes = size_t(height) * (rowBytes(width) + 1);
    const size_t count = std::max<size_t>(1, std::min({ m_strips.size(), size_t(height), bytes / kMinStripBytes }));
    const int rowsEach = int((size_t(height) + count - 1) / count);
    size_t used = 0;
    for (int first = 0; first < height; first += rowsEach, ++used) {
        Strip& strip = m_strips[used];
        strip.firstRow = first;
        strip.rows = std::min(rowsEach, height - first);
        strip.last = first + rowsEach >= height;
    }
    if (used > 1) {
        {
            std::lock_guard lock(m_mutex);
            m_stripsInUse = used;
            m_pending = used - 1;
            ++m_generation;
        }
        m_wake.notify_all();
    }
    deflateStrip(m_strips[0]);
    if (used > 1) {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_pending == 0; });
    }

    bool deflated = true;
    uLong adler = adler32(0, nullptr, 0);
    for (size_t i = 0; i < used; ++i) {
        deflated = deflated && m_strips[i].ok;
        adler = adler32_combine(adler, m_strips[i].adler, z_off_t(size_t(m_strips[i].rows) * (rowBytes(width) + 1)));
    }
    if (!deflated) {
        error = path + ": out of memory";
        return false;
    }

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    static const uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    uint8_t header[13];
    putBigEndian(header, uint32_t(width));
    putBigEndian(header + 4, uint32_t(height));
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    header[10] = header[11] = header[12] = 0; // deflate, adaptive filters, not interlaced
    // A zlib header that says deflate with a 32 KiB window, at the fastest level.
    static const uint8_t zlibHeader[2] = { 0x78, 0x01 };
    uint8_t checksum[4];
    putBigEndian(checksum, uint32_t(adler));

    bool written = std::fwrite(signature, 1, sizeof signature, file) == sizeof signature
        && writeChunk(file, "IHDR", { { header, sizeof header } });
    for (size_t i = 0; written && i < used; ++i) {
        const Strip& strip = m_strips[i];
        written = writeChunk(file, "IDAT",
            { { zlibHeader, i == 0 ? sizeof zlibHeader : 0 }, { strip.out.get(), strip.length },
                { checksum, strip.last ? sizeof checksum : 0 } });
    }
    written = written && writeChunk(file, "IEND", {});
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = path + ": write failed";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error)
{
    PngWriter writer(0);
    return writer.write(path, width, height, rgba, error);
}

} // namespace host
