/*
 * Checks the static key tables of Canvas and CanvasKeyCodes. It covers key index to key code, code
 * to game action, code to key name, game action to code once a display exists, and the constants
 * and extended character list that CanvasKeyCodes::init sets.
 */
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "DisplaySpineFixture.h"

namespace displaytest {
namespace {

    TEST(CanvasKeyCodes, KeyIndexTable)
    {
        const struct {
            int index;
            int code;
        } table[] = { { 0, 48 }, { 9, 57 }, { 10, 35 }, { 11, 42 }, { 12, -8 }, { 13, -1 }, { 14, -236 }, { 15, -237 },
            { 16, -3 }, { 17, -4 }, { 18, -1 }, { 19, -2 }, { 20, -5 }, { 21, -1 }, { 23, -1 }, { 24, -6 }, { 25, -7 },
            { 26, -234 }, { 27, -235 }, { 28, -238 }, { 29, -1 }, { 65536, 0 }, { -1, -1 }, { 65537, -1 } };
        // Indices 0 and 9 give the NUM0 and NUM9 codes 48 and 57, 10 to 12 give HASH, STAR and
        // DELETE, and 24 and 25 give the two soft keys; -1 and 65537, both out of range, give -1,
        // while 65536 gives 0.
        for (auto entry : table)
            EXPECT_EQ(Canvas::expectedKeypressID(entry.index), entry.code) << "index " << entry.index;
    }

    TEST(CanvasKeyCodes, GameActionsComeFromTheTableAlone)
    {
        const struct {
            int code;
            int action;
        } table[] = { { -1, Canvas::UP }, { -2, Canvas::DOWN }, { -3, Canvas::LEFT }, { -4, Canvas::RIGHT },
            { -5, Canvas::FIRE }, { -6, 0 }, { 50, 0 }, { 0, 0 }, { 65535, 0 } };
        // Only -1 to -5 map to a game action; a soft key, a digit, zero and 65535 all give 0.
        for (auto entry : table)
            EXPECT_EQ(Canvas::getGameActionInternal(entry.code), entry.action) << "code " << entry.code;
    }

    TEST(CanvasKeyCodes, KeyNames)
    {
        auto canvas = newCanvas();
        const struct {
            int code;
            const char* name;
        } table[] = { { 35, "#" }, { 42, "*" }, { 48, "0" }, { 57, "9" }, { -5, "" }, { 58, "" }, { 1000, "" } };
        for (auto entry : table) {
            JavaPtr<java::lang::String> name = canvas->getKeyName(entry.code);
            // Codes with no name still return a string, an empty one, so the pointer is checked
            // before val is read.
            ASSERT_TRUE(name) << entry.code;
            EXPECT_STREQ(name->val(), entry.name) << entry.code;
        }
    }

    TEST(CanvasKeyCodes, KeyCodesOfGameActionsWaitForTheDisplay)
    {
        resetDisplay();
        // Clearing the statics shows that the codes only appear once getDisplay runs: before that,
        // FIRE maps to 0.
        CanvasKeyCodes::KEY_FIRE = 0;
        CanvasKeyCodes::KEY_UP = 0;
        auto canvas = newCanvas();
        EXPECT_EQ(canvas->getKeyCode(Canvas::FIRE), 0);

        Display::getDisplay(nullptr);
        const int actions[] = { Canvas::UP, Canvas::DOWN, Canvas::LEFT, Canvas::RIGHT, Canvas::FIRE };
        const int codes[] = { -1, -2, -3, -4, -5 };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(canvas->getKeyCode(actions[i]), codes[i]);
        for (int action : { Canvas::GAME_A, Canvas::GAME_D, 0, 99 })
            EXPECT_EQ(canvas->getKeyCode(action), 0) << action;
        // Reset again so later tests do not inherit this display.
        resetDisplay();
    }

    TEST(CanvasKeyCodes, CoreCanvasStaticsAfterSetUp)
    {
        CanvasKeyCodes::init();
        EXPECT_EQ(CanvasKeyCodes::KEY_SOFTKEY_LEFT, -6);
        EXPECT_EQ(CanvasKeyCodes::KEY_SOFTKEY_RIGHT, -7);
        EXPECT_EQ(CanvasKeyCodes::KEY_DELETE, -8);
        EXPECT_EQ(CanvasKeyCodes::KEY_HASH, 35);
        EXPECT_EQ(CanvasKeyCodes::KEY_STAR, 42);
        EXPECT_EQ(CanvasKeyCodes::KEY_NUM0, 48);
        EXPECT_EQ(CanvasKeyCodes::KEY_NUM9, 57);
        EXPECT_EQ(CanvasKeyCodes::KEY_a, 1000);
        EXPECT_EQ(CanvasKeyCodes::KEY_Z, 1051);
        EXPECT_EQ(CanvasKeyCodes::KEY_KEYBOARD_NUM9, 1061);
        EXPECT_EQ(CanvasKeyCodes::KEY_EXTENDED_CHARS_END, 2035);
        EXPECT_EQ(CanvasKeyCodes::KEY_KEYBOARD_HASH, 2000);
        EXPECT_EQ(CanvasKeyCodes::KEY_ENTER, 2002);
        EXPECT_EQ(CanvasKeyCodes::KEY_POUND, 2032);
        EXPECT_EQ(CanvasKeyCodes::KEY_AT, 2034);
        const char* chars = CanvasKeyCodes::extendedCharList;
        ASSERT_NE(chars, nullptr);
        // The list is indexed by code minus 2000, so KEY_ENTER at 2002 reads index 2; index 35,
        // the offset of KEY_EXTENDED_CHARS_END, holds the terminating zero, and the 0xA3 byte is
        // compared as unsigned char so its sign does not matter.
        EXPECT_EQ(chars[CanvasKeyCodes::KEY_ENTER - 2000], '\n');
        EXPECT_EQ(chars[CanvasKeyCodes::KEY_BACKSLASH - 2000], '\\');
        EXPECT_EQ(static_cast<unsigned char>(chars[CanvasKeyCodes::KEY_POUND - 2000]), 0xA3);
        EXPECT_EQ(chars[CanvasKeyCodes::KEY_AT - 2000], '@');
        EXPECT_EQ(chars[35], '\0');
    }

} // namespace
} // namespace displaytest
