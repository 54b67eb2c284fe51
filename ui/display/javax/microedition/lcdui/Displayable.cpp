/*
 * Holds a screen's title, ticker, command set and command listener, and pushes each change to its
 * core canvas through the display's core-canvas hooks so the chrome is laid out again. Commands
 * live in an array that may hold null holes: adding fills the highest hole or grows the array, and
 * removing nulls a slot. A listener or canvas that is the displayable itself is kept as a flag
 * rather than a counted pointer. isShown compares the displayable's canvas with the display's
 * current one.
 */
#include "javax/microedition/lcdui/Displayable.h"
#include "PlatformGlobals.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/CommandListener.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;
using CommandArray = JArray<JavaPtr<Command>>;

std::atomic<int8_t>& Displayable::isInterrupted = displayableIsInterrupted;
// Integer half of the device width, so a 240-pixel-wide device scrolls the ticker 120 pixels a
// second.
const int32_t Displayable::TICKER_PIXELS_PER_SEC = DEVICE_WIDTH / 2;

Displayable::Displayable() { m_commands = new CommandArray(); }

Displayable::~Displayable()
{
    // The core canvas keeps an uncounted pointer back to this displayable.
    if (m_correspondingCanvas && m_correspondingCanvas->castAsTypeID(CORE_CANVAS_TYPE_ID)) {
        // The hook clears the core canvas's parent link, so the canvas never reaches this
        // displayable after it is gone; when no core canvas has registered hooks, nothing is
        // called.
        if (auto forget = coreCanvasHooks().notifyParentDestroyed)
            forget(m_correspondingCanvas.get());
    }
    m_correspondingCanvas = nullptr;
    m_commandListener = nullptr;
    m_commands = nullptr;
    m_ticker = nullptr;
    m_title = nullptr;
    m_graphics.store(nullptr);
}

void Displayable::addCommand(JavaPtr<Command> c)
{
    // Layout runs only when the set changed; adding a command already present returns false and
    // leaves everything as it was.
    if (addCommand(m_commands, c))
        reLayout();
}

void Displayable::removeCommand(JavaPtr<Command> c)
{
    // Removing a command that is not present is a no-op with no layout.
    if (removeCommand(m_commands, c))
        reLayout();
}

// The full screen size, not the content area left after title, ticker and soft keys.
int Displayable::getHeight() { return Display::screenHeight.load(); }
int Displayable::getWidth() { return Display::screenWidth.load(); }
JavaPtr<Ticker> Displayable::getTicker() { return m_ticker; }
JavaPtr<String> Displayable::getTitle() { return m_title; }
JavaPtr<CommandArray> Displayable::getCommands() { return m_commands; }

bool Displayable::isShown()
{
    // While the shell has interrupted the application, nothing counts as shown, whatever the
    // display holds.
    if (isInterrupted.load())
        return false;
    // Compared by identity without counting: a reference to itself made here could be the object's first.
    java::lang::Smart* mine
        = m_correspondingCanvasIsSelf ? static_cast<java::lang::Smart*>(this) : m_correspondingCanvas.smart;
    // With no canvas at all, mine is null and the result is false even if the display's current
    // canvas is also null.
    return mine && mine == Display::myDisplayableCanvas.load().smart;
}

void Displayable::setCommandListener(JavaPtr<CommandListener> l)
{
    // A null listener takes the else branch and clears both the flag and the stored listener.
    if (l.smart && l.smart == static_cast<java::lang::Smart*>(this)) {
        m_commandListenerIsSelf = true;
        m_commandListener = nullptr;
    } else {
        m_commandListenerIsSelf = false;
        m_commandListener = l;
    }
}

JavaPtr<CommandListener> Displayable::getCommandListener()
{
    if (m_commandListenerIsSelf)
        return JavaPtr<CommandListener>(static_cast<CommandListener*>(castAsTypeID(CommandListener::TOLVclassTypeID)));
    return m_commandListener;
}

void Displayable::setCorrespondingCanvas(Canvas* c)
{
    // Same rule as the listener: a displayable that is its own canvas is kept as a flag, leaving
    // m_correspondingCanvas null.
    if (c && static_cast<java::lang::Smart*>(c) == static_cast<java::lang::Smart*>(this)) {
        m_correspondingCanvasIsSelf = true;
        m_correspondingCanvas = nullptr;
    } else {
        m_correspondingCanvasIsSelf = false;
        m_correspondingCanvas = c;
    }
}

JavaPtr<Canvas> Displayable::getCorrespondingCanvas()
{
    if (m_correspondingCanvasIsSelf)
        return JavaPtr<Canvas>(static_cast<Canvas*>(castAsTypeID(Canvas::TOLVclassTypeID)));
    return m_correspondingCanvas;
}

void Displayable::setTicker(JavaPtr<Ticker> ticker)
{
    m_ticker = ticker;
    reLayout();
}

void Displayable::setTitle(JavaPtr<String> title)
{
    m_title = title;
    reLayout();
}

void Displayable::sizeChanged(int, int) { }

void Displayable::reLayout()
{
    // Only a core canvas lays out chrome; a plain canvas, or a displayable that is its own canvas
    // (stored pointer null), gets no layout.
    if (m_correspondingCanvas && m_correspondingCanvas->castAsTypeID(CORE_CANVAS_TYPE_ID)) {
        if (auto layOut = coreCanvasHooks().reLayout)
            layOut(m_correspondingCanvas.get());
    }
}

// Matches by pointer identity and never breaks early, so the last match wins: for [A, null, A,
// null] and c = A the result is 2 and emptySlot becomes 3.
int Displayable::findCommandIndex(const JavaPtr<CommandArray>& commands, const JavaPtr<Command>& c, int* emptySlot)
{
    if (emptySlot)
        *emptySlot = -1;
    if (!commands)
        return -1;
    int found = -1;
    JavaPtr<Command>* slots = commands->span();
    for (int i = 0; i < commands->length; ++i) {
        if (slots[i].typed == c.typed)
            found = i;
        if (emptySlot && !slots[i])
            *emptySlot = i;
    }
    return found;
}

bool Displayable::addCommand(JavaPtr<CommandArray>& commands, JavaPtr<Command> c)
{
    // Null is refused before searching, since a null c would otherwise match an empty slot.
    if (!c)
        throw java::lang::NullPointerException();
    int empty = -1;
    if (findCommandIndex(commands, c, &empty) >= 0)
        return false;
    // Reusing a hole keeps the array from growing, so removing and then adding the same command
    // puts it back in a slot of the same array.
    if (empty >= 0)
        commands->span()[empty] = c;
    else
        commands->append(c);
    return true;
}

bool Displayable::removeCommand(const JavaPtr<CommandArray>& commands, const JavaPtr<Command>& c)
{
    int found = findCommandIndex(commands, c);
    if (found < 0)
        return false;
    // The slot is nulled, not compacted; readers of getCommands must skip null entries.
    commands->span()[found] = nullptr;
    return true;
}

} // namespace javax::microedition::lcdui
