/*
 * Numbers every presented frame and writes it as a PNG only when it differs from the last picture
 * written, keeping that picture for comparison and for the contact sheet. markScene copies the
 * kept picture onto the sheet under the mutex, and writeContactSheet writes the sheet after the
 * run. pathShowing finds, from the file names alone, which written file a given presented frame
 * shows.
 */
#include "headless/PngFrameSink.h"

#include "host/ImageCodecs.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace host {

namespace {

    constexpr char kPrefix[] = "frame-";
    constexpr char kSuffix[] = ".png";

    // With the drawing thread, four deflate a frame at once: a screen's frame is written in about a third
    // of the time, and no more cores are taken from the rest of the program.
    constexpr int kWriterHelpers = 3;

    size_t bytesOf(const FrameView& frame) { return size_t(frame.width) * size_t(frame.height) * 4; }

    // The number in "frame-NNNNNN.png", or 0 for any other name.
    int numberIn(const std::string& name)
    {
        const size_t prefix = sizeof kPrefix - 1;
        const size_t suffix = sizeof kSuffix - 1;
        // At least one digit must sit between prefix and suffix; e.g. "frame-000042.png" gives 42.
        if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0
            || name.compare(name.size() - suffix, suffix, kSuffix) != 0)
            return 0;
        int number = 0;
        for (size_t i = prefix; i < name.size() - suffix; ++i) {
            // The bound is checked before multiplying, so an over-long run of digits yields 0
            // instead of overflowing.
            if (name[i] < '0' || name[i] > '9' || number > 99999999)
                return 0;
            number = number * 10 + (name[i] - '0');
        }
        return number;
    }

} // namespace

PngFrameSink::PngFrameSink(std::string dir)
    : m_dir(std::move(dir))
    , m_writer(kWriterHelpers)
{
}

std::string PngFrameSink::pathFor(int number) const
{
    char name[32];
    // Six digits zero-padded, e.g. "/frame-000007.png"; larger numbers simply grow wider.
    std::snprintf(name, sizeof name, "/%s%06d%s", kPrefix, number, kSuffix);
    return m_dir + name;
}

std::string PngFrameSink::pathShowing(const std::string& dir, int number)
{
    int best = 0;
    std::string path;
    std::error_code error;
    // With the error_code form a missing folder yields no entries and an empty path. The greatest
    // number not above the request wins: files 1, 4 and 9 with number 7 give file 4.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        int n = numberIn(entry.path().filename().string());
        if (n > best && n <= number) {
            best = n;
            path = entry.path().string();
        }
    }
    return path;
}

bool PngFrameSink::samePictureAsLast(const FrameView& frame) const
{
    // Sizes are compared first so that memcmp reads the same number of bytes from both.
    return frame.rgba && frame.width == m_lastWidth && frame.height == m_lastHeight
        && std::memcmp(frame.rgba, m_last.data(), bytesOf(frame)) == 0;
}

void PngFrameSink::frameReady(const FrameView& frame)
{
    // The count rises even for a skipped frame, which is what leaves the gaps in file numbers.
    const int number = m_presented.fetch_add(1) + 1;
    if (!m_last.empty() && samePictureAsLast(frame))
        return;
    std::string error;
    if (m_writer.write(pathFor(number), frame.width, frame.height, frame.rgba, error)) {
        m_written.fetch_add(1);
        std::lock_guard lock(m_lastMutex);
        // The buffer is replaced only when the frame size changes.
        if (m_last.size() != bytesOf(frame))
            m_last = PictureBuffer(bytesOf(frame));
        if (m_last.empty()) { // no memory: nothing to compare the next frame with
            m_lastWidth = m_lastHeight = m_lastNumber = 0;
            return;
        }
        std::memcpy(m_last.data(), frame.rgba, bytesOf(frame));
        m_lastWidth = frame.width;
        m_lastHeight = frame.height;
        m_lastNumber = number;
    } else if (!m_reported.exchange(true)) {
        std::fprintf(stderr, "plimsett: cannot write frames: %s\n", error.c_str());
    }
}

int PngFrameSink::markScene(const std::string& name)
{
    std::lock_guard lock(m_lastMutex);
    // Before any frame was written nothing goes on the sheet and 0 is returned.
    if (m_last.empty())
        return 0;
    m_sheet.add(name, m_last.data(), m_lastWidth, m_lastHeight);
    return m_lastNumber;
}

int PngFrameSink::scenesMarked() const
{
    std::lock_guard lock(m_lastMutex);
    return int(m_sheet.size());
}

bool PngFrameSink::writeContactSheet(std::string& path, std::string& error) const
{
    std::lock_guard lock(m_lastMutex);
    if (m_sheet.empty())
        return true;
    std::vector<std::string> pages;
    const bool ok = m_sheet.write(m_dir + "/contact-sheet.png", pages, error);
    path.clear();
    for (const std::string& page : pages)
        path += (path.empty() ? "" : ", ") + page;
    return ok;
}

} // namespace host
