#pragma once
// Renders framework-drawn screens headless through the real 2D-over-3D back end: a headless GL surface as the
// shell's surface, the display and the screens' hooks registered as the program does, the bundle's bitmap
// font, and LCDUI ticks that lay out, paint and present. The last presented frame is kept.
#include "JavaPtr.h"
#include "host/FrameSink.h"
#include "host/GlSurface.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace javax::microedition::lcdui {
class Display;
class Displayable;
}

namespace snapshot {

class Harness : public host::FrameSink {
public:
    int width = 0;
    int height = 0;
    // RGBA, rows top first, of the last presented frame.
    std::vector<uint8_t> frame;
    int framesPresented = 0;

    Harness() = default;
    ~Harness() override;
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // False with a message when no GL surface or no font can be had. A surface given (of the screen's size) is
    // used rather than a new one and stays the caller's: texture names live as long as their GL context, so
    // a process that renders often keeps one.
    bool start(int screenWidth, int screenHeight, const std::string& bundleDir, std::string& error,
        host::GlSurface* surface = nullptr);
    // Makes d current (the first change of screen is immediate) and runs ticks LCDUI ticks of 50 ms.
    void show(JavaPtr<javax::microedition::lcdui::Displayable> d, int ticks = 2);
    void tick(int ticks = 1);
    // Repaints the current screen's canvas on the next tick whether or not it asked to.
    void repaintNow();
    uint32_t rgb(int x, int y) const;
    bool writePng(const std::string& path, std::string& error) const;
    // Drops the screens and the display; the harness can start again.
    void stop();

    void frameReady(const host::FrameView& view) override;

private:
    std::unique_ptr<host::GlSurface> m_ownSurface;
    host::GlSurface* m_surface = nullptr;
    JavaPtr<javax::microedition::lcdui::Display> m_display;
    bool m_started = false;
};

} // namespace snapshot
