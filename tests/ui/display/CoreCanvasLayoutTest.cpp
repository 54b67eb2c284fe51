// The core canvas's layout: which command goes to which soft key, the popup menu's order and size, the
// content area left between the chrome, sizeChanged only on change, and the scroll clamps.
#include "CoreCanvasTestSupport.h"

namespace {

using namespace coretest;

// Reads back the canvas's layout: the menu labels in order, empty when there is no menu array, and
// the soft key labels, with a dash for none.
class CoreCanvasLayout : public CoreCanvasFixture {
protected:
    std::vector<std::string> menu()
    {
        std::vector<std::string> out;
        if (canvas->m_popupMenuCommands)
            for (int i = 0; i < canvas->m_popupMenuCommands->length; ++i)
                out.push_back(text(canvas->m_popupMenuCommands->span()[i]->getLabel()));
        return out;
    }
    std::string forward() { return canvas->m_forwardCommand ? text(canvas->m_forwardCommand->getLabel()) : "-"; }
    std::string back() { return canvas->m_backCommand ? text(canvas->m_backCommand->getLabel()) : "-"; }
};

TEST_F(CoreCanvasLayout, SoftKeysAndMenu)
{
    makeScreen();
    EXPECT_EQ(forward(), "-");
    EXPECT_EQ(back(), "-");
    EXPECT_FALSE(canvas->m_menuNeeded);

    // A single OK command takes the forward soft key and needs no menu.
    screen->addCommand(command("Ok", Command::OK, 1));
    EXPECT_EQ(forward(), "Ok");
    EXPECT_FALSE(canvas->m_menuNeeded);

    screen->addCommand(command("Back", Command::BACK, 5));
    EXPECT_EQ(forward(), "Ok");
    EXPECT_EQ(back(), "Back");

    // Equal priorities keep their order; lower numbers come first; a second BACK-like command stays in the menu.
    screen->addCommand(command("Help", Command::HELP, 1));
    screen->addCommand(command("Cancel", Command::CANCEL, 7));
    screen->addCommand(command("Stop", Command::STOP, 0));
    // With five commands a menu is needed and the forward key is left empty; the menu is sorted by
    // priority, with ties kept in the order they were added: Stop 0, Ok 1, Help 1, Cancel 7.
    EXPECT_TRUE(canvas->m_menuNeeded);
    EXPECT_EQ(forward(), "-");
    EXPECT_EQ(back(), "Back");
    EXPECT_EQ(menu(), (std::vector<std::string> { "Stop", "Ok", "Help", "Cancel" }));
    // Ten, plus font height plus 4 for each entry: with a 12-pixel font, 4 × 16 + 10 = 74.
    EXPECT_EQ(canvas->m_popupMenuHeight, 4 * (fontHeight() + 4) + 10);
}

TEST_F(CoreCanvasLayout, ItemCommandsSortFirstAndAreNotListedTwice)
{
    makeScreen();
    auto shared = command("Shared", Command::SCREEN, 9);
    screen->addCommand(command("Screen", Command::SCREEN, 0));
    screen->addCommand(shared);
    auto items = new JArray<JavaPtr<Command>>(3);
    auto def = command("Default", Command::ITEM, 50);
    items->span()[0] = command("Item", Command::ITEM, 20);
    items->span()[1] = shared;
    items->span()[2] = def;
    canvas->setFormItemCommands(items, def);
    // The default item command leads, the other item commands follow by priority (Shared at 9,
    // then Item at 20), and screen commands come last, so Screen at priority 0 still follows Item;
    // Shared is listed only once.
    EXPECT_EQ(menu(), (std::vector<std::string> { "Default", "Shared", "Item", "Screen" }));

    // An overlay puts only its own non-null commands on the soft keys.
    auto overlay = new JArray<JavaPtr<Command>>(2);
    // Slot 0 stays null and is skipped, which leaves Save alone on the forward key.
    overlay->span()[1] = command("Save", Command::OK, 1);
    canvas->setFormItemOverlay(nullptr, overlay);
    EXPECT_FALSE(canvas->m_menuNeeded);
    EXPECT_EQ(forward(), "Save");
    // Removing the overlay brings the four-entry menu back.
    canvas->setFormItemOverlay(nullptr, nullptr);
    EXPECT_EQ(menu().size(), 4u);
}

TEST_F(CoreCanvasLayout, MenuWidthFallsBackToTheShortLabel)
{
    if (!bundleFontAvailable())
        GTEST_SKIP() << "no bundle font";
    makeScreen();
    JavaPtr<Font> f = canvas->m_menuFont;
    std::string longText(200, 'W');
    screen->addCommand(command("Short", Command::SCREEN, 1, longText.c_str()));
    screen->addCommand(command("Go", Command::SCREEN, 2, "Go there"));
    // The 200-character long label is not used and Short is measured in its place, while Go's long
    // label is used; the width is the wider of the two plus 4.
    EXPECT_EQ(canvas->m_popupMenuWidth, std::max(f->stringWidth(jstr("Short")), f->stringWidth(jstr("Go there"))) + 4);
}

TEST_F(CoreCanvasLayout, ContentAreaBetweenTheChrome)
{
    makeScreen();
    int fh = fontHeight();
    // The area reads as left, top, right, bottom. With a 12-pixel font, the title moves the top to
    // 16, the soft key bar and the ticker move the bottom to 304 and then 288, the scrollbar takes
    // the right to 225, and the keyboard takes the bottom to 173.
    EXPECT_EQ(canvas->area(), (std::vector<int> { 0, 0, 240, 320 }));
    screen->setTitle(jstr("Title"));
    EXPECT_EQ(canvas->area(), (std::vector<int> { 0, fh + 4, 240, 320 }));
    screen->addCommand(command("Ok", Command::OK, 1));
    int bar = 320 - 4 - fh;
    EXPECT_EQ(canvas->area(), (std::vector<int> { 0, fh + 4, 240, bar }));
    auto ticker = jnew<TestTicker>();
    ticker->text = jstr("News");
    screen->setTicker(asTicker(ticker));
    int tickerTop = bar - 4 - fh;
    EXPECT_EQ(canvas->area(), (std::vector<int> { 0, fh + 4, 240, tickerTop }));
    EXPECT_EQ(canvas->m_tickerY, tickerTop);
    EXPECT_EQ(canvas->m_tickerTextWidth, canvas->m_tickerFont->stringWidth(jstr("News")));
    canvas->setVerticalScrollbarVisible(true);
    EXPECT_EQ(canvas->area(), (std::vector<int> { 0, fh + 4, 225, tickerTop }));
    OnScreenKeyboard::show();
    // The keyboard only takes its place on the next reLayout, and it sits with its bottom at the
    // ticker's top.
    canvas->reLayout();
    EXPECT_EQ(OnScreenKeyboard::m_bottomY, tickerTop);
    EXPECT_EQ(canvas->area(), (std::vector<int> { 0, fh + 4, 225, tickerTop - 115 }));
}

TEST_F(CoreCanvasLayout, SizeChangedOnlyOnChange)
{
    makeScreen(false);
    canvas->clearLog();
    canvas->reLayout();
    // A relayout that changes nothing calls no sizeChanged.
    canvas->reLayout();
    EXPECT_TRUE(canvas->log().empty());
    screen->setTitle(jstr("T"));
    // A second title of the same height leaves the area as it was, so only two sizeChanged calls
    // appear: one for the title and one for the soft key bar.
    screen->setTitle(jstr("Other title"));
    screen->addCommand(command("Ok", Command::OK, 1));
    int fh = fontHeight();
    EXPECT_EQ(canvas->log(),
        (std::vector<std::string> { "sizeChanged 240," + std::to_string(320 - fh - 4),
            "sizeChanged 240," + std::to_string(320 - 2 * (fh + 4)) }));
}

TEST_F(CoreCanvasLayout, ScrollClamps)
{
    makeScreen();
    // Visible height 320.
    canvas->setVerticalHeight(1000);
    // With 1000 of content and 320 visible, the largest position is 680, and anything below 0
    // becomes 0.
    struct Case {
        int asked, stored;
    } cases[] = { { -5, 0 }, { 100, 100 }, { 680, 680 }, { 900, 680 } };
    for (const Case& c : cases) {
        canvas->setVerticalScrollPos(c.asked);
        EXPECT_EQ(canvas->getVerticalScrollPos(), c.stored) << c.asked;
    }
    // Shrinking the content pulls the position back.
    canvas->setVerticalHeight(500);
    // The maximum falls to 500 - 320 = 180.
    EXPECT_EQ(canvas->getVerticalScrollPos(), 180);
    // Content shorter than the screen: the end wins, and the position goes negative.
    canvas->setVerticalHeight(200);
    // The maximum is 200 - 320 = -120, and it beats the zero floor, so even asking for 0 stores
    // -120.
    EXPECT_EQ(canvas->getVerticalScrollPos(), -120);
    canvas->setVerticalScrollPos(0);
    EXPECT_EQ(canvas->getVerticalScrollPos(), -120);
}

TEST_F(CoreCanvasLayout, RelayoutWithTheMenuOpenKeepsTheHighlightInside)
{
    makeScreen();
    auto a = command("A", Command::SCREEN, 1);
    auto b = command("B", Command::SCREEN, 2);
    auto c = command("C", Command::SCREEN, 3);
    screen->addCommand(a);
    screen->addCommand(b);
    screen->addCommand(c);
    canvas->m_popupMenuOpen = true;
    canvas->m_popupMenuHighlight = 2;
    // Two entries remain, so the highlight at 2 is pulled back to 1 and the menu stays open.
    screen->removeCommand(c);
    EXPECT_TRUE(canvas->m_popupMenuOpen);
    EXPECT_EQ(canvas->m_popupMenuHighlight, 1);
    screen->removeCommand(b);
    // With A alone, the command moves to the forward soft key and the menu closes.
    EXPECT_FALSE(canvas->m_popupMenuOpen);
    EXPECT_EQ(forward(), "A");
}

TEST_F(CoreCanvasLayout, NoParentMeansNoChrome)
{
    makeScreen();
    screen->setTitle(jstr("T"));
    screen->addCommand(command("Ok", Command::OK, 1));
    canvas->notifyParentDestroyed();
    // Without a parent, reLayout gives the whole screen and no soft keys, even though a title and
    // a command are set.
    canvas->reLayout();
    EXPECT_EQ(canvas->area(), (std::vector<int> { 0, 0, 240, 320 }));
    EXPECT_EQ(forward(), "-");
}

} // namespace
