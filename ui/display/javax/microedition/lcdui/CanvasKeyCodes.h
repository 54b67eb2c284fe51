#pragma once
// The key-code statics of the core canvas. They sit in a base of their own so the display can fill them
// before the core canvas exists: DisplayableCoreCanvas derives from CanvasKeyCodes, so its KEY_ names and
// its init are these. They stay 0 until init runs (Display::getDisplay triggers it).
#include <cstdint>

namespace javax::microedition::lcdui {

struct CanvasKeyCodes {
    static int32_t KEY_UP;
    static int32_t KEY_DOWN;
    static int32_t KEY_LEFT;
    static int32_t KEY_RIGHT;
    static int32_t KEY_FIRE;
    static int32_t KEY_SOFTKEY_LEFT;
    static int32_t KEY_SOFTKEY_RIGHT;
    static int32_t KEY_DELETE;
    static int32_t KEY_HASH;
    static int32_t KEY_STAR;
    static int32_t KEY_NUM0;
    static int32_t KEY_NUM9;
    static int32_t KEY_a;
    static int32_t KEY_z;
    static int32_t KEY_A;
    static int32_t KEY_Z;
    static int32_t KEY_KEYBOARD_NUM0;
    static int32_t KEY_KEYBOARD_NUM9;
    static int32_t KEY_EXTENDED_CHARS_BEGIN;
    static int32_t KEY_EXTENDED_CHARS_END;

    // The on-screen keyboard's extended characters, codes 2000 to 2034.
    static int32_t KEY_KEYBOARD_HASH;
    static int32_t KEY_KEYBOARD_STAR;
    static int32_t KEY_ENTER;
    static int32_t KEY_SPACEBAR;
    static int32_t KEY_FULLSTOP;
    static int32_t KEY_COMMA;
    static int32_t KEY_SEMICOLON;
    static int32_t KEY_COLON;
    static int32_t KEY_APOSTROPHE;
    static int32_t KEY_QUOTE;
    static int32_t KEY_EXCLAMATION;
    static int32_t KEY_QUESTIONMARK;
    static int32_t KEY_OPENBRACKET;
    static int32_t KEY_CLOSEBRACKET;
    static int32_t KEY_OPENCURLYBRACKET;
    static int32_t KEY_CLOSECURLYBRACKET;
    static int32_t KEY_OPENSQUAREBRACKET;
    static int32_t KEY_CLOSESQUAREBRACKET;
    static int32_t KEY_FORWARDSLASH;
    static int32_t KEY_BACKSLASH;
    static int32_t KEY_TILDA;
    static int32_t KEY_PIPE;
    static int32_t KEY_BACKTICK;
    static int32_t KEY_UNDERSCORE;
    static int32_t KEY_PLUS;
    static int32_t KEY_MINUS;
    static int32_t KEY_EQUALS;
    static int32_t KEY_PERCENT;
    static int32_t KEY_LESSTHAN;
    static int32_t KEY_GREATERTHAN;
    static int32_t KEY_UPARROW;
    static int32_t KEY_DOLLAR;
    static int32_t KEY_POUND;
    static int32_t KEY_AMPERSAND;
    static int32_t KEY_AT;

    // Byte i is the character of extended code 2000 + i (the pound sign is 0xA3).
    static const char* extendedCharList;

    static void init();
};

} // namespace javax::microedition::lcdui
