#include "headless/RunRecord.h"

#include <cstdio>

namespace host {

RunRecord::RunRecord(const std::string& framesDir)
{
    if (!framesDir.empty())
        m_frames = std::make_unique<PngFrameSink>(framesDir);
}

FrameSink& RunRecord::sink()
{
    if (m_frames)
        return *m_frames;
    return m_dropped;
}

void RunRecord::scene(const std::string& name)
{
    // A line as each scene is reached, so a long run shows its progress; with frames, its picture is kept.
    ++m_scenes;
    if (m_frames)
        std::fprintf(stderr, "plimsett: scene %d: %s (frame %d)\n", m_scenes, name.c_str(), m_frames->markScene(name));
    else
        std::fprintf(stderr, "plimsett: scene %d: %s\n", m_scenes, name.c_str());
}

void RunRecord::report()
{
    // How much was drawn, and with --frames how much of it changed the picture and was written.
    if (!m_frames) {
        std::fprintf(stderr, "plimsett: %d frames presented\n", m_dropped.framesPresented());
        return;
    }
    std::fprintf(stderr, "plimsett: %d frames presented, %d written to %s\n", m_frames->framesPresented(),
        m_frames->framesWritten(), m_frames->dir().c_str());
    std::string sheet;
    std::string error;
    if (!m_frames->writeContactSheet(sheet, error))
        std::fprintf(stderr, "plimsett: cannot write the contact sheet: %s\n", error.c_str());
    else if (!sheet.empty())
        std::fprintf(stderr, "plimsett: contact sheet of %d scene%s: %s\n", m_frames->scenesMarked(),
            m_frames->scenesMarked() == 1 ? "" : "s", sheet.c_str());
}

} // namespace host
