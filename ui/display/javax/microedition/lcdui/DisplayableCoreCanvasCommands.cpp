/*
 * Turns soft key releases and touches on the chrome's areas into popup menu changes, scrolling and
 * command dispatch. A key release first passes through the event buffer; once handled inside the
 * canvas, the open or closed menu decides whether a soft key fires a command, opens the menu or
 * picks an entry. Touch callbacks take the input lock themselves and update the pressed flags and
 * scroll position the same way. triggerCommand sends a command to the parent's listener and then,
 * for a Form with a highlighted item, to the item hooks. Any change to the menu's open state drops
 * the touch areas so they are rebuilt.
 */
#include "java/lang/Integer.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/CommandListener.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvasScreenHooks.h"
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include "platform/BuildConstants.h"

namespace javax::microedition::lcdui {

using java::lang::String;

namespace {

    int backSoftKey()
    {
        // The build constant decides which physical soft key is back; forward is always the other
        // one.
        return LCDUI_SOFTKEYS_RENDER_BACK_ON_LEFT ? CanvasKeyCodes::KEY_SOFTKEY_LEFT
                                                  : CanvasKeyCodes::KEY_SOFTKEY_RIGHT;
    }
    int forwardSoftKey()
    {
        return LCDUI_SOFTKEYS_RENDER_BACK_ON_LEFT ? CanvasKeyCodes::KEY_SOFTKEY_RIGHT
                                                  : CanvasKeyCodes::KEY_SOFTKEY_LEFT;
    }

} // namespace

void DisplayableCoreCanvas::closeMenuIfOpen() { m_popupMenuOpen = false; }

bool DisplayableCoreCanvas::handleKeyReleased(int key)
{
    if (key == NO_KEY)
        return true;
    if (m_addedEventToBuffer(InputEvent::keyReleased, key, -1))
        return true;
    // A false return from the buffer means this thread is already inside, so the scope does not
    // enter again and only leaves.
    InputScope inside(this, false);
    // Releasing a key not tracked as held is left to the subclass.
    if (key != m_heldKey)
        return false;
    bool wasOpen = m_popupMenuOpen;
    m_heldKey = NO_KEY;
    // A held key that repeated does nothing on release.
    if (m_keyRepeating)
        return false;
    bool isBack = key == backSoftKey();
    bool isForward = key == forwardSoftKey();
    bool repaintWanted = false;
    bool result = false;
    if (m_forwardSoftkeyPressed || m_backSoftkeyPressed || m_scrollUpPressed || m_scrollDownPressed) {
        m_forwardSoftkeyPressed = m_backSoftkeyPressed = m_scrollUpPressed = m_scrollDownPressed = false;
        repaintWanted = true;
    }
    if (!m_popupMenuOpen) {
        if (isBack) {
            triggerCommand(m_backCommand);
        } else if (isForward && m_menuNeeded) {
            m_popupMenuHighlight = 0;
            m_popupMenuOpen = true;
            repaintWanted = true;
            result = true;
        } else if (isForward) {
            triggerCommand(m_forwardCommand);
        }
    } else if (isForward || getGameAction(key) == FIRE) {
        JavaPtr<Command> chosen;
        if (m_popupMenuCommands && m_popupMenuHighlight >= 0 && m_popupMenuHighlight < m_popupMenuCommands->length)
            chosen = m_popupMenuCommands->span()[m_popupMenuHighlight];
        triggerCommand(chosen);
        closeMenuIfOpen();
        repaintWanted = true;
        result = true;
    } else if (isBack) {
        closeMenuIfOpen();
        repaintWanted = true;
        result = true;
    } else if (m_navigatePopupMenu(key)) {
        repaintWanted = true;
        result = true;
    }
    // The touch areas depend on whether the menu is open, so a change drops them for rebuilding.
    if (m_popupMenuOpen != wasOpen)
        m_invalidateTouchscreenAreas();
    if (repaintWanted)
        m_needsRepaint = true;
    return result;
}

void DisplayableCoreCanvas::touchscreenEventCallback(
    void* context, JavaPtr<String> name, int type, int x, int y, int dx, int dy, bool inside)
{
    static_cast<DisplayableCoreCanvas*>(context)->touchscreenAreaEvent(name, type, x, y, dx, dy, inside);
}

void DisplayableCoreCanvas::touchscreenAreaEvent(
    JavaPtr<String> name, int type, int x, int y, int dx, int dy, bool inside)
{
    (void)x;
    (void)y;
    (void)dx;
    // Touch callbacks bypass the event buffer, so the lock is taken in full here.
    InputScope entered(this);
    bool wasOpen = m_popupMenuOpen;
    bool isToggle = name->equals(m_keyboardToggleAreaName);
    if (type == TouchScreenAreaListener::EVENT_RELEASED) {
        if (m_scrollDownPressed || m_scrollUpPressed || m_keyboardTogglePressed || m_draggingScrollBox) {
            m_scrollDownPressed = m_scrollUpPressed = m_keyboardTogglePressed = m_draggingScrollBox = false;
            m_needsRepaint = true;
        }
        if (isToggle) {
            if (OnScreenKeyboard::isShown())
                OnScreenKeyboard::hide();
            else if (TouchScreenAreaManager::numInGroup(TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY) == 0)
                OnScreenKeyboard::show();
            reLayout();
        }
        m_draggingScrollBox = false;
    } else if (type == TouchScreenAreaListener::EVENT_DRAGGED) {
        if (m_draggingScrollBox) {
            // A track of no length (a visible height of 22 pixels) cannot be dragged along.
            if (m_scrollTrackLength > 0) {
                long long moved = static_cast<long long>(m_verticalHeight) * dy / m_scrollTrackLength;
                m_verticalScrollPos = clampScroll(static_cast<int>(moved + m_scrollPosAtBoxPress));
                m_needsRepaint = true;
                m_scrollPosChanged = true;
            }
        } else if (isToggle && m_keyboardTogglePressed != inside) {
            m_keyboardTogglePressed = inside;
            m_needsRepaint = true;
        }
    } else if (type == TouchScreenAreaListener::EVENT_PRESSED) {
        if (name->equals(m_scrollDownAreaName) || name->equals(m_scrollUpAreaName)) {
            bool down = name->equals(m_scrollDownAreaName);
            (down ? m_scrollDownPressed : m_scrollUpPressed) = true;
            // Each press of a scroll arrow moves 10 pixels, clamped.
            m_verticalScrollPos = clampScroll(m_verticalScrollPos + (down ? 10 : -10));
            m_needsRepaint = true;
            m_scrollPosChanged = true;
        } else if (name->equals(m_scrollBoxAreaName)) {
            m_draggingScrollBox = true;
            m_scrollPosAtBoxPress = m_verticalScrollPos;
        } else if (isToggle) {
            m_keyboardTogglePressed = true;
            m_needsRepaint = true;
        }
    }

    bool isForward = name->equals(m_forwardAreaName);
    bool isBack = name->equals(m_backAreaName);
    if (!isForward && !isBack) {
        // The first occurrence of "popup" is found, and the text after its five letters is parsed
        // as the menu entry index.
        int at = name->indexOf(jstr("popup"));
        if (at >= 0) {
            int index = java::lang::Integer::parseInt(name->substring(at + 5));
            // A press only highlights; a release inside picks the entry, and a release outside
            // just repaints.
            if (type == TouchScreenAreaListener::EVENT_PRESSED) {
                m_popupMenuHighlight = index;
            } else if (type == TouchScreenAreaListener::EVENT_RELEASED && inside) {
                closeMenuIfOpen();
                if (m_popupMenuCommands && index >= 0 && index < m_popupMenuCommands->length)
                    triggerCommand(m_popupMenuCommands->span()[index]);
                // The menu has just closed, so its areas are dropped.
                m_invalidateTouchscreenAreas();
            }
            m_needsRepaint = true;
        }
    } else {
        if (type == TouchScreenAreaListener::EVENT_RELEASED) {
            m_forwardSoftkeyPressed = m_backSoftkeyPressed = false;
            if (inside) {
                // A soft key tapped while the menu is open only closes it, whichever key it was.
                if (m_popupMenuOpen) {
                    closeMenuIfOpen();
                } else if (isBack) {
                    triggerCommand(m_backCommand);
                } else if (m_menuNeeded) {
                    m_popupMenuHighlight = 0;
                    m_popupMenuOpen = true;
                } else {
                    triggerCommand(m_forwardCommand);
                }
            }
        } else if (type == TouchScreenAreaListener::EVENT_PRESSED) {
            (isForward ? m_forwardSoftkeyPressed : m_backSoftkeyPressed) = true;
        } else {
            (isForward ? m_forwardSoftkeyPressed : m_backSoftkeyPressed) = inside;
        }
        m_needsRepaint = true;
    }
    if (m_popupMenuOpen != wasOpen)
        m_invalidateTouchscreenAreas();
}

void DisplayableCoreCanvas::triggerCommand(JavaPtr<Command> cmd)
{
    // Null is ignored, which covers soft keys with no command.
    if (!cmd)
        return;
    InputScope inside(this);
    auto& hooks = coreCanvasScreenHooks();
    JavaPtr<Displayable> current = Display::myDisplayable.load();
    // When the shown displayable is a List and the hook is set, the hook runs on it before any
    // listener.
    if (current && hooks.listSelectFocusedImplicit) {
        if (void* list = current->castAsTypeID(LIST_TYPE_ID))
            hooks.listSelectFocusedImplicit(static_cast<List*>(list));
    }
    Displayable* parent = m_parent.load();
    if (!parent)
        return;
    // Only commands the parent itself holds reach its listener, which receives the current
    // displayable and not necessarily the parent.
    if (Displayable::findCommandIndex(parent->getCommands(), cmd) >= 0) {
        if (JavaPtr<CommandListener> listener = parent->getCommandListener())
            listener->commandAction(cmd, current);
    }
    // The listener may have let the parent go.
    parent = m_parent.load();
    if (!parent || !hooks.formHighlightedItem)
        return;
    void* form = parent->castAsTypeID(FORM_TYPE_ID);
    if (!form)
        return;
    if (JavaPtr<Item> item = hooks.formHighlightedItem(static_cast<Form*>(form))) {
        // itemCommandAction runs only for the item's own commands, while itemCommand runs for
        // every command triggered while a form item is highlighted.
        if (Displayable::findCommandIndex(m_formItemCommands, cmd) >= 0 && hooks.itemCommandAction)
            hooks.itemCommandAction(item.get(), cmd);
        if (hooks.itemCommand)
            hooks.itemCommand(item.get(), cmd);
    }
}

} // namespace javax::microedition::lcdui
