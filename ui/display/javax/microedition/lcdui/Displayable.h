#pragma once
#include "JArray.h"
#include "java/lang/String.h"
#include "platform/SharedRef.h"
#include <atomic>
#include <cstdint>

namespace javax::microedition::lcdui {

class Canvas;
class Command;
class CommandListener;
class Graphics;
class Ticker;

class Displayable : public java::lang::Object {
public:
    // Read by whichever thread paints while the display's change of screen stores the master Graphics.
    platform::SharedRef<Graphics> m_graphics;
    JavaPtr<java::lang::String> m_title;
    JavaPtr<Ticker> m_ticker;
    JavaPtr<JArray<JavaPtr<Command>>> m_commands;
    JavaPtr<CommandListener> m_commandListener;
    bool m_commandListenerIsSelf = false;
    // A canvas draws itself and records that as a flag: a counted reference to itself would never be released.
    JavaPtr<Canvas> m_correspondingCanvas;
    bool m_correspondingCanvasIsSelf = false;

    // The shell sets it while the application is paused or ending; nothing is shown meanwhile.
    static std::atomic<int8_t>& isInterrupted;
    static const int32_t TICKER_PIXELS_PER_SEC;

    Displayable();
    ~Displayable() override;
    TOLV_CLASS(Displayable, "javax.microedition.lcdui.Displayable", java::lang::Object)

    virtual void addCommand(JavaPtr<Command> c);
    virtual int getHeight();
    virtual int getWidth();
    virtual JavaPtr<Ticker> getTicker();
    virtual JavaPtr<java::lang::String> getTitle();
    virtual bool isShown();
    virtual void removeCommand(JavaPtr<Command> c);
    virtual void setCommandListener(JavaPtr<CommandListener> l);
    virtual void setTicker(JavaPtr<Ticker> ticker);
    virtual void setTitle(JavaPtr<java::lang::String> title);
    virtual void sizeChanged(int w, int h);

    JavaPtr<JArray<JavaPtr<Command>>> getCommands();
    JavaPtr<CommandListener> getCommandListener();
    JavaPtr<Canvas> getCorrespondingCanvas();
    void setCorrespondingCanvas(Canvas* c);
    void reLayout();

    // The highest index holding c (a null c matches an empty slot), else -1; emptySlot gets the highest empty
    // index, or -1.
    static int findCommandIndex(
        const JavaPtr<JArray<JavaPtr<Command>>>& commands, const JavaPtr<Command>& c, int* emptySlot = nullptr);
    // False when c is there already; otherwise fills the highest empty slot or grows the array by one.
    static bool addCommand(JavaPtr<JArray<JavaPtr<Command>>>& commands, JavaPtr<Command> c);
    // False when c is not there; otherwise empties its highest slot. The array never shrinks.
    static bool removeCommand(const JavaPtr<JArray<JavaPtr<Command>>>& commands, const JavaPtr<Command>& c);
};

} // namespace javax::microedition::lcdui
