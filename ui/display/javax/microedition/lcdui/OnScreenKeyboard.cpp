/*
 * Runs a static on-screen keyboard. setMode builds 56 keys in five rows from a width table in
 * 2048ths of the screen width and one of two label sets, setBottomY moves them and paint draws
 * them. Pointer events in its area become key indices, then key codes sent to the current
 * displayable's canvas as keyPressed at press and keyReleased at release. Shift and Caps send no
 * code but toggle flags that pick the label set, and Shift drops after the next key with a code.
 * All state is static, and show runs m_init before first use.
 */
#include "javax/microedition/lcdui/OnScreenKeyboard.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "platform/BuildConstants.h"
#include <cstring>

namespace javax::microedition::lcdui {

using java::lang::String;
using KeyArray = JArray<JavaPtr<KeyInternal>>;

bool OnScreenKeyboard::m_initialised = false;
bool OnScreenKeyboard::m_isShown = false;
bool OnScreenKeyboard::m_shiftDepressed = false;
bool OnScreenKeyboard::m_capsDepressed = false;
int32_t OnScreenKeyboard::m_bottomY = 0;
int32_t OnScreenKeyboard::m_mode = MODE_UNSHIFTED;
// -1 while nothing is pressed; -2 for a press inside the keyboard that hit no key.
int32_t OnScreenKeyboard::m_keyPressIndex = -1;
// This index and the next are found by setMode from the labels; both stay -1 until keys are first
// built.
int32_t OnScreenKeyboard::m_shiftKeyIndex = -1;
int32_t OnScreenKeyboard::m_capsKeyIndex = -1;
bool OnScreenKeyboard::m_highlightKeyPressed = false;
JavaPtr<KeyArray> OnScreenKeyboard::m_keys;
// The bottom edge the current keys were placed for; setBottomY moves them by the difference.
int32_t OnScreenKeyboard::m_currKeysBottomY = 0;

namespace {

    constexpr const char* SPECIALLABEL_TAB = "SPECIAL_Tab";
    constexpr const char* SPECIALLABEL_SHIFT = "SPECIAL_Shift";
    constexpr const char* SPECIALLABEL_CAPS = "SPECIAL_CAP";
    constexpr const char* SPECIALLABEL_DEL = "SPECIAL_DEL";
    constexpr const char* SPECIALLABEL_SPACE = "SPECIAL_SPACE";
    constexpr const char* SPECIALLABEL_LEFTARROW = "SPECIAL_LEFT";
    constexpr const char* SPECIALLABEL_RIGHTARROW = "SPECIAL_RIGHT";
    constexpr const char* SPECIALLABEL_UPARROW = "SPECIAL_UP";
    constexpr const char* SPECIALLABEL_DOWNARROW = "SPECIAL_DOWN";
    constexpr const char* SPECIAL_PREFIX = "SPECIAL_";

    // The row counts add up to NUM_KEYS, 14 + 13 + 12 + 11 + 6 = 56; widths and labels are read in
    // the same order.
    constexpr int NUM_ROWS = 5;
    constexpr int NUM_KEYS = 56;
    constexpr int NUM_KEYS_IN_ROW[NUM_ROWS] = { 14, 13, 12, 11, 6 };

    // Widths in 2048ths of the screen width, in layout order.
    constexpr int KEY_WIDTHS[NUM_KEYS] = {
        141, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, 215, // 2048
        356, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, // 2048
        356, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, // 1907: the right end is on no key
        356, 141, 141, 141, 141, 141, 141, 141, 141, 141, 141, // 1766: the right end is on no key
        141, 1343, 141, 141, 141, 141, // 2048
    };

    // Index-aligned with KEY_WIDTHS. Labels with the special prefix are drawn as arrows or short
    // names and map to special codes or to none.
    constexpr const char* KEYBOARD_LABELS_UNSHIFTED[NUM_KEYS] = {
        "`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", SPECIALLABEL_DEL, //
        SPECIALLABEL_TAB, "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "[", "]", //
        SPECIALLABEL_CAPS, "a", "s", "d", "f", "g", "h", "j", "k", "l", ";", "'", //
        SPECIALLABEL_SHIFT, "z", "x", "c", "v", "b", "n", "m", ",", ".", "/", //
        "\\", SPECIALLABEL_SPACE, SPECIALLABEL_LEFTARROW, SPECIALLABEL_RIGHTARROW, SPECIALLABEL_UPARROW,
        SPECIALLABEL_DOWNARROW, //
    };

    constexpr const char* KEYBOARD_LABELS_SHIFTED[NUM_KEYS] = {
        "~", "!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "_", "+", SPECIALLABEL_DEL, //
        SPECIALLABEL_TAB, "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "{", "}", //
        SPECIALLABEL_CAPS, "A", "S", "D", "F", "G", "H", "J", "K", "L", ":", "\"", //
        SPECIALLABEL_SHIFT, "Z", "X", "C", "V", "B", "N", "M", "<", ">", "?", //
        "|", SPECIALLABEL_SPACE, SPECIALLABEL_LEFTARROW, SPECIALLABEL_RIGHTARROW, SPECIALLABEL_UPARROW,
        SPECIALLABEL_DOWNARROW, //
    };

    // Indexed directly by the mode value in setMode.
    constexpr const char* const* MODE_KEYBOARD_LABELS[2] = { KEYBOARD_LABELS_UNSHIFTED, KEYBOARD_LABELS_SHIFTED };

    // A null label matches nothing.
    bool labelIs(const JavaPtr<String>& label, const char* text) { return label && label->equals(jstr(text)); }

    int keyCount() { return OnScreenKeyboard::m_keys ? OnScreenKeyboard::m_keys->length : 0; }

    // No bounds check; callers keep index below keyCount.
    KeyInternal* keyAt(int index) { return OnScreenKeyboard::m_keys->span()[index].get(); }

} // namespace

void OnScreenKeyboard::m_init()
{
    if (m_initialised)
        return;
    m_keys = new KeyArray();
    // setMode runs before m_initialised is set, so its same-mode early return cannot skip this
    // first build.
    setMode(MODE_UNSHIFTED);
    m_initialised = true;
}

void OnScreenKeyboard::show()
{
    if (!m_initialised)
        m_init();
    m_isShown = true;
    m_setNeedsRepaint();
}

void OnScreenKeyboard::hide()
{
    m_isShown = false;
    // A press in progress is dropped so no key stays highlighted when shown again.
    m_keyPressIndex = -1;
    m_highlightKeyPressed = false;
    m_setNeedsRepaint();
}

bool OnScreenKeyboard::isShown() { return m_isShown; }
int OnScreenKeyboard::getHeight() { return HEIGHT; }

void OnScreenKeyboard::setMode(int mode)
{
    // After initialisation an unchanged mode keeps the current keys.
    if (m_initialised && m_mode == mode)
        return;
    m_mode = mode;
    // Keys are rebuilt at the current bottom edge, so that is what they are now placed for.
    m_currKeysBottomY = m_bottomY;
    m_keys = new KeyArray();
    // An unknown label set builds no keys: the keyboard shows only its background.
    if (static_cast<unsigned>(mode) <= 1) {
        int width = Display::screenWidth.load();
        const char* const* labels = MODE_KEYBOARD_LABELS[mode];
        int index = 0;
        for (int r = 0; r < NUM_ROWS; ++r) {
            int p = 0;
            for (int k = 0; k < NUM_KEYS_IN_ROW[r]; ++k) {
                int u = KEY_WIDTHS[index];
                // Edges are scaled from 2048ths by shifting 11 bits. Example: width 240, second
                // key with p 141 and u 141 gives x0 = 33840 >> 11 = 16 and x1 = 67680 >> 11 = 33,
                // so w 17, widened below to x 15 and w 18.
                int x0 = (width * p) >> 11;
                int x1 = (width * (p + u)) >> 11;
                JavaPtr<KeyInternal> key = jnew<KeyInternal>();
                key->x = x0;
                key->w = x1 - x0;
                // Row r starts r row heights below the keyboard top, m_bottomY - HEIGHT.
                key->y = m_bottomY - HEIGHT + ROW_HEIGHT * r;
                key->h = ROW_HEIGHT;
                // Each key overlaps its left neighbour, and each row the row above, by one pixel.
                if (k > 0) {
                    key->x -= 1;
                    key->w += 1;
                }
                if (r > 0) {
                    key->y -= 1;
                    key->h += 1;
                }
                key->label = jstr(labels[index]);
                m_keys->append(key);
                // Caps and Shift sit at the same index in both label sets, so their indices stay
                // valid across a mode change.
                if (std::strcmp(labels[index], SPECIALLABEL_CAPS) == 0)
                    m_capsKeyIndex = index;
                else if (std::strcmp(labels[index], SPECIALLABEL_SHIFT) == 0)
                    m_shiftKeyIndex = index;
                ++index;
                p += u;
            }
        }
    }
    m_setNeedsRepaint();
}

void OnScreenKeyboard::setBottomY(int y)
{
    m_bottomY = y;
    // Existing keys are moved by the change instead of being rebuilt, keeping the label set.
    int move = y - m_currKeysBottomY;
    for (int i = 0; i < keyCount(); ++i)
        keyAt(i)->y += move;
    m_currKeysBottomY = y;
    m_setNeedsRepaint();
}

bool OnScreenKeyboard::m_inOskBounds(int x, int y)
{
    // Bounds are inclusive, from x 0 to the screen width and from HEIGHT above m_bottomY down to
    // it; false whenever hidden.
    return m_isShown && 0 <= x && x <= Display::screenWidth.load() && m_bottomY - HEIGHT <= y && y <= m_bottomY;
}

int OnScreenKeyboard::m_keyUnderPoint(int x, int y)
{
    if (!m_inOskBounds(x, y))
        return -1;
    // Keys overlap by a pixel and contains is inclusive, so on a shared edge the lower index wins.
    for (int i = 0; i < keyCount(); ++i) {
        if (keyAt(i)->contains(x, y))
            return i;
    }
    // Inside the keyboard but on no key, such as the uncovered right ends the width table notes.
    return -2;
}

int OnScreenKeyboard::m_keyCodeForKey(int index)
{
    // A press on no key sends Enter.
    if (index == -2)
        return CanvasKeyCodes::KEY_ENTER;
    if (index < 0 || index >= keyCount())
        return NO_KEY;
    JavaPtr<String> label = keyAt(index)->label;
    if (!label)
        return NO_KEY;
    if (label->indexOf(jstr(SPECIAL_PREFIX)) >= 0) {
        if (labelIs(label, SPECIALLABEL_DEL))
            return CanvasKeyCodes::KEY_DELETE;
        if (labelIs(label, SPECIALLABEL_SPACE))
            return CanvasKeyCodes::KEY_SPACEBAR;
        if (labelIs(label, SPECIALLABEL_LEFTARROW))
            return CanvasKeyCodes::KEY_LEFT;
        if (labelIs(label, SPECIALLABEL_RIGHTARROW))
            return CanvasKeyCodes::KEY_RIGHT;
        if (labelIs(label, SPECIALLABEL_UPARROW))
            return CanvasKeyCodes::KEY_UP;
        if (labelIs(label, SPECIALLABEL_DOWNARROW))
            return CanvasKeyCodes::KEY_DOWN;
        return NO_KEY; // Tab, Shift, Caps
    }
    if (label->length() != 1)
        return NO_KEY;
    unsigned short c = label->charAt(0);
    // Letters and digits map into consecutive code ranges, e.g. 'c' gives KEY_a + 2.
    if (c >= 'a' && c <= 'z')
        return CanvasKeyCodes::KEY_a + (c - 'a');
    if (c >= 'A' && c <= 'Z')
        return CanvasKeyCodes::KEY_A + (c - 'A');
    if (c >= '0' && c <= '9')
        return CanvasKeyCodes::KEY_KEYBOARD_NUM0 + (c - '0');
    // Any other single character is left to getExtendedCodeForChar.
    return DisplayableCoreCanvas::getExtendedCodeForChar(c);
}

void OnScreenKeyboard::m_shiftStateChanged()
{
    // Shifted labels when exactly one of Caps and Shift is on; with both on the labels are
    // unshifted.
    setMode(m_capsDepressed != m_shiftDepressed ? MODE_SHIFTED : MODE_UNSHIFTED);
}

JavaPtr<Canvas> OnScreenKeyboard::m_destCanvas()
{
    JavaPtr<Display> display = Display::getDisplay(nullptr);
    JavaPtr<Displayable> current = display ? display->getCurrent() : nullptr;
    // Null when there is no display, no current displayable or no corresponding canvas.
    return current ? current->getCorrespondingCanvas() : nullptr;
}

void OnScreenKeyboard::m_setNeedsRepaint()
{
    JavaPtr<Canvas> canvas = m_destCanvas();
    if (!canvas)
        return;
    // Only a DisplayableCoreCanvas is asked to repaint; other canvases are left alone.
    if (void* core = canvas->castAsTypeID(DisplayableCoreCanvas::TOLVclassTypeID))
        static_cast<DisplayableCoreCanvas*>(core)->setNeedsRepaint();
}

bool OnScreenKeyboard::pointerPressed(int x, int y)
{
    if (!m_inOskBounds(x, y))
        return false;
    // Any press inside the area is consumed, even on Shift, Caps or Tab. A code is sent only for
    // keys that have one, and then a repaint is requested first.
    m_keyPressIndex = m_keyUnderPoint(x, y);
    m_highlightKeyPressed = true;
    int code = m_keyCodeForKey(m_keyPressIndex);
    if (code == NO_KEY)
        return true;
    m_setNeedsRepaint();
    if (JavaPtr<Canvas> canvas = m_destCanvas())
        canvas->keyPressed(code);
    return true;
}

bool OnScreenKeyboard::pointerDragged(int x, int y)
{
    if (!m_inOskBounds(x, y))
        return false;
    // Drags after a press on no key are consumed with no change.
    if (m_keyPressIndex < 0 || m_keyPressIndex >= keyCount())
        return true;
    bool over = keyAt(m_keyPressIndex)->contains(x, y);
    // The highlight follows whether the pointer is over the pressed key, repainting only when that
    // changes.
    if (over != m_highlightKeyPressed) {
        m_highlightKeyPressed = over;
        m_setNeedsRepaint();
    }
    return true;
}

bool OnScreenKeyboard::pointerReleased(int x, int y)
{
    if (!m_inOskBounds(x, y))
        return false;
    // The code comes from the key stored at press, not from the release point, so keyReleased
    // matches the earlier keyPressed.
    int index = m_keyPressIndex;
    int code = m_keyCodeForKey(index);
    if (code != NO_KEY) {
        if (JavaPtr<Canvas> canvas = m_destCanvas())
            canvas->keyReleased(code);
        // Shift is one-shot: after a coded key the mode falls back to what Caps alone selects.
        if (m_shiftDepressed) {
            m_shiftDepressed = false;
            setMode(m_capsDepressed ? MODE_SHIFTED : MODE_UNSHIFTED);
        }
    } else if (index >= 0 && (index == m_capsKeyIndex || index == m_shiftKeyIndex)) {
        // Caps and Shift toggle on release, and the label set is chosen again from both flags.
        if (index == m_capsKeyIndex)
            m_capsDepressed = !m_capsDepressed;
        else
            m_shiftDepressed = !m_shiftDepressed;
        m_shiftStateChanged();
    }
    m_keyPressIndex = -1;
    m_highlightKeyPressed = false;
    m_setNeedsRepaint();
    // Returns false in every case, unlike press and drag inside the area.
    return false;
}

void OnScreenKeyboard::paint(JavaPtr<Graphics> g)
{
    if (!m_isShown)
        return;
    int width = Display::screenWidth.load();
    // The background spans the full screen width over the keyboard's height.
    g->setColor(LCDUI_COLOR_BACKGROUND);
    g->fillRect(0, m_bottomY - HEIGHT, width, HEIGHT);
    for (int i = 0; i < keyCount(); ++i) {
        KeyInternal* key = keyAt(i);
        g->setColor(LCDUI_COLOR_FOREGROUND);
        // Highlighted: the pressed key while the pointer is over it, and Shift or Caps while on.
        bool highlighted = (m_highlightKeyPressed && i == m_keyPressIndex) || (i == m_shiftKeyIndex && m_shiftDepressed)
            || (i == m_capsKeyIndex && m_capsDepressed);
        if (highlighted) {
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND);
            g->fillRect(key->x, key->y, key->w, key->h);
            g->setColor(LCDUI_COLOR_HIGHLIGHTED_FOREGROUND);
        }
        g->drawRect(key->x, key->y, key->w, key->h);
        int cx = key->x + key->w / 2;
        int cy = key->y + key->h / 2;
        JavaPtr<String> label = key->label;
        if (!label)
            continue;
        constexpr int CENTRE = Graphics::HCENTER | Graphics::VCENTER;
        int prefix = label->indexOf(jstr(SPECIAL_PREFIX));
        if (prefix < 0) {
            g->drawString(label, cx, cy, CENTRE);
            continue;
        }
        // Arrows are drawn 4 pixels inside each side, with a head length of a quarter of the key
        // height.
        int ax = key->x + 4, ay = key->y + 4, aw = key->w - 8, ah = key->h - 8;
        int head = key->h / 4;
        // Delete draws the same arrow as Left, and Space draws only its outline. Tab, Shift and
        // Caps show the label after the 8-unit prefix, e.g. Tab and CAP.
        if (labelIs(label, SPECIALLABEL_DEL) || labelIs(label, SPECIALLABEL_LEFTARROW))
            DisplayableCoreCanvas::drawHorizontalArrow(g, true, ax, ay, aw, ah, 2, aw - head);
        else if (labelIs(label, SPECIALLABEL_RIGHTARROW))
            DisplayableCoreCanvas::drawHorizontalArrow(g, false, ax, ay, aw, ah, 2, aw - head);
        else if (labelIs(label, SPECIALLABEL_UPARROW))
            DisplayableCoreCanvas::drawVerticalArrow(g, true, ax, ay, aw, ah, 2, ah - head);
        else if (labelIs(label, SPECIALLABEL_DOWNARROW))
            DisplayableCoreCanvas::drawVerticalArrow(g, false, ax, ay, aw, ah, 2, ah - head);
        else if (!labelIs(label, SPECIALLABEL_SPACE))
            g->drawString(label->substring(prefix + 8), cx, cy, CENTRE);
    }
}

// Only the key array is released; flags and indices keep their values.
void OnScreenKeyboard::OnScreenKeyboard_staticDestroy() { m_keys = nullptr; }

} // namespace javax::microedition::lcdui
