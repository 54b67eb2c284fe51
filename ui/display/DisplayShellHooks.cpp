/*
 * Connects the LCDUI display to the platform shell by filling the shell's display hook table,
 * mostly with functions that work on Display's atomic slots for the current displayable, canvas
 * and master graphics. Pointer, key and size events are forwarded to the canvas current at the
 * moment they arrive, and are dropped when there is none. The master graphics is built with either
 * the platform frame buffer as its software target or no target at all, and the same object is
 * also stored as the canvas pass-through. The remaining hooks decode a PNG launch image and
 * register the teardown of Display's statics together with the kept picture.
 */
#include "DisplayShellHooks.h"
#include "LCDUI.h"
#include "PlatformGlobals.h"
#include "decode/KeptPicture.h"
#include "decode/PngDecoder.h"
#include "gl2d/Frame2DOver3D.h"
#include "java/util/DateText.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "platform/BuildConstants.h"
#include "platform/ShellHooks.h"
#include <utility>

using namespace javax::microedition::lcdui;

namespace {

void getDisplay() { Display::getDisplay(nullptr); }

// The one Graphics object goes into both the master slot and the pass-through slot.
void createMasterGraphics()
{
    // Drawn over GL: no pixel target and no target image; drawn in software: the platform's frame buffer.
    JavaPtr<Graphics> g = jnew<Graphics>();
    if (!ATTEMPTS_2D_OVER_3D && frameBufferPixels)
        g->setSoftwareTarget(frameBufferPixels, outputWidth, outputHeight);
    Display::masterGraphics.store(g);
    Canvas::myRealGraphicsPassThrough.store(g);
}

// Returns false when no canvas is current, so the caller can tell that nothing was notified.
bool showNotifyCurrentCanvas()
{
    JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load();
    if (!canvas)
        return false;
    canvas->showNotify();
    return true;
}

// Returns false when nothing is current; otherwise the current displayable draws through the
// master graphics.
bool giveMasterGraphicsToCurrent()
{
    JavaPtr<Displayable> current = Display::myDisplayable.load();
    if (!current)
        return false;
    current->m_graphics.store(Display::masterGraphics.load());
    return true;
}

// Input reaches the canvas current at its arrival; the canvas is called outside every display lock.
void pointer(platform::PointerPhase phase, int x, int y)
{
    // The canvas is loaded once, so one event reaches one canvas even if the current one changes
    // meanwhile.
    JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load();
    if (!canvas)
        return;
    switch (phase) {
    case platform::PointerPhase::Pressed:
        canvas->pointerPressed(x, y);
        break;
    case platform::PointerPhase::Dragged:
        canvas->pointerDragged(x, y);
        break;
    case platform::PointerPhase::Released:
        canvas->pointerReleased(x, y);
        break;
    }
}

void keyPressed(int code)
{
    if (JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load())
        canvas->keyPressed(code);
}

void keyReleased(int code)
{
    if (JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load())
        canvas->keyReleased(code);
}

// The stored size and the target of the master graphics are updated before the canvas is told, so
// the canvas sees the new dimensions.
void sizeChanged(int width, int height)
{
    Display::screenWidth.store(width);
    Display::screenHeight.store(height);
    if (JavaPtr<Graphics> g = Display::masterGraphics.load()) {
        g->targetWidth = width;
        g->targetHeight = height;
    }
    if (JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load())
        canvas->sizeChanged(width, height);
}

void clearGraphicsPassThrough() { Canvas::myRealGraphicsPassThrough.store(nullptr); }

bool canvasIsCurrent() { return static_cast<bool>(Display::myDisplayableCanvas.load()); }

// A width of 0 is treated as failure. The buffer holds width × height × 4 bytes, computed in
// size_t, and readInto is given a row stride of width × 4. The outputs are written only on
// success, so after a failure rgba, width and height are as they were.
bool decodePng(const uint8_t* data, size_t length, int& width, int& height, host::PictureBuffer& rgba)
{
    // Straight into picture memory: the launch image is decoded while the user waits for it.
    imagedecode::PngReader reader(data, length);
    if (reader.width() == 0)
        return false;
    host::PictureBuffer pixels(size_t(reader.width()) * size_t(reader.height()) * 4);
    if (pixels.empty() || !reader.readInto(pixels.data(), size_t(reader.width()) * 4))
        return false;
    rgba = std::move(pixels);
    width = reader.width();
    height = reader.height();
    return true;
}

} // namespace

void registerDisplayShellHooks()
{
    auto& display = platform::shellHooks().display;
    display.getDisplay = getDisplay;
    display.createMasterGraphics = createMasterGraphics;
    display.bitmapFontInit = BitmapFontSystem::init;
    display.showNotifyCurrentCanvas = showNotifyCurrentCanvas;
    display.giveMasterGraphicsToCurrent = giveMasterGraphicsToCurrent;
    display.tickLCDUI = LCDUI_tickLCDUI;
    display.tidyUp = Display::tidyUp;
    display.bitmapFontStaticDestroy = BitmapFontSystem::BitmapFontSystem_staticDestroy;
    display.onScreenKeyboardStaticDestroy = OnScreenKeyboard::OnScreenKeyboard_staticDestroy;
    display.clearGraphicsPassThrough = clearGraphicsPassThrough;
    display.pointer = pointer;
    display.keyPressed = keyPressed;
    display.keyReleased = keyReleased;
    display.sizeChanged = sizeChanged;
    display.canvasIsCurrent = canvasIsCurrent;
    display.threadedRepaintSetup = Display::threadedRepaintSetup;
    display.threadedRepaintTidyUp = Display::threadedRepaintTidyUp;
    display.decodePng = decodePng;
    display.keepLaunchPicture = imagedecode::keepPicture;
    // At static teardown, Display's statics are destroyed first, then the kept launch picture is
    // dropped.
    platform::registerStatics(platform::StaticsOf::Display, nullptr, [] {
        Display::Display_staticDestroy();
        imagedecode::dropKeptPicture();
    });
    DisplayableCoreCanvas::registerCoreCanvasHooks();
    gl2d::register2DOver3DFrameHooks();
    // Dates name their months and days from the user-interface text table.
    java::util::setStringTableHook(&LCDUI_stringsGet);
}
