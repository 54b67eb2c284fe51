/*
 * Fills the CanvasKeyCodes statics, which stay 0 until init runs. Directional, soft, delete, hash,
 * star and digit keys take the device codes from Canvas::expectedKeypressID. Letters and keyboard
 * digits take fixed ranges from 1000. The extended characters take 35 consecutive codes from 2000,
 * each paired by position with one byte of extendedChars, which extendedCharList then exposes.
 */
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/Canvas.h"

namespace javax::microedition::lcdui {

int32_t CanvasKeyCodes::KEY_UP = 0;
int32_t CanvasKeyCodes::KEY_DOWN = 0;
int32_t CanvasKeyCodes::KEY_LEFT = 0;
int32_t CanvasKeyCodes::KEY_RIGHT = 0;
int32_t CanvasKeyCodes::KEY_FIRE = 0;
int32_t CanvasKeyCodes::KEY_SOFTKEY_LEFT = 0;
int32_t CanvasKeyCodes::KEY_SOFTKEY_RIGHT = 0;
int32_t CanvasKeyCodes::KEY_DELETE = 0;
int32_t CanvasKeyCodes::KEY_HASH = 0;
int32_t CanvasKeyCodes::KEY_STAR = 0;
int32_t CanvasKeyCodes::KEY_NUM0 = 0;
int32_t CanvasKeyCodes::KEY_NUM9 = 0;
int32_t CanvasKeyCodes::KEY_a = 0;
int32_t CanvasKeyCodes::KEY_z = 0;
int32_t CanvasKeyCodes::KEY_A = 0;
int32_t CanvasKeyCodes::KEY_Z = 0;
int32_t CanvasKeyCodes::KEY_KEYBOARD_NUM0 = 0;
int32_t CanvasKeyCodes::KEY_KEYBOARD_NUM9 = 0;
int32_t CanvasKeyCodes::KEY_EXTENDED_CHARS_BEGIN = 0;
int32_t CanvasKeyCodes::KEY_EXTENDED_CHARS_END = 0;
int32_t CanvasKeyCodes::KEY_KEYBOARD_HASH = 0;
int32_t CanvasKeyCodes::KEY_KEYBOARD_STAR = 0;
int32_t CanvasKeyCodes::KEY_ENTER = 0;
int32_t CanvasKeyCodes::KEY_SPACEBAR = 0;
int32_t CanvasKeyCodes::KEY_FULLSTOP = 0;
int32_t CanvasKeyCodes::KEY_COMMA = 0;
int32_t CanvasKeyCodes::KEY_SEMICOLON = 0;
int32_t CanvasKeyCodes::KEY_COLON = 0;
int32_t CanvasKeyCodes::KEY_APOSTROPHE = 0;
int32_t CanvasKeyCodes::KEY_QUOTE = 0;
int32_t CanvasKeyCodes::KEY_EXCLAMATION = 0;
int32_t CanvasKeyCodes::KEY_QUESTIONMARK = 0;
int32_t CanvasKeyCodes::KEY_OPENBRACKET = 0;
int32_t CanvasKeyCodes::KEY_CLOSEBRACKET = 0;
int32_t CanvasKeyCodes::KEY_OPENCURLYBRACKET = 0;
int32_t CanvasKeyCodes::KEY_CLOSECURLYBRACKET = 0;
int32_t CanvasKeyCodes::KEY_OPENSQUAREBRACKET = 0;
int32_t CanvasKeyCodes::KEY_CLOSESQUAREBRACKET = 0;
int32_t CanvasKeyCodes::KEY_FORWARDSLASH = 0;
int32_t CanvasKeyCodes::KEY_BACKSLASH = 0;
int32_t CanvasKeyCodes::KEY_TILDA = 0;
int32_t CanvasKeyCodes::KEY_PIPE = 0;
int32_t CanvasKeyCodes::KEY_BACKTICK = 0;
int32_t CanvasKeyCodes::KEY_UNDERSCORE = 0;
int32_t CanvasKeyCodes::KEY_PLUS = 0;
int32_t CanvasKeyCodes::KEY_MINUS = 0;
int32_t CanvasKeyCodes::KEY_EQUALS = 0;
int32_t CanvasKeyCodes::KEY_PERCENT = 0;
int32_t CanvasKeyCodes::KEY_LESSTHAN = 0;
int32_t CanvasKeyCodes::KEY_GREATERTHAN = 0;
int32_t CanvasKeyCodes::KEY_UPARROW = 0;
int32_t CanvasKeyCodes::KEY_DOLLAR = 0;
int32_t CanvasKeyCodes::KEY_POUND = 0;
int32_t CanvasKeyCodes::KEY_AMPERSAND = 0;
int32_t CanvasKeyCodes::KEY_AT = 0;
const char* CanvasKeyCodes::extendedCharList = nullptr;

namespace {

    // The same 16-bit cast that getGameActionInternal applies, so both sides compare equal values;
    // every code shown fits, for example -236 stays -236.
    int32_t keyFor(int index) { return static_cast<int16_t>(Canvas::expectedKeypressID(index)); }

    constexpr char extendedChars[] = "#*\n .,;:'\"!?(){}[]/\\~|`_+-=%<>^$\xA3&@";
    // sizeof counts the terminating zero, hence the - 1. The \x escape is a single byte, so the
    // text holds 35 characters, one per extended code.
    static_assert(sizeof(extendedChars) - 1 == 35);

} // namespace

void CanvasKeyCodes::init()
{
    // Index 18 is also the one getGameActionInternal maps to UP. So once init has run,
    // getGameAction(getKeyCode(UP)) returns UP, and likewise for the other four directions.
    KEY_UP = keyFor(18);
    KEY_DOWN = keyFor(19);
    KEY_LEFT = keyFor(16);
    KEY_RIGHT = keyFor(17);
    KEY_FIRE = keyFor(20);
    KEY_SOFTKEY_LEFT = keyFor(24);
    KEY_SOFTKEY_RIGHT = keyFor(25);
    KEY_DELETE = keyFor(12);
    KEY_HASH = keyFor(10);
    KEY_STAR = keyFor(11);
    // Only the ends of the digit range are kept: index 0 gives 48 and index 9 gives 57.
    KEY_NUM0 = keyFor(0);
    KEY_NUM9 = keyFor(9);
    // Each range is inclusive: a to z is 1000 to 1025 (26 codes), A to Z is 1026 to 1051, and
    // keyboard digits are 1052 to 1061 (10 codes).
    KEY_a = 1000;
    KEY_z = 1025;
    KEY_A = 1026;
    KEY_Z = 1051;
    KEY_KEYBOARD_NUM0 = 1052;
    KEY_KEYBOARD_NUM9 = 1061;
    KEY_EXTENDED_CHARS_BEGIN = 2000;
    // The loop below assigns 2000 to 2034, so END is one past the last extended code.
    KEY_EXTENDED_CHARS_END = 2035;

    // The order here must match extendedChars: entry i gets code 2000 + i, and extendedChars[i] is
    // its character. KEY_ENTER at position 2 gets 2002, for example.
    int32_t* extended[] = { &KEY_KEYBOARD_HASH, &KEY_KEYBOARD_STAR, &KEY_ENTER, &KEY_SPACEBAR, &KEY_FULLSTOP,
        &KEY_COMMA, &KEY_SEMICOLON, &KEY_COLON, &KEY_APOSTROPHE, &KEY_QUOTE, &KEY_EXCLAMATION, &KEY_QUESTIONMARK,
        &KEY_OPENBRACKET, &KEY_CLOSEBRACKET, &KEY_OPENCURLYBRACKET, &KEY_CLOSECURLYBRACKET, &KEY_OPENSQUAREBRACKET,
        &KEY_CLOSESQUAREBRACKET, &KEY_FORWARDSLASH, &KEY_BACKSLASH, &KEY_TILDA, &KEY_PIPE, &KEY_BACKTICK,
        &KEY_UNDERSCORE, &KEY_PLUS, &KEY_MINUS, &KEY_EQUALS, &KEY_PERCENT, &KEY_LESSTHAN, &KEY_GREATERTHAN,
        &KEY_UPARROW, &KEY_DOLLAR, &KEY_POUND, &KEY_AMPERSAND, &KEY_AT };
    // Together with the assert above, this fails the build if a key is added to one list and not
    // the other.
    static_assert(sizeof(extended) / sizeof(extended[0]) == 35);
    for (int i = 0; i < 35; ++i)
        *extended[i] = KEY_EXTENDED_CHARS_BEGIN + i;
    // Points at a static array that lives for the whole program, so the pointer stays valid after
    // init returns.
    extendedCharList = extendedChars;
}

} // namespace javax::microedition::lcdui
