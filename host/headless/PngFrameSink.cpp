#include "headless/PngFrameSink.h"

#include "host/ImageCodecs.h"

#include <cstdio>

namespace host {

PngFrameSink::PngFrameSink(std::string dir)
    : m_dir(std::move(dir))
{
}

std::string PngFrameSink::pathFor(int number) const
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", number);
    return m_dir + name;
}

void PngFrameSink::frameReady(const FrameView& frame)
{
    std::string error;
    if (writePng(pathFor(m_next.fetch_add(1)), frame.width, frame.height, frame.rgba, error)) {
        m_written.fetch_add(1);
    } else if (!m_reported.exchange(true)) {
        std::fprintf(stderr, "plimsett: cannot write frames: %s\n", error.c_str());
    }
}

} // namespace host
