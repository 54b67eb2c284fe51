/*
 * Sets up and tears down a headless LCDUI run. start makes or adopts a GL surface and takes the
 * harness as its frame sink. It then registers the shell hooks and statics, sizes the display and
 * its master Graphics, and loads the bitmap font from the bundle. show and tick drive
 * Display::tickLCDUI, and each frame the surface presents arrives in frameReady, which copies it
 * into frame. stop releases the display state and then the surface, and start calls stop first, so
 * one harness can be started repeatedly.
 */
#include "SnapshotHarness.h"
#include "DisplayShellHooks.h"
#include "PlatformGlobals.h"
#include "ScreensShellHooks.h"
#include "gl2d/Batch2DOver3D.h"
#include "gl2d/Frame2DOver3D.h"
#include "host/ImageCodecs.h"
#include "java/io/FilePaths.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"
#include <cstring>

namespace snapshot {

using namespace javax::microedition::lcdui;

Harness::~Harness() { stop(); }

bool Harness::start(
    int screenWidth, int screenHeight, const std::string& bundleDir, std::string& error, host::GlSurface* surface)
{
    // A second start first releases the previous run.
    stop();
    if (!surface) {
        // Owned through m_ownSurface only when made here; a caller's surface is not kept there.
        m_ownSurface = host::createGlSurface(screenWidth, screenHeight, error);
        surface = m_ownSurface.get();
    }
    m_surface = surface;
    // When creation fails, error holds the message set by createGlSurface.
    if (!m_surface)
        return false;
    width = screenWidth;
    height = screenHeight;
    // Four bytes per pixel: a 240 by 320 screen gives 307200 bytes, which frameReady fills in one
    // copy.
    frame.assign(size_t(width) * size_t(height) * 4, 0);
    framesPresented = 0;
    m_surface->setFrameSink(this);
    m_surface->setPresentRate(0);
    platform::shellContext().surface = m_surface;

    registerDisplayShellHooks();
    registerScreensShellHooks();
    // The statics the launcher makes before the application starts: alerts and lists take their commands.
    for (platform::StaticsOf which :
        { platform::StaticsOf::AlertType, platform::StaticsOf::Alert, platform::StaticsOf::List })
        platform::callHook(platform::shellHooks().statics[static_cast<int>(which)].staticInit);
    outputWidth = screenWidth;
    outputHeight = screenHeight;
    m_display = Display::getDisplay(nullptr);
    Display::screenWidth.store(screenWidth);
    Display::screenHeight.store(screenHeight);
    JavaPtr<Graphics> screen = jnew<Graphics>();
    screen->targetWidth = screenWidth;
    screen->targetHeight = screenHeight;
    Display::masterGraphics.store(screen);
    // The GL set-up runs again on this surface's context; no frame of an earlier start stays open.
    gl2d::ready_for_2d_over_3d = false;
    gl2d::pending_buffer_index = 0;
    sizeChangedResetGLView.store(1);

    // The app path points at the bundle only while the font loads, then is cleared.
    setAppPathIs(bundleDir.c_str());
    bool font = BitmapFontSystem::init();
    setAppPathIs("");
    if (!font) {
        error = "no bitmap font in " + bundleDir
            + (BitmapFontSystem::m_rejection.empty() ? "" : ": " + BitmapFontSystem::m_rejection);
        // m_started is still false here, so stop only releases the surface.
        stop();
        return false;
    }
    m_started = true;
    return true;
}

void Harness::show(JavaPtr<Displayable> d, int ticks)
{
    m_display->setCurrent(d);
    tick(ticks);
}

void Harness::tick(int ticks)
{
    // Each tick advances 50 ms, so twenty ticks cover one second.
    for (int i = 0; i < ticks; ++i)
        Display::tickLCDUI(50);
}

void Harness::repaintNow()
{
    JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load();
    // Only a DisplayableCoreCanvas has a repaint flag; any other canvas, or none, is left alone.
    if (auto* core = canvas
            ? static_cast<DisplayableCoreCanvas*>(canvas->castAsTypeID(DisplayableCoreCanvas::TOLVclassTypeID))
            : nullptr)
        core->setNeedsRepaint();
}

uint32_t Harness::rgb(int x, int y) const
{
    // x and y must lie within width and height; the result is 0xRRGGBB with alpha dropped.
    const uint8_t* p = frame.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

bool Harness::writePng(const std::string& path, std::string& error) const
{
    return host::writePng(path, width, height, frame.data(), error);
}

void Harness::frameReady(const host::FrameView& view)
{
    // A frame of another size is ignored, so the copy always matches frame's size.
    if (view.width != width || view.height != height)
        return;
    std::memcpy(frame.data(), view.rgba, frame.size());
    ++framesPresented;
}

void Harness::stop()
{
    if (m_started) {
        // The open frame is closed on the thread that drew it, before the surface goes.
        if (JavaPtr<Graphics> screen = Display::masterGraphics.load())
            gl2d::closeFrame2DOver3D(*screen);
        Display::masterGraphics.store(nullptr);
        Display::tidyUp();
        m_display = nullptr;
        Form::tidyUp();
        TouchScreenAreaManager::destroy();
        BitmapFontSystem::BitmapFontSystem_staticDestroy();
        // Cleared so the next start loads the font again.
        BitmapFontSystem::m_initialised = false;
        m_started = false;
    }
    if (m_surface) {
        // Detached before release so no later frame reaches this harness.
        m_surface->setFrameSink(nullptr);
        m_surface->release();
        // The shell's surface is cleared only if it is still this one.
        if (platform::shellContext().surface == m_surface)
            platform::shellContext().surface = nullptr;
        m_surface = nullptr;
        m_ownSurface.reset();
    }
}

} // namespace snapshot
