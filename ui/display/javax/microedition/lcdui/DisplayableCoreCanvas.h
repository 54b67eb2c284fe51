#pragma once
// The canvas behind every high-level screen: it draws the chrome (title, ticker, soft keys, keyboard toggle,
// popup command menu, scroll bar, on-screen keyboard) around the content its subclass paints, and turns keys
// and touches on that chrome into commands.
//
// Threads: input arrives on the main thread while the ticker thread lays out, ticks, paints and replays
// buffered input. One input mutex per canvas lets one thread at a time inside (re-entrant on that thread):
// event handling, replay, layout, paint and tick all run inside. An event that arrives while a tick runs,
// while another thread is inside, or while earlier events wait, goes to the buffer (up to 20) and is
// replayed in arrival order on the replaying thread. When the buffer is full the arriving thread waits until
// nobody else is inside, replays the waiting events itself and then handles its own, so the order holds.
#include "java/lang/RuntimeCondition.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include <atomic>
#include <mutex>
#include <thread>

namespace javax::microedition::lcdui {

class Command;
class Font;
class Item;

class DisplayableCoreCanvas : public Canvas, public CanvasKeyCodes {
public:
    struct InputEvent {
        enum EventType {
            keyPressed = 0,
            keyReleased = 1,
            keyRepeated = 2,
            pointerPressed = 3,
            pointerReleased = 4,
            pointerDragged = 5
        };
        int32_t type = 0;
        int32_t a = 0; // key code or pointer x
        int32_t b = 0; // -1 for keys, or pointer y
        int64_t time = 0;
    };

    static constexpr int32_t EVENT_BUFFER_SIZE = 20;
    static constexpr int64_t KEY_REPEAT_BEGIN_MS = 1000;
    static constexpr int64_t KEY_REPEAT_MS = 100;
    static constexpr int32_t NO_KEY = -9999;
    static constexpr int32_t SCROLLBAR_WIDTH = 15;

    JavaPtr<Item> m_formItemOverlay;
    JavaPtr<JArray<int>> m_unreservedArea; // left, top, right, bottom
    bool m_verticalScrollbarVisible = false;
    int32_t m_verticalScrollPos = 0;
    int32_t m_verticalHeight = 0;
    bool m_scrollUpPressed = false;
    bool m_scrollDownPressed = false;
    std::atomic<bool> m_needsRepaint { false };
    std::atomic<bool> m_midRepaint { false };
    bool m_tickerOnly = false;
    int32_t m_heldKey = NO_KEY;
    bool m_keyRepeating = false;
    int64_t m_keyPressTime = -1;
    int64_t m_lastRepeatTime = -1;
    InputEvent m_eventBuffer[EVENT_BUFFER_SIZE];
    int32_t m_numBufferedEvents = 0; // guarded by m_inputMutex
    bool m_replayingEvents = false; // guarded by m_inputMutex
    JavaPtr<Font> m_menuFont;
    int32_t m_popupMenuHeight = 0;
    int32_t m_popupMenuWidth = 0;
    int32_t m_popupMenuHighlight = 0;
    bool m_popupMenuOpen = false;
    JavaPtr<JArray<JavaPtr<Command>>> m_popupMenuCommands;
    int32_t m_tickerY = 0;
    int32_t m_tickerTextWidth = 0;
    JavaPtr<Font> m_tickerFont;
    JavaPtr<Font> m_titleFont;
    JavaPtr<Command> m_backCommand;
    JavaPtr<Command> m_forwardCommand;
    bool m_forwardSoftkeyPressed = false;
    bool m_backSoftkeyPressed = false;
    bool m_menuNeeded = false;
    JavaPtr<Font> m_softkeyFont;
    JavaPtr<JArray<JavaPtr<Command>>> m_formItemCommands;
    JavaPtr<Command> m_formItemDefaultCommand;
    JavaPtr<JArray<JavaPtr<Command>>> m_formItemOverlayCommands;
    JavaPtr<TouchScreenAreaListener> m_touchListener;
    bool m_touchAreasInvalid = true;
    bool m_scrollPosChanged = false;
    bool m_draggingScrollBox = false;
    bool m_keyboardTogglePressed = false;
    int32_t m_scrollTrackLength = 0;
    int32_t m_scrollPosAtBoxPress = 0;
    JavaPtr<java::lang::String> m_areaBaseName;
    JavaPtr<java::lang::String> m_forwardAreaName;
    JavaPtr<java::lang::String> m_backAreaName;
    JavaPtr<java::lang::String> m_popupAreaName;
    JavaPtr<java::lang::String> m_scrollUpAreaName;
    JavaPtr<java::lang::String> m_scrollDownAreaName;
    JavaPtr<java::lang::String> m_scrollBoxAreaName;
    JavaPtr<java::lang::String> m_keyboardToggleAreaName;
    // Not counted: the displayable owns this canvas, and its destructor clears the link.
    std::atomic<Displayable*> m_parent { nullptr };

    // The time source of buffering and key repeat; tests put a clock of their own here.
    static long long (*m_clock)();

    ~DisplayableCoreCanvas() override;
    TOLV_CLASS(DisplayableCoreCanvas, "javax.microedition.lcdui.DisplayableCoreCanvas", Canvas)
    DisplayableCoreCanvas* TOLVinvokeconstructor(Displayable* parent);

    void hideNotify() override;
    void paint(JavaPtr<Graphics> g) override;
    void showNotify() override;
    virtual void repaint();
    virtual void repaint(int x, int y, int w, int h);
    virtual void tick(long long elapsed);

    void notifyParentDestroyed();
    // Copies left, top, right, bottom of the content area into out[0..3].
    void getUnreservedArea(JavaPtr<JArray<int>> out);
    bool verticalScrollbarVisible();
    void setVerticalScrollbarVisible(bool visible);
    int getVerticalScrollPos();
    void setVerticalScrollPos(int p);
    void setVerticalHeight(int h);
    void setFormItemCommands(JavaPtr<JArray<JavaPtr<Command>>> commands, JavaPtr<Command> defaultCommand);
    // Null commands end the overlay.
    void setFormItemOverlay(JavaPtr<Item> item, JavaPtr<JArray<JavaPtr<Command>>> commands);
    void setNeedsRepaint();
    bool needsRepaint();
    void repaintTickerOnly();
    void reLayout();
    void m_invalidateTouchscreenAreas();

    void paintTicker(JavaPtr<Graphics> g);
    void paintPopupMenu(JavaPtr<Graphics> g);
    static void drawVerticalArrow(
        JavaPtr<Graphics> g, bool up, int x, int y, int w, int h, int stemWidth, int stemLength);
    static void drawHorizontalArrow(
        JavaPtr<Graphics> g, bool left, int x, int y, int w, int h, int stemThickness, int stemLength);

    // Entry points for the subclass's key and pointer operations: true when the event was consumed (or
    // buffered), false when the subclass should handle it itself.
    bool handleKeyPressed(int key);
    bool handleKeyRepeated(int key);
    bool handleKeyReleased(int key);
    bool handlePointerPressed(int x, int y);
    bool handlePointerReleased(int x, int y);
    bool handlePointerDragged(int x, int y);
    void replayBufferedEvents();
    void m_checkKeyRepeat(long long elapsed);
    bool m_navigatePopupMenu(int key);
    static unsigned short getExtendedCharForCode(int code);
    static int getExtendedCodeForChar(unsigned short ch);

    static void touchscreenEventCallback(
        void* context, JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside);
    void touchscreenAreaEvent(JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside);
    void triggerCommand(JavaPtr<Command> cmd);

    // Fills the display's core-canvas hooks; the first core canvas does it too.
    static void registerCoreCanvasHooks();

    void enterInput();
    void leaveInput();
    // Keeps the calling thread inside this canvas for a scope (re-entrant), waiting while another thread is
    // inside. The subclass handles an event that the entry points declined inside one, so that its own
    // handling never runs beside a paint or a replay on another thread.
    struct InputScope {
        DisplayableCoreCanvas* canvas;
        explicit InputScope(DisplayableCoreCanvas* c, bool enter = true)
            : canvas(c)
        {
            if (enter)
                canvas->enterInput();
        }
        ~InputScope() { canvas->leaveInput(); }
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;
    };

protected:
    // True when the event went to the buffer. False means the calling thread is now inside this canvas and
    // must leave it (InputScope) when done with the event.
    bool m_addedEventToBuffer(InputEvent::EventType kind, int a, int b);
    bool m_commandsAreInOrderOfPriority(const JavaPtr<Command>& a, const JavaPtr<Command>& b);

private:
    std::mutex m_inputMutex;
    java::lang::RuntimeCondition m_inputFree;
    std::thread::id m_inputOwner;
    int m_inputDepth = 0;

    // The parent as a Screen (title and ticker come only from a Screen), or null.
    Displayable* screenParent();
    int visibleHeight();
    int clampScroll(int p);
    bool handlePointer(InputEvent::EventType kind, int x, int y);
    void dispatchBuffered(const InputEvent& e);
    void closeMenuIfOpen();
};

} // namespace javax::microedition::lcdui
