#pragma once

#include "headless/PngFrameSink.h"

#include <memory>
#include <string>

namespace host {

// What a run keeps of its pictures, windowed or headless: with --frames every changed frame as a file and the
// script's scenes on a contact sheet, else only the count of frames presented. Names each scene on stderr as
// it is reached and ends with the run's count.
class RunRecord {
public:
    // Empty framesDir: frames are counted and dropped.
    explicit RunRecord(const std::string& framesDir);
    bool keepsFrames() const { return m_frames != nullptr; }
    // Where the drawing thread hands its frames.
    FrameSink& sink();
    // Main thread: the script reached a scene.
    void scene(const std::string& name);
    // After the loop: the frames presented and written, and the contact sheet.
    void report();

private:
    std::unique_ptr<PngFrameSink> m_frames; // with --frames
    NullFrameSink m_dropped;
    int m_scenes = 0;
};

} // namespace host
