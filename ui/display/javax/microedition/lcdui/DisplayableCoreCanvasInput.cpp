/*
 * Takes key and pointer input for the core canvas. It either handles each event at once on the
 * calling thread or, while another thread is handling input or the LCDUI tick runs, stores it in a
 * fixed buffer that replayBufferedEvents later dispatches in arrival order. Every public handler
 * first asks m_addedEventToBuffer, and a true answer means the event was stored and counts as
 * consumed. Key presses record the held key and its time so m_checkKeyRepeat, driven by tick and
 * by the replay loop, can raise keyRepeated calls, which move the popup menu highlight. Pointer
 * events go to touch areas, then the open menu, then the on-screen keyboard.
 */
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"

namespace javax::microedition::lcdui {

// Returns true when the event was stored for later replay and false when the caller must handle it
// now. m_inputDepth and m_inputOwner, guarded by m_inputMutex, record which thread is inside input
// handling and how deeply.
bool DisplayableCoreCanvas::m_addedEventToBuffer(InputEvent::EventType kind, int a, int b)
{
    std::unique_lock lock(m_inputMutex);
    std::thread::id me = std::this_thread::get_id();
    // Events made while this thread handles another (a keyboard key, a replay) belong to it.
    if (m_inputDepth > 0 && m_inputOwner == me) {
        ++m_inputDepth;
        return false;
    }
    // Any buffered event forces new ones into the buffer too, even with nobody inside, so a fresh
    // event never overtakes older ones.
    bool busy = m_inputDepth > 0 || Display::lcdUITickInProgress.load() || m_numBufferedEvents > 0;
    if (busy && m_numBufferedEvents < EVENT_BUFFER_SIZE) {
        // Each stored event carries its arrival time from m_clock.
        m_eventBuffer[m_numBufferedEvents++] = { kind, a, b, m_clock() };
        return true;
    }
    // A full buffer: handled at once on this thread, but never beside another thread inside, and only after
    // the events that were waiting, which this thread replays first so the arrival order holds.
    m_inputFree.wait(lock, [this] { return m_inputDepth == 0; });
    // This thread takes ownership at depth 1 before dropping the lock, so events from other
    // threads are buffered behind it.
    m_inputOwner = me;
    m_inputDepth = 1;
    bool waiting = m_numBufferedEvents > 0;
    lock.unlock();
    if (waiting)
        replayBufferedEvents();
    return false;
}

bool DisplayableCoreCanvas::handleKeyPressed(int key)
{
    // NO_KEY is reported as consumed without touching any state.
    if (key == NO_KEY)
        return true;
    if (m_addedEventToBuffer(InputEvent::keyPressed, key, -1))
        return true;
    InputScope inside(this, false);
    bool result = false;
    // Only the two soft keys count as consumed here and ask for a repaint so paint can show them
    // pressed. Every other key returns false so the caller passes it on, yet it is still recorded
    // below for auto-repeat.
    if (key == KEY_SOFTKEY_LEFT)
        m_backSoftkeyPressed = true;
    if (key == KEY_SOFTKEY_RIGHT)
        m_forwardSoftkeyPressed = true;
    if (key == KEY_SOFTKEY_LEFT || key == KEY_SOFTKEY_RIGHT) {
        m_needsRepaint = true;
        result = true;
    }
    m_heldKey = key;
    m_keyPressTime = m_clock();
    // A new press starts its own repeat timer, whatever the previous key did.
    m_keyRepeating = false;
    return result;
}

bool DisplayableCoreCanvas::handleKeyRepeated(int key)
{
    if (key == NO_KEY)
        return true;
    if (m_addedEventToBuffer(InputEvent::keyRepeated, key, -1))
        return true;
    InputScope inside(this, false);
    // Repeats only steer an open popup menu; otherwise false leaves them to the caller.
    return m_navigatePopupMenu(key);
}

// Moves the menu highlight one step with wrap-around and returns true only when it moved. With
// three commands (last = 2), UP from 0 gives 2 and DOWN from 2 gives 0; a highlight of -1 goes to
// 2 on UP and to 0 on DOWN.
bool DisplayableCoreCanvas::m_navigatePopupMenu(int key)
{
    if (!m_popupMenuOpen || !m_popupMenuCommands || m_popupMenuCommands->length == 0)
        return false;
    int last = m_popupMenuCommands->length - 1;
    switch (getGameAction(key)) {
    case UP:
        m_popupMenuHighlight = m_popupMenuHighlight <= 0 ? last : m_popupMenuHighlight - 1;
        break;
    case DOWN:
        m_popupMenuHighlight = m_popupMenuHighlight >= last ? 0 : m_popupMenuHighlight + 1;
        break;
    default:
        return false;
    }
    m_needsRepaint = true;
    return true;
}

bool DisplayableCoreCanvas::handlePointerPressed(int x, int y)
{
    return handlePointer(InputEvent::pointerPressed, x, y);
}
bool DisplayableCoreCanvas::handlePointerReleased(int x, int y)
{
    return handlePointer(InputEvent::pointerReleased, x, y);
}
bool DisplayableCoreCanvas::handlePointerDragged(int x, int y)
{
    return handlePointer(InputEvent::pointerDragged, x, y);
}

bool DisplayableCoreCanvas::handlePointer(InputEvent::EventType kind, int x, int y)
{
    if (m_addedEventToBuffer(kind, x, y))
        return true;
    InputScope inside(this, false);
    // Selects the group that this canvas's paint registers its areas under before the manager is
    // asked.
    TouchScreenAreaManager::setAreaGroup(TouchScreenAreaManager::AREA_GROUP_CORE_CANVAS);
    bool taken = kind == InputEvent::pointerPressed ? TouchScreenAreaManager::pointerPressed(x, y)
        : kind == InputEvent::pointerReleased       ? TouchScreenAreaManager::pointerReleased(x, y)
                                                    : TouchScreenAreaManager::pointerDragged(x, y);
    if (taken)
        return true;
    // An open menu swallows every other touch.
    if (m_popupMenuOpen)
        return true;
    // Only touches that no area took and no menu swallowed reach the on-screen keyboard, and a
    // keyboard hit asks for a repaint.
    bool keyboard = kind == InputEvent::pointerPressed ? OnScreenKeyboard::pointerPressed(x, y)
        : kind == InputEvent::pointerReleased          ? OnScreenKeyboard::pointerReleased(x, y)
                                                       : OnScreenKeyboard::pointerDragged(x, y);
    if (keyboard) {
        m_needsRepaint = true;
        return true;
    }
    return false;
}

// Calls the handler of the same name for a stored event, with a as the key or x and b as y; an
// unknown type is dropped.
void DisplayableCoreCanvas::dispatchBuffered(const InputEvent& e)
{
    switch (e.type) {
    case InputEvent::keyPressed:
        keyPressed(e.a);
        break;
    case InputEvent::keyReleased:
        keyReleased(e.a);
        break;
    case InputEvent::keyRepeated:
        keyRepeated(e.a);
        break;
    case InputEvent::pointerPressed:
        pointerPressed(e.a, e.b);
        break;
    case InputEvent::pointerReleased:
        pointerReleased(e.a, e.b);
        break;
    case InputEvent::pointerDragged:
        pointerDragged(e.a, e.b);
        break;
    default:
        break;
    }
}

// Replays stored events in order. m_replayingEvents, set under the lock, makes a second call
// return at once while one replay runs, and an empty buffer returns at once too.
void DisplayableCoreCanvas::replayBufferedEvents()
{
    InputScope inside(this);
    {
        std::lock_guard lock(m_inputMutex);
        if (m_numBufferedEvents == 0 || m_replayingEvents)
            return;
        m_replayingEvents = true;
    }
    // Events that arrive on other threads meanwhile join the end of the buffer and are replayed here too.
    for (int i = 0;; ++i) {
        InputEvent e;
        {
            std::lock_guard lock(m_inputMutex);
            // The count is reset only under the lock and only once the index has caught up, so an
            // event appended between the last read and this check is still replayed.
            if (i >= m_numBufferedEvents) {
                m_numBufferedEvents = 0;
                m_replayingEvents = false;
                break;
            }
            // The event is copied out so the handler runs without the lock, leaving other threads
            // free to append to the buffer meanwhile.
            e = m_eventBuffer[i];
        }
        dispatchBuffered(e);
        // Checking after each replayed event lets a held key fire keyRepeated between replayed
        // events.
        m_checkKeyRepeat(0);
    }
}

void DisplayableCoreCanvas::tick(long long elapsed)
{
    InputScope inside(this);
    // m_checkKeyRepeat reads m_clock itself, so elapsed is not used there.
    m_checkKeyRepeat(elapsed);
}

// Raises keyRepeated for the held key once it has been down longer than KEY_REPEAT_BEGIN_MS, then
// each time more than KEY_REPEAT_MS has passed since the last repeat. With a press at 0 and, say,
// limits of 500 and 100, checks at 400, 501 and 602 give no repeat, a repeat and another repeat.
void DisplayableCoreCanvas::m_checkKeyRepeat(long long)
{
    InputScope inside(this);
    if (m_heldKey == NO_KEY) {
        m_keyRepeating = false;
        return;
    }
    long long now = m_clock();
    if (!m_keyRepeating) {
        if (now - m_keyPressTime <= KEY_REPEAT_BEGIN_MS)
            return;
        m_keyRepeating = true;
    } else if (now - m_lastRepeatTime <= KEY_REPEAT_MS) {
        return;
    }
    keyRepeated(m_heldKey);
    m_lastRepeatTime = now;
}

// Codes 2000 to 2034 index the 35 entries of extendedCharList, so 2003 gives entry 3. Each entry
// is read as an unsigned byte, giving 0 to 255, and a code out of range or a missing list gives 0.
unsigned short DisplayableCoreCanvas::getExtendedCharForCode(int code)
{
    if (code < 2000 || code >= 2035 || !extendedCharList)
        return 0;
    return static_cast<unsigned char>(extendedCharList[code - 2000]);
}

// Reverses getExtendedCharForCode by linear search. The first match wins, so a repeated character
// maps to its lowest code, and a character above 255 never matches and yields NO_KEY.
int DisplayableCoreCanvas::getExtendedCodeForChar(unsigned short ch)
{
    if (!extendedCharList)
        return NO_KEY;
    for (int i = 0; i < 35; ++i) {
        if (static_cast<unsigned char>(extendedCharList[i]) == ch)
            return 2000 + i;
    }
    return NO_KEY;
}

} // namespace javax::microedition::lcdui
