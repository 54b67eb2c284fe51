// The on-screen keyboard: key geometry and shared edges, the codes sent to the current canvas, the Enter
// strips, Shift and Caps, drags, releases off the keyboard, and moving without rebuilding.
#include "CoreCanvasTestSupport.h"

namespace {

using namespace coretest;
using Strings = std::vector<std::string>;
using K = OnScreenKeyboard;

class OnScreenKeyboardTest : public CoreCanvasFixture {
protected:
    void SetUp() override
    {
        setUpDisplay(320, 480);
        makeScreen();
        K::show();
        K::setBottomY(400);
        canvas->clearLog();
    }
    void tap(int x, int y)
    {
        K::pointerPressed(x, y);
        K::pointerReleased(x, y);
    }
    std::string label(int index) { return text(K::m_keys->span()[index]->label); }
    // A point in the middle of key index.
    std::pair<int, int> centre(int index)
    {
        KeyInternal* k = K::m_keys->span()[index].get();
        return { k->x + k->w / 2, k->y + k->h / 2 };
    }
    void tapKey(int index)
    {
        auto [x, y] = centre(index);
        tap(x, y);
    }
};

TEST_F(OnScreenKeyboardTest, Geometry)
{
    ASSERT_EQ(K::m_keys->length, 56);
    struct Case {
        int index, x0, x1, y0, y1;
    } cases[] = {
        { 0, 0, 22, 285, 308 }, // row 0's first key
        { 15, 54, 77, 307, 331 }, // q
        { 38, 274, 297, 330, 354 }, // the last key of row 2 (keys overlap their left neighbour)
        { 49, 252, 275, 353, 377 }, // the last key of row 3
        { 55, 296, 320, 376, 400 }, // Down
    };
    for (const Case& c : cases) {
        KeyInternal* k = K::m_keys->span()[c.index].get();
        EXPECT_EQ(
            (std::vector<int> { k->x, k->x + k->w, k->y, k->y + k->h }), (std::vector<int> { c.x0, c.x1, c.y0, c.y1 }))
            << c.index;
    }
    EXPECT_EQ(label(13), "SPECIAL_DEL");
    EXPECT_EQ(K::m_capsKeyIndex, 27);
    EXPECT_EQ(K::m_shiftKeyIndex, 39);
    // Shared edges belong to the left key and to the upper row.
    EXPECT_EQ(K::m_keyUnderPoint(22, 290), 0);
    EXPECT_EQ(K::m_keyUnderPoint(23, 290), 1);
    EXPECT_EQ(K::m_keyUnderPoint(60, 308), 2);
    EXPECT_EQ(K::m_keyUnderPoint(60, 309), 15);
}

TEST_F(OnScreenKeyboardTest, CodesSentToTheCurrentCanvas)
{
    EXPECT_TRUE(K::pointerPressed(60, 320));
    EXPECT_FALSE(K::pointerReleased(60, 320)); // false even though it sent the release
    tap(300, 370); // the Enter strip at the right end of row 3
    EXPECT_FALSE(K::pointerPressed(10, 250)); // above the keyboard
    tapKey(0); // backtick
    tapKey(13); // Del
    tapKey(51); // Space
    tapKey(52); // Left
    tapKey(53); // Right
    tapKey(54); // Up
    tapKey(55); // Down
    tapKey(11); // minus
    tapKey(10); // 0
    EXPECT_EQ(canvas->log(),
        (Strings { "keyPressed 1016", "keyReleased 1016", "keyPressed 2002", "keyReleased 2002", "keyPressed 2022",
            "keyReleased 2022", "keyPressed -8", "keyReleased -8", "keyPressed 2003", "keyReleased 2003",
            "keyPressed -3", "keyReleased -3", "keyPressed -4", "keyReleased -4", "keyPressed -1", "keyReleased -1",
            "keyPressed -2", "keyReleased -2", "keyPressed 2025", "keyReleased 2025", "keyPressed 1052",
            "keyReleased 1052" }));
    // The core canvas, not the keyboard, handles the soft keys' codes; no other key is among them.
    EXPECT_EQ(canvas->m_heldKey, DisplayableCoreCanvas::NO_KEY);
}

TEST_F(OnScreenKeyboardTest, TabSendsNothingAndIsHighlightedWhileHeld)
{
    auto [x, y] = centre(14);
    EXPECT_TRUE(K::pointerPressed(x, y));
    EXPECT_TRUE(K::m_highlightKeyPressed);
    EXPECT_EQ(K::m_keyPressIndex, 14);
    K::pointerReleased(x, y);
    EXPECT_TRUE(canvas->log().empty());
    EXPECT_EQ(K::m_keyPressIndex, -1);
}

TEST_F(OnScreenKeyboardTest, ShiftForOneKeyCapsUntilReleasedAgain)
{
    tapKey(39); // Shift
    EXPECT_EQ(label(28), "A");
    tapKey(28);
    EXPECT_EQ(canvas->log(), (Strings { "keyPressed 1026", "keyReleased 1026" }));
    EXPECT_EQ(label(28), "a");
    EXPECT_FALSE(K::m_shiftDepressed);

    canvas->clearLog();
    tapKey(27); // Caps
    EXPECT_EQ(label(28), "A");
    tapKey(39); // Caps and Shift: unshifted
    EXPECT_EQ(label(28), "a");
    EXPECT_EQ(label(0), "`");
    tapKey(28);
    EXPECT_EQ(canvas->log(), (Strings { "keyPressed 1000", "keyReleased 1000" }));
    EXPECT_EQ(label(28), "A"); // Shift is off again, Caps stays
    EXPECT_EQ(label(1), "!");
    tapKey(1);
    EXPECT_EQ(canvas->log().back(), "keyReleased 2010");
}

TEST_F(OnScreenKeyboardTest, DragsAndReleases)
{
    auto [qx, qy] = centre(15);
    auto [ex, ey] = centre(17);
    K::pointerPressed(qx, qy);
    K::pointerDragged(ex, ey);
    EXPECT_FALSE(K::m_highlightKeyPressed);
    K::pointerDragged(qx, qy);
    EXPECT_TRUE(K::m_highlightKeyPressed);
    K::pointerDragged(ex, ey);
    K::pointerReleased(ex, ey); // on another key: the first one is released
    EXPECT_EQ(canvas->log(), (Strings { "keyPressed 1016", "keyReleased 1016" }));

    // Lifted above the keyboard: no release, and the key stays recorded until the next press or hide.
    canvas->clearLog();
    K::pointerPressed(qx, qy);
    EXPECT_FALSE(K::pointerDragged(qx, 100));
    EXPECT_FALSE(K::pointerReleased(qx, 100));
    EXPECT_EQ(canvas->log(), (Strings { "keyPressed 1016" }));
    EXPECT_EQ(K::m_keyPressIndex, 15);
    K::hide();
    EXPECT_EQ(K::m_keyPressIndex, -1);
    EXPECT_FALSE(K::pointerPressed(qx, qy)); // hidden
}

TEST_F(OnScreenKeyboardTest, MovingKeepsTheKeysAndAModeChangeRebuildsAtTheNewBottom)
{
    JavaPtr<KeyInternal> first = K::m_keys->span()[0];
    K::setBottomY(300);
    EXPECT_EQ(K::m_keys->span()[0].get(), first.get());
    EXPECT_EQ(first->y, 185);
    K::hide();
    EXPECT_EQ(K::getHeight(), 115);
    K::setMode(K::MODE_SHIFTED);
    EXPECT_NE(K::m_keys->span()[0].get(), first.get());
    EXPECT_EQ(K::m_keys->span()[0]->y, 185);
    // An unknown label set builds no keys: every touch is on no key.
    K::show();
    K::setMode(7);
    EXPECT_EQ(K::m_keys->length, 0);
    EXPECT_EQ(K::m_keyUnderPoint(10, 250), -2);
}

// Through the core canvas: touches that the chrome does not take reach the keyboard, and it asks for a repaint.
TEST_F(OnScreenKeyboardTest, TouchesThroughTheCoreCanvas)
{
    canvas->reLayout(); // the layout places the keyboard above the bottom edge
    canvas->clearLog();
    int qy = K::m_bottomY - 115 + 23 + 10;
    canvas->m_needsRepaint = false;
    canvas->pointerPressed(60, qy);
    EXPECT_TRUE(canvas->needsRepaint());
    canvas->pointerReleased(60, qy);
    canvas->pointerPressed(10, 10);
    // The keyboard's release returns false, so the subclass sees the release too.
    EXPECT_EQ(canvas->log(),
        (Strings { "keyPressed 1016", "keyReleased 1016", "released 60," + std::to_string(qy), "pressed 10,10" }));
}

} // namespace
