#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

// Writes 8-bit RGBA PNGs, deflating horizontal strips of the picture on helper threads at once: a screen's
// frame takes a third of the time of one thread deflating it. The strips still make one zlib stream, as PNG
// wants: each but the last ends on a sync flush, and each is primed with the 32 KiB of picture before it, so
// the file is hardly larger than a serial write's.
//
// One picture at a time: write() is not to be called from two threads at once.
class PngWriter {
public:
    // helpers: threads started now, for the life of the writer; 0 deflates every strip on the caller's thread.
    explicit PngWriter(int helpers);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Rows top first. False with a message on failure, and no file left behind.
    bool write(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

    struct Strip {
        int firstRow = 0;
        int rows = 0;
        bool last = false;
        std::unique_ptr<uint8_t[]> out; // the strip's deflate output, kept for the next picture
        std::unique_ptr<uint8_t[]> window; // the picture just above the strip, primed as its dictionary
        size_t capacity = 0;
        size_t length = 0;
        unsigned long adler = 1; // of the strip's bytes as PNG filters them (a 0 before each row)
        bool ok = false;
    };

private:
    struct Picture {
        int width = 0;
        int height = 0;
        const uint8_t* rgba = nullptr;
    };

    void deflateStrip(Strip& strip) const;
    void helperMain(size_t index);

    Picture m_picture;
    std::vector<Strip> m_strips;
    std::vector<std::thread> m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    unsigned m_generation = 0; // a new picture's strips are handed out
    size_t m_stripsInUse = 0;
    size_t m_pending = 0; // helpers' strips not yet deflated
    bool m_stopping = false;
};

} // namespace host
