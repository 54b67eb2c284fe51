#pragma once
// The keyboard the framework draws at the bottom of a high-level screen. Static only. It follows one finger,
// turns the key pressed into a key code and sends it to the current screen's canvas as keyPressed and
// keyReleased. Shift (one key) and Caps (locked) switch between two label sets.
//
// Its state is used only from inside the current core canvas (layout, paint and pointer handling), which lets
// one thread in at a time.
#include "JArray.h"
#include "javax/microedition/lcdui/KeyInternal.h"

namespace javax::microedition::lcdui {

class Canvas;
class Graphics;

class OnScreenKeyboard {
public:
    enum KeyboardMode { MODE_UNSHIFTED = 0, MODE_SHIFTED = 1 };

    static constexpr int32_t HEIGHT = 115;
    static constexpr int32_t ROW_HEIGHT = 23;
    static constexpr int32_t NO_KEY = -9999;

    static bool m_initialised;
    static bool m_isShown;
    static bool m_shiftDepressed;
    static bool m_capsDepressed;
    static int32_t m_bottomY;
    static int32_t m_mode;
    // -1 no press; -2 a press on the keyboard but on no key.
    static int32_t m_keyPressIndex;
    static int32_t m_shiftKeyIndex;
    static int32_t m_capsKeyIndex;
    static bool m_highlightKeyPressed;
    static JavaPtr<JArray<JavaPtr<KeyInternal>>> m_keys;
    static int32_t m_currKeysBottomY;

    static void show();
    static void hide();
    static bool isShown();
    static int getHeight();
    static void setBottomY(int y);
    static void setMode(int mode);
    static void paint(JavaPtr<Graphics> g);
    static bool pointerPressed(int x, int y);
    static bool pointerDragged(int x, int y);
    // False in every case, so the canvas offers the release to its other handlers too.
    static bool pointerReleased(int x, int y);
    static void OnScreenKeyboard_staticDestroy();

    static void m_init();
    static bool m_inOskBounds(int x, int y);
    static int m_keyUnderPoint(int x, int y);
    static int m_keyCodeForKey(int index);
    static void m_shiftStateChanged();
    static JavaPtr<Canvas> m_destCanvas();
    static void m_setNeedsRepaint();
};

} // namespace javax::microedition::lcdui
