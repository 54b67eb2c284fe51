// The painted chrome, through the software back end: golden pictures of a screen with title, soft keys,
// scroll bar and ticker, of the open menu, and of the on-screen keyboard; pixel probes for the rules that a
// picture shows less plainly.
#include "CoreCanvasTestSupport.h"
#include "platform/BuildConstants.h"

namespace {

using namespace coretest;
using displaytest::Surface;

uint32_t opaque(int rgb) { return 0xFF000000u | uint32_t(rgb); }

class CoreCanvasPaint : public CoreCanvasFixture {
protected:
    void SetUp() override
    {
        CoreCanvasFixture::SetUp();
        if (!bundleFontAvailable())
            GTEST_SKIP() << "no bundle font";
    }

    void settingsScreen()
    {
        makeScreen();
        screen->setTitle(jstr("Settings"));
        screen->addCommand(command("Back", Command::BACK, 1));
        screen->addCommand(command("Save", Command::SCREEN, 1));
        screen->addCommand(command("Help", Command::HELP, 2, "Help and hints"));
        ticker = jnew<TestTicker>();
        ticker->text = jstr("News");
        screen->setTicker(asTicker(ticker));
        canvas->setVerticalScrollbarVisible(true);
        canvas->setVerticalHeight(600);
        canvas->setVerticalScrollPos(100);
    }

    JavaPtr<TestTicker> ticker;
};

TEST_F(CoreCanvasPaint, ScreenChromeGolden)
{
    setUpDisplay(176, 208);
    settingsScreen();
    canvas->m_backSoftkeyPressed = true;
    Surface s = paintChrome();
    EXPECT_TRUE(golden::matchesGolden("chrome_screen", s.asPicture(), 0));
}

TEST_F(CoreCanvasPaint, OpenMenuGolden)
{
    setUpDisplay(176, 208);
    settingsScreen();
    canvas->keyPressed(-7);
    canvas->keyReleased(-7);
    canvas->keyPressed(-2);
    canvas->keyReleased(-2);
    ASSERT_TRUE(canvas->m_popupMenuOpen);
    Surface s = paintChrome();
    EXPECT_TRUE(golden::matchesGolden("chrome_menu_open", s.asPicture(), 0));
}

TEST_F(CoreCanvasPaint, KeyboardGolden)
{
    makeScreen();
    screen->addCommand(command("Done", Command::OK, 1));
    OnScreenKeyboard::show();
    canvas->reLayout();
    OnScreenKeyboard::m_shiftDepressed = true; // drawn highlighted; the labels stay unshifted
    int q = OnScreenKeyboard::m_bottomY - 115 + 23 + 10;
    ASSERT_TRUE(OnScreenKeyboard::pointerPressed(60, q));
    Surface s = paintChrome();
    EXPECT_TRUE(golden::matchesGolden("chrome_keyboard", s.asPicture(), 0));
}

TEST_F(CoreCanvasPaint, BarsAndToggleWithoutTitleOrCommands)
{
    makeScreen();
    Surface s = paintChrome();
    int w = 240, h = 320, sh = softBar();
    // No title: the top row is the content's.
    EXPECT_EQ(s.argb(50, 0), displaytest::kWhite);
    // The soft-key bar is painted anyway, with its divider and top line.
    EXPECT_EQ(s.argb(10, h - 3), opaque(LCDUI_COLOR_BACKGROUND));
    EXPECT_EQ(s.argb(10, h - sh), opaque(LCDUI_COLOR_BORDER));
    EXPECT_EQ(s.argb(w / 2, h - sh + 1), opaque(LCDUI_COLOR_BORDER)); // the toggle hides the rest
    // The toggle's dots: rows 0 and 2 at even offsets from 2, row 1 at odd offsets from 3.
    int ih = 3 * sh / 4, ix = (w - 15) >> 1, iy = h - ((ih + sh) >> 1), dy = iy + ((ih - 3) >> 1);
    std::string rows;
    for (int row = 0; row < 3; ++row) {
        for (int x = 1; x <= 13; ++x)
            rows += s.argb(ix + x, dy + 2 * row) == opaque(LCDUI_COLOR_FOREGROUND) ? '#' : '.';
        rows += '\n';
    }
    EXPECT_EQ(rows, ".#.#.#.#.#.#.\n..#.#.#.#.#..\n.#.#.#.#.#.#.\n");
}

TEST_F(CoreCanvasPaint, PressedForwardKeyAndTickerOnlyRepaint)
{
    setUpDisplay(176, 208);
    settingsScreen();
    canvas->m_forwardSoftkeyPressed = true;
    Surface s = paintChrome();
    EXPECT_EQ(s.argb(170, 206), opaque(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND));
    EXPECT_EQ(s.argb(5, 206), opaque(LCDUI_COLOR_BACKGROUND));

    // A ticker-only paint draws the ticker strip and nothing else.
    canvas->m_tickerOnly = true;
    Surface t = paintChrome();
    canvas->m_tickerOnly = false;
    EXPECT_EQ(t.argb(5, 2), displaytest::kWhite); // no title
    EXPECT_EQ(t.argb(5, 206), displaytest::kWhite); // no soft keys
    EXPECT_EQ(t.argb(5, canvas->m_tickerY + 3), opaque(LCDUI_COLOR_BACKGROUND));
}

TEST_F(CoreCanvasPaint, ScrollBarWithoutOverflowHasNoBoxArrowsOrAreas)
{
    makeScreen();
    canvas->setVerticalScrollbarVisible(true);
    canvas->setVerticalHeight(320);
    Surface s = paintChrome();
    // Track outline drawn, its inside empty.
    EXPECT_EQ(s.argb(240 - 13, 100), opaque(LCDUI_COLOR_FOREGROUND));
    EXPECT_EQ(s.argb(240 - 8, 100), opaque(LCDUI_COLOR_BACKGROUND));
    EXPECT_EQ(TouchScreenAreaManager::numInGroup(0), 1); // the keyboard toggle only
}

TEST_F(CoreCanvasPaint, Arrows)
{
    Surface s(12, 8);
    s.g->setColor(0);
    DisplayableCoreCanvas::drawVerticalArrow(s.g, true, 0, 0, 10, 6, 0, 0);
    EXPECT_EQ(s.picture(),
        displaytest::rows({
            ".....#......",
            "....#.#.....",
            "...#...#....",
            "...#...#....",
            "..#.....#...",
            ".#.......#..",
            "###########.",
            "............",
        }));
    Surface t(12, 9);
    t.g->setColor(0);
    DisplayableCoreCanvas::drawHorizontalArrow(t.g, false, 0, 0, 10, 8, 2, 6);
    EXPECT_EQ(t.picture(),
        displaytest::rows({
            "......#.....",
            "......##....",
            "......#.#...",
            "#######..#..",
            "#.........#.",
            "#######..#..",
            "......#.#...",
            "......##....",
            "......#.....",
        }));
}

} // namespace
