#pragma once

#include "headless/ContactSheet.h"
#include "host/FrameSink.h"
#include "host/PictureMemory.h"
#include "png/PngWriter.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace host {

// Writes a presented frame to DIR/frame-NNNNNN.png only when its picture differs from the last one written.
// NNNNNN is the frame's number among all presented frames, from 1, so a gap in the numbers means the picture
// stayed as it was: presented frame N shows the file with the greatest number not above N. A frame that
// cannot be written is reported once on stderr and skipped.
class PngFrameSink final : public FrameSink {
public:
    explicit PngFrameSink(std::string dir);
    // On the drawing thread.
    void frameReady(const FrameView& frame) override;
    int framesPresented() const { return m_presented.load(); }
    int framesWritten() const { return m_written.load(); }
    const std::string& dir() const { return m_dir; }
    std::string pathFor(int number) const;
    // The file that shows presented frame `number` in a folder this sink wrote; empty when none does.
    static std::string pathShowing(const std::string& dir, int number);

    // Any thread: the picture on screen now goes on the contact sheet under this name. The number of the
    // frame that showed it is returned (0 before the first frame).
    int markScene(const std::string& name);
    // After the run: writes DIR/contact-sheet.png when any scene was marked, and further pages beside it
    // (contact-sheet-2.png, ...) when the scenes do not fit one picture. path gets the files written, joined
    // by ", ". False with a message on failure.
    bool writeContactSheet(std::string& path, std::string& error) const;
    int scenesMarked() const;

private:
    bool samePictureAsLast(const FrameView& frame) const;

    std::string m_dir;
    // Its helper threads start with the sink, before the GL driver loads (which holds up thread starts).
    PngWriter m_writer;
    std::atomic<int> m_presented { 0 };
    std::atomic<int> m_written { 0 };
    std::atomic<bool> m_reported { false };
    // The last picture written; the drawing thread writes it under the lock and reads it without. Picture
    // memory: its first fill is on the way to the first frames.
    mutable std::mutex m_lastMutex;
    PictureBuffer m_last;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    int m_lastNumber = 0;
    ContactSheet m_sheet; // under m_lastMutex
};

// Counts the frames and drops them unread (headless without --frames).
class NullFrameSink final : public FrameSink {
public:
    void frameReady(const FrameView&) override { m_presented.fetch_add(1, std::memory_order_relaxed); }
    bool wantsPixels() const override { return false; }
    int framesPresented() const { return m_presented.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_presented { 0 };
};

} // namespace host
